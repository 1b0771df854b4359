// The estimation: counts per row for each kind of run, the tables created before counting, the
// Vantorel table names by version, a stop request, a missing origin table.
#include "run/estimation.h"

#include <gtest/gtest.h>

#include "run/bases_travail.h"
#include "run/montage.h"
#include "ui/message.h"
#include "ui/operateur_script.h"

namespace convtol {
namespace {

using run::Element;
using run::NbTot;

// Each test gets its own program folder, a scripted operator and a registry without the real
// routines. A test calls Run to fix the stages, opens the origin base, calls PrepareBases, then
// lets InitGrille fill NbTot. Createurs is optional but must come before InitGrille, which is
// where the registered functions get called.
class Estimation : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(racine.chemin.empty());
        test::CreeProgramme(racine / "appli", "1.3.00");
        appli::ArretDemande = false;
    }
    void TearDown() override {
        appli::ArretDemande = false;
        // The bases are globals that outlive the test, so they are closed here, before the
        // destructor of racine deletes the folder holding their files.
        data::FermeBase(data::BaseSource);
        data::FermeBase(data::BaseDest);
        data::FermeBase(data::BaseKso);
    }
    void Run(int depart, int arrivee, int versionVantorel) {
        run::Etat().EtapeDepart = depart;
        run::Etat().EtapeArrivee = arrivee;
        run::Etat().VersionVantorel = versionVantorel;
        run::ConstruitCatalogue();
    }
    void OrigineWindows() {
        std::string soc = test::CreeSocieteWindows(racine.chemin, "07");
        data::BaseSource = data::OuvreBase(soc + "/tolbr07.mdb", false, true);
    }
    // Table-creating functions that record their call and create the table where it belongs.
    void Createurs() {
        for (auto [nom, table, kso] : {std::tuple{"CreeTableJournaux", "Journaux", false},
                                       {"CreeTableReglement", "Reglement", false},
                                       {"CreeTableLien", "Lien", false},
                                       {"CreeTableBqRemise", "BqRemise", true},
                                       {"CreeTableLienKso", "Lien", true},
                                       {"CreeTableReglementKso", "Reglement", true}}) {
            // The lambda runs later, from InitGrille, so it captures its own copies; plain
            // variables are used because C++17 does not allow structured bindings to be captured.
            std::string n = nom, t = table;
            bool k = kso;
            run::EnregistreCreationTable(n, [this, n, t, k](const run::ContexteRun& ctx) {
                creations.push_back(n);
                jet::TableDef def(t);
                // The new table has no records, so creating it adds nothing to the expected
                // counts.
                def.CreateField("Id", jet::dbLong);
                (k ? ctx.kso : ctx.dest)->GetTableDefs().Append(def);
                return true;
            });
        }
    }
    test::DossierTemp racine;
    test::OperateurScript op;
    // Removes the linked-in table creators too, so a test that skips Createurs runs with none
    // registered. Its destructor also drops the lambdas that hold this fixture's address.
    test::RegistreIsole registre;
    std::vector<std::string> creations;
};

TEST(NombreEtapes, OneOrTwoItemStages) {
    // The factor is 2 only when the range covers both 1→2 and 2→3. Stage 0 adds nothing: 0→2 gives
    // 1 like 1→2, and 0→1 still gives 1 rather than 0.
    struct Cas {
        int depart, arrivee, k;
    } cas[] = {{0, 1, 1}, {0, 2, 1}, {0, 3, 2}, {1, 2, 1}, {1, 3, 2}, {2, 3, 1}};
    for (auto c : cas) {
        run::Etat().EtapeDepart = c.depart;
        run::Etat().EtapeArrivee = c.arrivee;
        EXPECT_EQ(run::NombreEtapesElements(), c.k) << c.depart << "→" << c.arrivee;
    }
}

