// The sample companies' site tracking and import definitions through the three roads that carry
// them: Windows to Vantorel, Vantorel to KSO and Windows to KSO. Every origin record is found again
// at the end, and the rows end "COMPLET" unless they name a record.
#include "convert_win/lecture_sql.h"
#include "convert_win/ligne_commande.h"

namespace convtol::test {
namespace {

class SuiviBoutEnBoutTest : public LigneCommandeTest {
protected:
    static double Nombre(const std::string& fichier, const std::string& sql) {
        const auto l = Lit(fichier, sql);
        return l.empty() ? -1 : N(l[0].begin()->second);
    }
    void LignesCompletes(std::initializer_list<int> lignes) {
        for (int ligne : lignes) {
            SCOPED_TRACE(ligne);
            ASSERT_EQ(rapport.count(ligne), 1u) << Sortie();
            // Every record processed or left out by rule; a row that names a record (the
            // sample's delivery without an element, row 26) is still to check.
            const auto& l = rapport[ligne];
            EXPECT_LE(l.existants, l.convertis + l.ecartes);
            EXPECT_EQ(l.image, l.rejets > 0 ? "PARTIEL" : "COMPLET");
        }
    }
    // Row 26 of a KSO road counts the sites and every KSO quote and invoice: it is complete when
    // the documents reached KSO, and short of exactly what did not.
    void SiteComplet(double documentsOrigine, const std::string& gorve) {
        ASSERT_EQ(rapport.count(26), 1u) << Sortie();
        const double manquants =
            documentsOrigine - Nombre(gorve, "select (select count(*) from Devis) + (select count(*) from Facture)");
        if (manquants == 0) {
            EXPECT_EQ(rapport[26].image, rapport[26].rejets > 0 ? "PARTIEL" : "COMPLET");
        }
        EXPECT_LE(rapport[26].existants - rapport[26].convertis, manquants);
    }
    // Vantorel's tracking as the Windows origin gives it: one header per site, consumption,
    // deliveries and labour once per site (a site followed on two quotes included).
    void VerifieVantorel(const std::string& win, const std::string& vantor) {
        EXPECT_EQ(Nombre(vantor, "select count(*) from Suivi"),
                  Nombre(win, "select count(distinct upper(trim(Code))) from \"Entete Suivi\""));
        EXPECT_EQ(Nombre(vantor, "select count(*) from SuiviConso"),
                  Nombre(win, "select count(*) from \"Ligne Suivi FOU\" where upper(trim(TypeLigne)) <> 'T'"));
        EXPECT_EQ(Nombre(vantor, "select count(*) from SuiviConsoHisto"),
                  Nombre(win, "select count(*) from \"Histo Ligne Suivi FOU\" where trim(coalesce(CodeArticle, '')) <> ''"));
        // One labour record per share, or one for a line without shares.
        EXPECT_EQ(Nombre(vantor, "select count(*) from SuiviMO"),
                  Nombre(win, "select sum((Repart1 <> 0) + (Repart2 <> 0) + (Repart3 <> 0) + (Repart4 <> 0) + "
                              "(Repart1 = 0 and Repart2 = 0 and Repart3 = 0 and Repart4 = 0)) from \"Ligne Suivi MO\""));
        EXPECT_EQ(Nombre(vantor, "select count(*) from SuiviMOHisto"), Nombre(vantor, "select count(*) from SuiviMO"));
        // A site whose support document has lines gets a plan, and the origin's titles find
        // tranches of their own.
        const bool lignes =
            Nombre(vantor, "select (select count(*) from DevisLigne) + (select count(*) from FactureLigne)") > 0;
        EXPECT_EQ(Nombre(vantor, "select count(*) from SuiviTranche") > 0, lignes);
        if (lignes) {
            EXPECT_GT(Nombre(vantor, "select count(*) from SuiviConso where Tranche <> 0"), 0);
        }
        EXPECT_EQ(Nombre(vantor, "select count(*) from SuiviConso where CodeElem = '(XY)'"), 1);
        // Import definitions: every header, every line but those the destination model lacks.
        EXPECT_EQ(Nombre(vantor, "select count(*) from ImportDef"), Nombre(win, "select count(*) from \"Entete Import\""));
        EXPECT_EQ(Nombre(vantor, "select count(*) from ImportLig"),
                  Nombre(win, "select count(*) from \"Ligne Import\"") - 2);
        EXPECT_EQ(Nombre(vantor, "select count(*) from ImportCorresp"), Nombre(win, "select count(*) from Correspondance"));
        EXPECT_EQ(Nombre(vantor, "select count(*) from ImportLig where Correspondance <> 0"),
                  Nombre(win, "select count(distinct Import) from Correspondance"));
    }
    void VerifieKso(const std::string& vantor, const std::string& gorve) {
        EXPECT_EQ(Nombre(gorve, "select count(*) from ChantierDef where Code in (select Code from ChantierDef)"),
                  Nombre(gorve, "select count(*) from ChantierDef"));
        EXPECT_GE(Nombre(gorve, "select count(*) from ChantierDef"), Nombre(vantor, "select count(*) from Suivi"));
        const struct {
            const char* vantorel;
            const char* kso;
        } comptes[] = {
            {"select count(*) from SuiviTranche where CodeSuivi in (select Code from Suivi where TypeSupport = 'D')",
             "select count(*) from TacheDef"},
            {"select count(*) from SuiviConsoPrev", "select count(*) from SuiviPrev"},
            {"select count(*) from SuiviConso", "select count(*) from SuiviConso"},
            {"select count(*) from SuiviConsoHisto", "select count(*) from SuiviHisto"},
            {"select count(*) from SuiviConsoLib", "select count(*) from SuiviLibelle"},
            {"select count(*) from SuiviMO", "select count(*) from SuiviMO"},
            {"select round(sum(Quantite), 3) from SuiviMOHisto",
             "select round(sum(NbH0 + NbH1 + NbH2 + NbH3 + NbH4 + NbH5 + NbH6 + NbH7 + NbH8 + NbH9 + NbH10), 3) "
             "from SuiviMO"},
            {"select count(*) from (select distinct CodeSuivi, CodeSalarie, date(Date, '-' || ((strftime('%w', Date) + 6) % 7) || ' days') "
             "from SuiviMO)",
             "select count(*) from SuiviHeureSup"},
        };
        for (const auto& c : comptes) {
            SCOPED_TRACE(c.kso);
            EXPECT_EQ(Nombre(gorve, c.kso), Nombre(vantor, c.vantorel));
        }
        EXPECT_EQ(Nombre(gorve, "select count(*) from SuiviHeureSup where trim(coalesce(CodeChantier, '')) = ''"), 0);
        EXPECT_EQ(Nombre(gorve, "select count(*) from SuiviLibelle where CodeElem like '(%'"), 0);
        // The quotes a header follows carry its site.
        if (Nombre(gorve, "select count(*) from Devis") > 0) {
            EXPECT_GT(Nombre(gorve, "select count(*) from Devis where CodeChantier in (select Code from ChantierDef)"), 0);
        }
    }
};

TEST_F(SuiviBoutEnBoutTest, WindowsToVantorel) {
    const std::string origine = fichiers::Joint(exemples, "TolWin/Soc01");
    const std::string donnees = fichiers::Joint(exemples, "DonneesVantorel");
    const int r = Convertit("windows", "vantorel", origine, donnees, "Essai");
    ASSERT_TRUE(r == 0 || r == 3) << Sortie();
    LignesCompletes({26, 28});
    VerifieVantorel(fichiers::Joint(origine, "tolbr01.mdb"), fichiers::Joint(donnees, "Essai/Vantor.mdb"));
}

TEST_F(SuiviBoutEnBoutTest, VantorelToKso) {
    const std::string origine = fichiers::Joint(exemples, "Vantorel");
    const std::string donnees = fichiers::Joint(exemples, "DonneesKso");
    const int r = Convertit("vantorel", "kso", origine, donnees, "Essai");
    ASSERT_TRUE(r == 0 || r == 3) << Sortie();
    LignesCompletes({25, 28});
    const std::string vantor = fichiers::Joint(origine, "Vantor.mdb");
    const std::string gorve = fichiers::Joint(donnees, "Essai/Gorve.mdb");
    SiteComplet(Nombre(vantor, "select (select count(*) from Devis) + (select count(*) from Facture)"), gorve);
    VerifieKso(vantor, gorve);
}

TEST_F(SuiviBoutEnBoutTest, WindowsToKsoMakesTheTasksOnceTheTranchesExist) {
    const std::string origine = fichiers::Joint(exemples, "TolWin/Soc01");
    const std::string donnees = fichiers::Joint(exemples, "DonneesKso");
    const int r = Convertit("windows", "kso", origine, donnees, "Essai");
    ASSERT_TRUE(r == 0 || r == 3) << Sortie();
    LignesCompletes({25, 28});
    const std::string win = fichiers::Joint(origine, "tolbr01.mdb");
    const std::string gorve = fichiers::Joint(donnees, "Essai/Gorve.mdb");
    SiteComplet(Nombre(win, "select (select count(*) from \"Historique Devis\") + (select count(*) from \"Historique Facture\")"),
                gorve);
    // The tasks are made after the tranches, in row 26's step, and counted in row 25 (the
    // tranches of invoices, which have no task to become, are left out by rule).
    if (Nombre(gorve, "select count(*) from DevisLigne") > 0) {
        EXPECT_GT(Nombre(gorve, "select count(*) from TacheDef"), 0);
        EXPECT_GE(rapport[25].convertis, Nombre(gorve, "select count(*) from TacheDef"));
    }
    EXPECT_EQ(Nombre(gorve, "select count(*) from SuiviConso"),
              Nombre(win, "select count(*) from \"Ligne Suivi FOU\" where upper(trim(TypeLigne)) <> 'T'"));
    EXPECT_EQ(Nombre(gorve, "select count(*) from SuiviMO"),
              Nombre(win, "select sum((Repart1 <> 0) + (Repart2 <> 0) + (Repart3 <> 0) + (Repart4 <> 0) + "
                          "(Repart1 = 0 and Repart2 = 0 and Repart3 = 0 and Repart4 = 0)) from \"Ligne Suivi MO\""));
    EXPECT_EQ(Nombre(gorve, "select round(sum(NbH0 + NbH1 + NbH2 + NbH3 + NbH4 + NbH5 + NbH6 + NbH7 + NbH8 + NbH9), 1) from SuiviMO"),
              Nombre(win, "select round(sum(Quantite), 1) from \"Ligne Suivi MO\""));
    EXPECT_EQ(Nombre(gorve, "select count(*) from SuiviHeureSup where trim(coalesce(CodeChantier, '')) = ''"), 0);
    EXPECT_EQ(Nombre(gorve, "select count(*) from SuiviConso where CodeElem = '&XY'"), 1);
}

}  // namespace
}  // namespace convtol::test
