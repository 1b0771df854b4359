// The sample "Tolbrane DOS" company of `convtol exemple` through the real external converter and
// the batch command line: to Tolbrane Windows (the company read back with SQLite), to Gorvelle
// Vantorel and to Gorvelle KSO (every item the DOS data feeds ends COMPLET), and a damaged DOS file
// that ends the run with the converter's message and places nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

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

TEST_F(ConvertirDos, ToWindowsPlacesTheConvertedCompany) {
    ASSERT_EQ(Convertit("dos", "windows", Dos(), fichiers::Joint(exemples, "DonneesTolWin"), "05"), 0) << Sortie();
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
}

TEST_F(ConvertirDos, ToVantorelAndToKsoEveryItemTheDosDataFeedsIsComplete) {
    for (const char* destination : {"vantorel", "kso"}) {
        SCOPED_TRACE(destination);
        const std::string donnees = fichiers::Joint(exemples, std::string(destination) == "kso" ? "DonneesKso" : "DonneesVantorel");
        const std::string nom = std::string("Dos-") + destination;
        const int statut = Convertit("dos", destination, Dos(), donnees, nom);
        EXPECT_TRUE(statut == 0 || statut == 3) << Sortie();
        EXPECT_TRUE(fichiers::EstDossier(fichiers::Joint(donnees, nom))) << Sortie();
        // Company details, VAT rates, payment terms, article and ouvrage families.
        for (int ligne : {1, 3, 4, 5, 6}) {
            SCOPED_TRACE(ligne);
            EXPECT_GT(rapport[ligne].existants, 0);
            EXPECT_EQ(messagesLignes.count(ligne), 0u) << messagesLignes[ligne];
            // The sample's article family without any code reaches Vantorel but has no key in KSO,
            // as from the Windows sample.
            const bool sansCle = ligne == 5 && std::string(destination) == "kso";
            EXPECT_EQ(rapport[ligne].image, sansCle ? "PARTIEL" : "COMPLET");
        }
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