TEST_F(Estimation, WindowsToVantorelCountsEachOriginTableOnce) {
    Run(run::etape::Windows, run::etape::Vantorel, 13000);
    OrigineWindows();
    ASSERT_TRUE(run::PrepareBases());
    Createurs();
    ASSERT_TRUE(run::InitGrille(false));
    for (int r = 1; r <= run::NbElements; ++r) {
        // The origin holds r records in the table of row r, so row 13 must count 13; a row whose
        // Windows table name is empty must stay at 0.
        const long attendu = !*run::Description(r).tableWin ? 0 : r;
        EXPECT_EQ(NbTot(r), attendu) << "ligne " << r;
        // The extra parentheses keep the preprocessor from splitting the macro argument at the
        // comma inside the braces. The cell holds the total and two spaces, such as "13  ".
        EXPECT_EQ((op.cellules[{r, 1}]), std::to_string(attendu) + "  ");
        EXPECT_EQ((op.cellules[{r, 2}]), "");
    }
    // The recent Vantorel template lacks these three tables: created before anything is counted.
    EXPECT_EQ(creations, (std::vector<std::string>{"CreeTableJournaux", "CreeTableReglement", "CreeTableLien"}));
    EXPECT_TRUE(run::TableExiste(data::BaseDest, "Journaux"));
    EXPECT_EQ(op.barres.back(), 100);
}

TEST_F(Estimation, WindowsToKsoCountsTwiceAndAddsTheVantorelTables) {
    Run(run::etape::Windows, run::etape::Kso, 13000);
    OrigineWindows();
    ASSERT_TRUE(run::PrepareBases());
    // Createurs is left out on purpose: tables absent from the recent Vantorel template stay
    // absent, and the estimation must still succeed.
    ASSERT_TRUE(run::InitGrille(false));
    EXPECT_EQ(NbTot(1), 2);    // 2 × 1, template DefSte empty
    EXPECT_EQ(NbTot(2), 3);    // no Windows table; 3 civilities in the Vantorel template
    EXPECT_EQ(NbTot(3), 6);    // 2 × 3; the template's VAT rates are not counted again
    EXPECT_EQ(NbTot(13), 26);  // 2 × 13
    EXPECT_EQ(NbTot(27), 1);   // 1 backup method in the template
    // Row 26: twice its own table, then the origin's quotes and invoices (17 + 18).
    EXPECT_EQ(NbTot(26), 2 * 26 + 17 + 18);
    // Recent Vantorel without "Journaux" (no routine created it): row 10 counts only the origin,
    // and its KSO copy will be skipped.
    EXPECT_EQ(NbTot(10), 20);
    EXPECT_EQ(run::Etat().TablesVantor[10], "");
    EXPECT_EQ(run::Etat().TablesVantor[4], "FinancModeReg");
    EXPECT_EQ(run::Etat().TablesVantor[22], "FinancEcheancier");
}

TEST_F(Estimation, TablesMissingInKsoAreCreatedAndNamed) {
    Run(run::etape::Windows, run::etape::Kso, 13000);
    // Swaps the full KSO template for one with only an empty "Civilite", before PrepareBases, so
    // that the KSO tables have to be created as well.
    test::CreeBase(racine / "appli/DBKso/Gorve.mdb.new", {{"Civilite", 0}});
    fichiers::SupprimeFichiers(racine / "appli/DBKso", "Gorve.mdb");
    std::rename((racine / "appli/DBKso/Gorve.mdb.new").c_str(), (racine / "appli/DBKso/Gorve.mdb").c_str());
    OrigineWindows();
    ASSERT_TRUE(run::PrepareBases());
    Createurs();
    ASSERT_TRUE(run::InitGrille(false));
    // Vantorel tables come first, then the KSO ones. "CreeTableReglementKso" precedes
    // "CreeTableLienKso" although Createurs registers them the other way round, so the order is
    // the estimation's own.
    EXPECT_EQ(creations, (std::vector<std::string>{"CreeTableJournaux", "CreeTableReglement", "CreeTableLien",
                                                   "CreeTableBqRemise", "CreeTableReglementKso", "CreeTableLienKso"}));
    EXPECT_EQ(run::Etat().TablesVantor[10], "BqRemise");
    EXPECT_EQ(run::Etat().TablesVantor[23], "Reglement");
    EXPECT_EQ(run::Etat().TablesVantor[24], "Lien");
    EXPECT_TRUE(run::TableExiste(data::BaseKso, "BqRemise"));
}

