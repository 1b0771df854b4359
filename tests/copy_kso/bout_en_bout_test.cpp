// The sample companies copied to "Gorvelle KSO" through the batch command line, from "Gorvelle
// Vantorel" and from "Tolbrane Windows"; the new KSO company read back with SQLite. Every figure
// below is the sample's own: the generator writes fixed reference data, and its seeded parts give
// the same counts each time.
#include <span>

#include "convert_win/lecture_sql.h"
#include "convert_win/ligne_commande.h"

namespace convtol::test {
namespace {

class VersKsoTest : public LigneCommandeTest {
protected:
    static double Nombre(const std::string& fichier, const std::string& sql) {
        const auto l = Lit(fichier, sql);
        return l.empty() ? -1 : N(l[0].begin()->second);
    }
    // The company details, the payroll rubrics and the company's files, the same from either origin.
    void VerifieSociete(const std::string& kso) {
        const std::string gorve = fichiers::Joint(kso, "Gorve.mdb");
        const auto ste = Lit(gorve, "select RS, BenF, BenMO, BenMat, BenDiv, FgDiv from DefSte");
        ASSERT_EQ(ste.size(), 1u);
        EXPECT_EQ(T(ste[0].at("RS")), "Bâtiments Le Gall et Fils");
        EXPECT_EQ(N(ste[0].at("FgDiv")), 0);
        for (const char* ben : {"BenF", "BenMO", "BenMat", "BenDiv"}) EXPECT_EQ(N(ste[0].at(ben)), 15) << ben;
        EXPECT_EQ(Nombre(gorve, "select count(*) from HeureSup where HeuresParJour = 7.8"), 1);
        EXPECT_EQ(Nombre(gorve, "select count(*) from CorresPaye"), 27);  // 7 standard rubrics and 20 pairs
        EXPECT_EQ(Nombre(gorve, "select count(*) from RubriquePaye"), 1);
        EXPECT_EQ(Nombre(gorve, "select count(*) from TVA where Code = 0 and Taux = 0"), 1);
        const std::string dat = LitFichier(fichiers::Joint(kso, "Ste.dat"));
        EXPECT_EQ(dat.substr(0, dat.find('\r')), "B\xE2timents Le Gall et Fils");
        const std::string ini = LitFichier(fichiers::Joint(kso, "Ste.ini"));
        EXPECT_NE(ini.find("[HeureSupplementaire]"), std::string::npos) << ini;
        EXPECT_NE(ini.find("DernierJourSemaine"), std::string::npos) << ini;
        EXPECT_NE(ini.find("[TVA]"), std::string::npos) << ini;
    }
    struct Compte {
        const char* sql;
        double attendu;
    };
    void VerifieComptes(const std::string& gorve, std::span<const Compte> comptes) {
        for (const auto& c : comptes) EXPECT_EQ(Nombre(gorve, c.sql), c.attendu) << c.sql;
    }
};

// From Vantorel: nothing is reported. Each processed count is the Vantorel sample's table count,
// but row 26's: 5 sites and 18 quotes and invoices estimated, the sites and documents copied, and
// one more for each of the consumption and labour copies, whose last site ran to the end of its
// table.
constexpr int StatutDepuisVantorel = 0;
constexpr LigneAttendue kGrilleDepuisVantorel[NbLignes] = {
    /* 1 */ {1, 1, "COMPLET"},
    /* 2 civilities */ {8, 8, "COMPLET"},
    /* 3 codes 1 to 5 and the template's 0 */ {6, 6, "COMPLET"},
    /* 4 */ {8, 8, "COMPLET"},
    /* 5 the 19 families of a converted company */ {19, 19, "COMPLET"},
    /* 6 */ {7, 7, "COMPLET"},
    /* 7 */ {6, 6, "COMPLET"},
    /* 8 */ {3, 3, "COMPLET"},
    /* 9 8 correspondences found; 7 standard rubrics and 20 pairs written */ {8, 27, "COMPLET"},
    /* 10 */ {5, 5, "COMPLET"},
    /* 11 articles */ {40, 40, "COMPLET"},
    /* 12 ouvrages */ {12, 12, "COMPLET"},
    /* 13 clients */ {25, 25, "COMPLET"},
    /* 14 suppliers */ {8, 8, "COMPLET"},
    /* 15 the articles that have a supplier */ {25, 25, "COMPLET"},
    /* 16 employees */ {5, 5, "COMPLET"},
    /* 17 quotes */ {9, 9, "COMPLET"},
    /* 18 invoices */ {10, 10, "COMPLET"},
    /* 19 supplier orders */ {5, 5, "COMPLET"},
    /* 20 supplier invoices */ {7, 7, "COMPLET"},
    /* 21 the 6 movements the sample keeps of its 12 */ {6, 6, "COMPLET"},
    /* 22 due dates */ {34, 34, "COMPLET"},
    /* 23 payments */ {29, 29, "COMPLET"},
    /* 24 matchings */ {27, 27, "COMPLET"},
    // 10 tranches of quotes made tasks; the 7 of invoices have no task to become: left out by rule.
    /* 25 tranches */ {17, 10, "COMPLET", nullptr, 7},
    /* 26 site tracking */ {23, 25, "COMPLET"},
    /* 27 two backup methods */ {2, 2, "COMPLET"},
    /* 28 the first eight families' discounts */ {8, 8, "COMPLET"},
    /* 29 8 periods x 5 accounts */ {40, 40, "COMPLET"},
};

TEST_F(VersKsoTest, FromVantorelTheReferenceTablesAreCopiedWhole) {
    const std::string origine = fichiers::Joint(exemples, "Vantorel");
    const std::string donnees = fichiers::Joint(exemples, "DonneesKso");
    const auto sommesOrigine = fichiers::SommesArbre(origine);
    ASSERT_EQ(Convertit("vantorel", "kso", origine, donnees, "Essai"), StatutDepuisVantorel) << Sortie();
    VerifieGrille(kGrilleDepuisVantorel);

    const std::string kso = fichiers::Joint(donnees, "Essai");
    VerifieSociete(kso);
    const Compte comptes[] = {
        {"select count(*) from TVA", 6},
        {"select count(*) from CIVILITE", 8},
        {"select count(*) from FinancModeReg", 8},
        {"select count(*) from FinancModeRegLig", 11},
        {"select count(*) from FamilleArticle", 19},
        {"select count(*) from FamilleOuvrage", 7},
        {"select count(*) from MetreType", 6},
        {"select count(*) from LettreType", 3},
        {"select count(*) from BqRemise", 5},                  // the five journals
        {"select count(*) from BqRemise where Type = 'B'", 3}, // of which three are banks
        {"select count(*) from ElementPrixAchat", 25},
        // One element table for both: 40 articles and 12 ouvrages.
        {"select count(*) from ElementDef", 52},
        {"select count(*) from ElementDef where Type = 'O'", 12},
        // Machinery is written in lower case; the other letters as they were.
        {"select count(*) from ElementDef where Type = 'a'", 5},
        {"select count(*) from ElementStock", 28},  // one per supplies article
        // The sample's 50 lines: it has no line for the component that is neither article nor ouvrage.
        {"select count(*) from ElementCompo", 50},
        {"select count(*) from ElementCompo where FlagAffich <> 0", 50},
        {"select count(*) from ClientDef", 25},
        {"select count(*) from Fournisseur", 8},
        {"select count(*) from Salarie", 5},
        {"select count(*) from ElementMvtStock", 6},
        // The two receptions from a supplier name it as their origin.
        {"select count(*) from ElementMvtStock where TypeOrigine = 'F'", 2},
        {"select count(*) from FinancEcheancier", 34},
        {"select count(*) from Sauvegarde", 2},
        {"select count(*) from Grossiste", 8},
        {"select count(*) from HistoCompte", 40},
        {"select count(*) from Devis", 9},
        {"select count(*) from DevisLigne", 131},
        // The sample's 21 machinery lines, in lower case as their elements.
        {"select count(*) from DevisLigne where Type = 'a'", 21},
        {"select count(*) from DevisPoste", 9},
        {"select count(*) from Facture", 10},
        {"select count(*) from FactureLigne", 179},
        {"select count(*) from FacturePoste", 6},
        {"select count(*) from CmdFou", 5},
        {"select count(*) from FactureFour", 7},
        {"select count(*) from Reglement", 29},
        {"select count(*) from Lien", 27},
    };
    VerifieComptes(fichiers::Joint(kso, "Gorve.mdb"), comptes);
    EXPECT_EQ(fichiers::SommesArbre(origine), sommesOrigine) << "the origin was changed";
}

// From Windows each row counts both stages. The family without a code is left out by the first
// stage, so the second finds one record fewer than estimated: row 5 is PARTIEL. Windows has no
// purchase-price table, so row 15 estimates nothing; the articles' first stage writes one price per
// article with a supplier, which the second carries. The second stage's estimate is the Windows
// count; what the first stage passed over or stored twice moves its processed count (rows 21 to
// 24), and the 4 inventory movements are left out by rule (row 21's "écartés"). Row 25 estimates
// nothing (the Vantorel tranches are made by row 26), counts its tasks and leaves the invoice
// tranches out by rule; row 26 puts the sample's delivery without an element in the reject list;
// row 28 estimates nothing and counts the four import definitions. A row with a reject or a
// message is PARTIEL even when its counts are whole (rows 17, 23 and 26). Any PARTIEL row gives 3.
constexpr int StatutDepuisWindows = 3;
constexpr LigneAttendue kGrilleDepuisWindows[NbLignes] = {
    /* 1 */ {2, 2, "COMPLET"},
    /* 2 no Windows table */ {0, 0, "COMPLET"},
    /* 3 6 + 6 */ {12, 12, "COMPLET"},
    /* 4 8 + 8 */ {16, 16, "COMPLET"},
    /* 5 20 + 20 estimated, 20 + 19 processed */ {40, 39, "PARTIEL"},
    /* 6 */ {14, 14, "COMPLET"},
    /* 7 */ {14, 14, "COMPLET"},
    /* 8 */ {8, 8, "COMPLET"},
    /* 9 1 record; then 7 standard rubrics and 20 pairs */ {2, 28, "COMPLET"},
    /* 10 */ {12, 12, "COMPLET"},
    /* 11 40 + 40 */ {80, 80, "COMPLET"},
    /* 12 12 + 12 */ {24, 24, "COMPLET"},
    /* 13 25 + 25 */ {50, 50, "COMPLET"},
    /* 14 8 + 8 */ {16, 16, "COMPLET"},
    /* 15 nothing estimated, 25 prices copied */ {0, 25, "COMPLET"},
    /* 16 5 + 5 */ {10, 10, "COMPLET"},
    /* 17 9 + 9; the defective quote keeps its header */ {18, 18, "PARTIEL"},
    /* 18 10 + 10 */ {20, 20, "COMPLET"},
    /* 19 5 + 5 */ {10, 10, "COMPLET"},
    /* 20 7 + 7 */ {14, 14, "COMPLET"},
    // 12 + 12 estimated; 12 walked, of which 4 inventories left out by rule (counted for both
    // stages: they never reach the copy) and one without an article named, then the 7 stored are
    // copied.
    /* 21 */ {24, 15, "PARTIEL", nullptr, 8},
    // 35 + 35 estimated; 35 walked, one on a supplier invoice not taken named, then 34 copied.
    /* 22 */ {70, 69, "PARTIEL", "sans libellé"},
    // 28 + 28 estimated; 28 walked, one named and two with a discrepancy stored twice, then 29
    // copied: one more processed than estimated.
    /* 23 */ {56, 57, "PARTIEL"},
    // 29 + 29 estimated; 29 walked, two named, then 27 copied.
    /* 24 */ {58, 56, "PARTIEL"},
    /* 25 10 tasks; 7 tranches of invoices left out by rule */ {0, 10, "COMPLET", nullptr, 7},
    // 6 headers twice and 17 documents estimated; 6 headers, 5 sites, 17 documents and the last
    // site's labour.
    /* 26 */ {29, 30, "PARTIEL"},
    /* 27 */ {0, 0, "COMPLET"},
    /* 28 nothing estimated, 4 import definitions */ {0, 4, "COMPLET"},
    /* 29 25 + 25 */ {50, 50, "COMPLET"},
};

TEST_F(VersKsoTest, FromWindowsEachItemPassesThroughVantorel) {
    const std::string origine = fichiers::Joint(exemples, "TolWin/Soc01");
    const std::string donnees = fichiers::Joint(exemples, "DonneesKso");
    ASSERT_EQ(Convertit("windows", "kso", origine, donnees, "Essai"), StatutDepuisWindows) << Sortie();
    VerifieGrille(kGrilleDepuisWindows);

    const std::string kso = fichiers::Joint(donnees, "Essai");
    VerifieSociete(kso);
    const Compte comptes[] = {
        {"select count(*) from FamilleArticle", 19},
        {"select count(*) from FamilleOuvrage", 7},
        {"select count(*) from MetreType", 7},
        {"select count(*) from LettreType", 4},
        {"select count(*) from BqRemise", 6},
        {"select count(*) from HistoCompte", 25},
        {"select count(*) from ClientDef", 25},
        {"select count(*) from Fournisseur", 8},
        {"select count(*) from Salarie", 5},
        {"select count(*) from ElementDef", 52},            // 40 articles and 12 ouvrages
        {"select count(*) from ElementStock", 28},          // 27 of type "F" and one "f"
        {"select count(*) from ElementPrixAchat", 25},      // 40 articles, 15 without a supplier
        // All 51 origin lines, the one whose component is neither article nor ouvrage included.
        {"select count(*) from ElementCompo", 51},
        {"select count(*) from ElementMvtStock", 7},
        // Two of the seven name a supplier (4 and 6); the others have supplier 0, which is none.
        {"select count(*) from ElementMvtStock where TypeOrigine = 'F'", 2},
        {"select count(*) from FinancEcheancier", 34},
        {"select count(*) from Reglement", 29},
        {"select count(*) from Lien", 27},
        {"select count(*) from Devis", 9},
        {"select count(*) from DevisLigne", 114},  // the defective quote keeps none of its lines
        {"select count(*) from Facture", 10},
        {"select count(*) from FactureLigne", 179},
        {"select count(*) from CmdFou", 5},
        {"select count(*) from FactureFour", 7},
    };
    VerifieComptes(fichiers::Joint(kso, "Gorve.mdb"), comptes);
    // Nothing of the Windows-to-Vantorel stage is placed in a KSO company folder.
    EXPECT_FALSE(fichiers::Existe(fichiers::Joint(kso, "Vantor.mdb")));
}

}  // namespace
}  // namespace convtol::test
