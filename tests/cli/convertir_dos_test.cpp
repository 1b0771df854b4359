// The sample "Tolbrane DOS" company of `convtol exemple` through the real external converter and
// the batch command line: to Tolbrane Windows (the company read back with SQLite), to Gorvelle
// Vantorel and to Gorvelle KSO (the grids below, and the destination's business tables filled),
// and a damaged DOS file that ends the run with the converter's message and places nothing.
//
// The DOS company is the Windows sample's company, so its grids are the Windows roads' grids
// (tests/convert_win and tests/copy_kso) but for what the DOS edition did not keep: no VAT code 0,
// no métré and letter types, payroll rubrics, journals, import definitions or transfer history
// (rows 7 to 10, 28 and 29 find nothing), and no line image of the wrong length, since a DOS line
// is a record of fixed fields: the quote whose image is defective in the Windows sample keeps its
// lines here and row 17 names nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "convert_dos/disposition.h"
#include "convert_win/ligne_commande.h"
#include "convert_win/lecture_sql.h"
#include "platform/texte.h"

namespace convtol {
namespace {

// The one value of a query (its first column of its first row) as text.
std::string Sql(const std::string& base, const std::string& requete) {
    const auto lignes = test::Lit(base, requete);
    if (lignes.empty() || lignes[0].empty()) return "(aucune ligne)";
    const Valeur& v = lignes[0].begin()->second;
    return v.EstNull() ? "(Null)" : v.Texte();
}

class ConvertirDos : public test::LigneCommandeTest {
protected:
    std::string Dos() const { return fichiers::Joint(exemples, "TolDos"); }
};

using test::LigneAttendue;
using test::NbLignes;

// The records named in the reject list give 3, as from Windows; a row that names one is PARTIEL
// even when its counts are whole, and the inventory movements are left out by rule (row 21).
constexpr int StatutAttendu = 3;

constexpr LigneAttendue kGrilleVantorel[NbLignes] = {
    /* 1 */ {1, 1, "COMPLET"},
    /* 2 no Windows table */ {0, 0, "COMPLET"},
    /* 3 codes 1 to 5 (Windows: 6, with code 0) */ {5, 5, "COMPLET"},
    /* 4 */ {8, 8, "COMPLET"},
    /* 5 */ {20, 20, "PARTIEL"},
    /* 6 */ {7, 7, "COMPLET"},
    /* 7 no DOS file (Windows: 7) */ {0, 0, "COMPLET"},
    /* 8 no DOS file (Windows: 4) */ {0, 0, "COMPLET"},
    /* 9 no DOS file (Windows: 1) */ {0, 0, "COMPLET"},
    /* 10 no DOS file (Windows: 6) */ {0, 0, "COMPLET"},
    /* 11 */ {40, 40, "COMPLET"},
    /* 12 */ {12, 12, "COMPLET"},
    /* 13 */ {25, 25, "COMPLET"},
    /* 14 */ {8, 8, "COMPLET"},
    /* 15 */ {0, 0, "COMPLET"},
    /* 16 */ {5, 5, "COMPLET"},
    /* 17 every quote with its lines (Windows: 100004 named) */ {9, 9, "COMPLET"},
    /* 18 */ {10, 10, "COMPLET"},
    /* 19 */ {5, 5, "COMPLET"},
    /* 20 */ {7, 7, "COMPLET"},
    /* 21 */ {12, 8, "PARTIEL", nullptr, 4},
    /* 22 */ {35, 35, "PARTIEL", "sans libellé"},
    /* 23 */ {28, 28, "PARTIEL"},
    /* 24 */ {29, 29, "PARTIEL"},
    /* 25 */ {0, 0, "COMPLET"},
    /* 26 the delivery without an element code named */ {5, 5, "PARTIEL"},
    /* 27 */ {0, 0, "COMPLET"},
    /* 28 no DOS file (Windows: 4 processed) */ {0, 0, "COMPLET"},
    /* 29 no DOS file (Windows: 25) */ {0, 0, "COMPLET"},
};

// Each row counts both stages, as from Windows (rows 5 and 21 to 24 are PARTIEL for the same
// records as there).
constexpr LigneAttendue kGrilleKso[NbLignes] = {
    /* 1 */ {2, 2, "COMPLET"},
    /* 2 */ {0, 0, "COMPLET"},
    // 5 + 5 estimated; the second stage copies the five and the Vantorel template's code 0.
    /* 3 (Windows: 12, 12) */ {10, 11, "COMPLET"},
    /* 4 */ {16, 16, "COMPLET"},
    /* 5 */ {40, 39, "PARTIEL"},
    /* 6 */ {14, 14, "COMPLET"},
    /* 7 (Windows: 14) */ {0, 0, "COMPLET"},
    /* 8 (Windows: 8) */ {0, 0, "COMPLET"},
    // Nothing estimated; the 7 standard rubrics and 20 pairs (Windows: 2 estimated, 28 with the
    // Windows record).
    /* 9 */ {0, 27, "COMPLET"},
    /* 10 (Windows: 12) */ {0, 0, "COMPLET"},
    /* 11 */ {80, 80, "COMPLET"},
    /* 12 */ {24, 24, "COMPLET"},
    /* 13 */ {50, 50, "COMPLET"},
    /* 14 */ {16, 16, "COMPLET"},
    /* 15 */ {0, 25, "COMPLET"},
    /* 16 */ {10, 10, "COMPLET"},
    /* 17 (Windows: 100004 named) */ {18, 18, "COMPLET"},
    /* 18 */ {20, 20, "COMPLET"},
    /* 19 */ {10, 10, "COMPLET"},
    /* 20 */ {14, 14, "COMPLET"},
    /* 21 (the 4 inventories left out count for both stages) */ {24, 15, "PARTIEL", nullptr, 8},
    /* 22 */ {70, 69, "PARTIEL", "sans libellé"},
    /* 23 */ {56, 57, "PARTIEL"},
    /* 24 */ {58, 56, "PARTIEL"},
    /* 25 */ {0, 10, "COMPLET", nullptr, 7},
    /* 26 */ {29, 30, "PARTIEL"},
    /* 27 */ {0, 0, "COMPLET"},
    /* 28 (Windows: 4 processed) */ {0, 0, "COMPLET"},
    /* 29 (Windows: 50) */ {0, 0, "COMPLET"},
};

TEST_F(ConvertirDos, ToWindowsPlacesTheConvertedCompany) {
    ASSERT_EQ(Convertit("dos", "windows", Dos(), fichiers::Joint(exemples, "DonneesTolWin"), "05"), 0) << Sortie();
    // The rows show what the DOS stage carried: the deleted client left out by rule, not a reason
    // to check; tables the DOS edition never had stay at zero.
    EXPECT_EQ(rapport[13].existants, 26);
    EXPECT_EQ(rapport[13].convertis, 25);
    EXPECT_EQ(rapport[13].ecartes, 1);
    EXPECT_EQ(rapport[13].image, "COMPLET");
    EXPECT_EQ(rapport[11].convertis, 40);
    EXPECT_EQ(rapport[24].convertis, 29);
    EXPECT_EQ(rapport[7].existants, 0);
    const std::string soc = fichiers::Joint(exemples, "DonneesTolWin/Soc05");
    for (const char* f : {"tolbr05.MDB", "PRMEDT05.MDB", "Ste05.dat"})
        EXPECT_TRUE(fichiers::EstFichier(fichiers::Joint(soc, f))) << f;
    EXPECT_NE(Sortie().find("PROGRESSION [Conversion Tolbrane Dos] 100 %"), std::string::npos) << Sortie();
    // On a pipe, one line per change, and the share done only goes up from one file to the next.
    {
        std::istringstream lignes(Sortie());
        int precedent = -1;
        for (std::string l; std::getline(lignes, l);) {
            const std::string debut = "PROGRESSION [Conversion Tolbrane Dos] ";
            if (l.rfind(debut, 0) != 0) continue;
            const int p = std::stoi(l.substr(debut.size()));
            EXPECT_GE(p, precedent) << Sortie();
            precedent = p;
        }
        EXPECT_EQ(precedent, 100);
    }
    const std::string ste = LitFichier(fichiers::Joint(soc, "Ste05.dat"));
    EXPECT_EQ(texte::DepuisAnsi(ste), "Bâtiments Le Gall et Fils\r\nVersion : 1.5.00\r\n");
    const std::string base = fichiers::Joint(soc, "tolbr05.MDB");
    // Code page 850 texts arrive accented; the date field as a date; the deleted client is left out.
    EXPECT_EQ(Sql(base, "SELECT Nom || '|' || Ville || '|' || DerTransfertVente FROM DefSte"),
              "Bâtiments Le Gall et Fils|Vertou|2001-09-30 00:00:00");
    EXPECT_EQ(Sql(base, "SELECT Nom FROM Client WHERE Code = 'C00001'"), "SNC Océane");
    EXPECT_EQ(Sql(base, "SELECT COUNT(*) FROM Client WHERE Code = 'SUPPRIME'"), "0");
    EXPECT_EQ(Sql(base, "SELECT group_concat(Code || '=' || Taux, ' ') FROM TVA"),
              "1=19.6 2=5.5 3=2.1 4=8.5 5=0.0");
    // "œ" has no place in code page 850: the DOS edition kept "?" for it.
    EXPECT_EQ(Sql(base, "SELECT Nom FROM \"Famille Article\" WHERE Code = 'MO'"), "Main d'?uvre");
    // Every table the DOS edition kept holds as many records as the Windows sample's (which has a
    // VAT code 0 more).
    const std::string windows = fichiers::Joint(exemples, "TolWin/Soc01/tolbr01.mdb");
    for (const auto& t : dos::TablesDos()) {
        const std::string compte = std::string("SELECT COUNT(*) FROM \"") + t.windows + "\"";
        if (std::string(t.windows) == "TVA") continue;
        EXPECT_EQ(Sql(base, compte), Sql(windows, compte)) << t.windows;
    }
}

TEST_F(ConvertirDos, ToVantorelAndToKsoTheBusinessTablesAreFilled) {
    struct Route {
        const char* destination;
        const char* donnees;
        const char* base;
        const LigneAttendue (&grille)[NbLignes];
        const char *clients, *elements, *chantiers;
    } routes[] = {
        {"vantorel", "DonneesVantorel", "Vantor.mdb", kGrilleVantorel, "Client", "ElementArt", "Suivi"},
        {"kso", "DonneesKso", "Gorve.mdb", kGrilleKso, "ClientDef", "ElementDef", "ChantierDef"},
    };
    for (const auto& r : routes) {
        SCOPED_TRACE(r.destination);
        const std::string donnees = fichiers::Joint(exemples, r.donnees);
        const std::string nom = std::string("Dos-") + r.destination;
        ASSERT_EQ(Convertit("dos", r.destination, Dos(), donnees, nom), StatutAttendu) << Sortie();
        VerifieGrille(r.grille);
        const std::string base = fichiers::Joint(donnees, nom + "/" + r.base);
        struct Compte {
            std::string table;
            const char* attendu;
        };
        const bool kso = r.destination == std::string("kso");
        const Compte comptes[] = {
            {r.clients, "25"}, {"Fournisseur", "8"}, {"Salarie", "5"},
            // KSO keeps articles and ouvrages in one table.
            {r.elements, kso ? "52" : "40"}, {"ElementCompo", "51"}, {"Devis", "9"}, {"Facture", "10"},
            // The Windows road's 114 and the 17 lines of the quote that is defective there.
            {"DevisLigne", "131"}, {"FactureLigne", "179"}, {"CmdFou", "5"}, {"FactureFour", "7"},
            {"FinancEcheancier", "34"}, {"Reglement", "29"}, {"Lien", "27"},
            // Five headers of four sites in Vantorel; in KSO a site per support document and its tasks.
            {r.chantiers, kso ? "10" : "4"},
        };
        for (const auto& c : comptes)
            EXPECT_EQ(Sql(base, "SELECT COUNT(*) FROM \"" + c.table + "\""), c.attendu) << c.table;
    }
}

TEST_F(ConvertirDos, ADamagedDosFileGivesTheConvertersMessageAndPlacesNothing) {
    // CLIENT.DBF cut in the middle of its records.
    const std::string client = fichiers::Joint(Dos(), "CLIENT.DBF");
    const std::string octets = LitFichier(client);
    std::ofstream(client, std::ios::binary | std::ios::trunc) << octets.substr(0, octets.size() / 2);
    const std::string donnees = fichiers::Joint(exemples, "DonneesKso");
    EXPECT_NE(Convertit("dos", "kso", Dos(), donnees, "Abime"), 0);
    EXPECT_NE(Sortie().find("ERREUR [Conversion Tolbrane Dos] Le fichier " + client + " est endommagé :"),
              std::string::npos)
        << Sortie();
    EXPECT_NE(Sortie().find("il est tronqué"), std::string::npos) << Sortie();
    EXPECT_FALSE(fichiers::Existe(fichiers::Joint(donnees, "Abime")));
    for (const auto& [ligne, r] : rapport) EXPECT_EQ(r.convertis, 0) << ligne;
}

}  // namespace
}  // namespace convtol