TEST_F(Estimation, VantorelToKsoCountsTheOriginOnceWithTheOlderTables) {
    // 12005 matches the company's version 1.2.05, as 13000 matches 1.3.00 in the other tests; the
    // number selects the older table names checked below.
    Run(run::etape::Vantorel, run::etape::Kso, 12005);
    std::string soc = test::CreeSocieteVantorel(racine / "Vant", "1.2.05");
    // With a Vantorel origin, the company's own base is opened as BaseDest and BaseSource stays
    // unset.
    data::BaseDest = data::OuvreBase(soc + "/Vantor.mdb", false, true);
    ASSERT_TRUE(run::PrepareBases());
    ASSERT_TRUE(run::InitGrille(false));
    EXPECT_EQ(NbTot(3), 3);  // counted: the origin's VAT rates are copied
    EXPECT_EQ(NbTot(13), 13);
    EXPECT_EQ(NbTot(26), 26 + 17 + 18);
    EXPECT_EQ(run::Etat().TablesVantor[4], "ModeReglement");
    EXPECT_EQ(run::Etat().TablesVantor[10], "Journaux");
    EXPECT_EQ(run::Etat().TablesVantor[22], "Echeance");
    // The table of row 4 changes name with the version, so CreeSocieteVantorel gives it no count
    // and creates "ModeReglement" empty.
    EXPECT_EQ(NbTot(4), 0);
}

TEST_F(Estimation, StopRequestLeavesTheRemainingRowsUncounted) {
    Run(run::etape::Windows, run::etape::Vantorel, 13000);
    OrigineWindows();
    ASSERT_TRUE(run::PrepareBases());
    // Watching the counter of row 5 ties the request to the progress of the estimation, not to a
    // number of event calls.
    op.surEvenements = [] {
        if (run::NbTot(5) > 0) appli::ArretDemande = true;
    };
    // A stop request is not an error: InitGrille still returns true, so the caller has to look at
    // ArretDemande to tell the two apart.
    EXPECT_TRUE(run::InitGrille(false));
    // The request arrives while row 6 is shown; the rows after it are not counted.
    EXPECT_EQ(NbTot(5), 5);
    EXPECT_EQ(NbTot(6), 6);
    EXPECT_EQ(NbTot(7), 0);
    EXPECT_EQ(NbTot(13), 0);
}

TEST_F(Estimation, MissingOriginTableIsReportedAndFails) {
    Run(run::etape::Windows, run::etape::Vantorel, 13000);
    fichiers::CreeDossier(racine / "Soc07");
    // Only the tables of rows 1 and 3 exist. "TVA" holds 2 records instead of the usual 3, which
    // shows that the count comes from this base.
    test::CreeBase(racine / "Soc07/tolbr07.mdb", {{"Defste", 1}, {"TVA", 2}});
    data::BaseSource = data::OuvreBase(racine / "Soc07/tolbr07.mdb", false, true);
    ASSERT_TRUE(run::PrepareBases());
    EXPECT_FALSE(run::InitGrille(false));
    ASSERT_EQ(op.messages.size(), 1u);
    EXPECT_EQ(op.messages[0].titre, "Estimation");
    // Searching backwards from position 0 can only match at the start, so this checks the prefix
    // and leaves the rest of the message free.
    EXPECT_EQ(op.messages[0].texte.rfind("!#Erreur ", 0), 0u);
    EXPECT_EQ(NbTot(3), 2);  // counted before the missing table stopped the estimation
    // The error must be cleared once reported, or later code reading Err would see it.
    EXPECT_EQ(ui::Err().numero, 0);
}

TEST_F(Estimation, TableExisteAnswersWithoutRaising) {
    OrigineWindows();
    EXPECT_TRUE(run::TableExiste(data::BaseSource, "Client"));
    EXPECT_TRUE(run::TableExiste(data::BaseSource, "client"));
    EXPECT_FALSE(run::TableExiste(data::BaseSource, "Absente"));
    // A null base is a valid argument and answers false.
    EXPECT_FALSE(run::TableExiste(nullptr, "Client"));
}

TEST_F(Estimation, ClearingOnlyResetsTheCounters) {
    Run(run::etape::Windows, run::etape::Vantorel, 13000);
    Element(3).NbTot = 7;
    Element(3).NbConv = 2;
    // With true, no base is needed: neither an origin nor PrepareBases comes before this call. The
    // count cell becomes a single space rather than "0  ".
    EXPECT_TRUE(run::InitGrille(true));
    EXPECT_EQ(NbTot(3), 0);
    EXPECT_EQ(run::NbConv(3), 0);
    EXPECT_EQ((op.cellules[{3, 1}]), " ");
}

}  // namespace
}  // namespace convtol
