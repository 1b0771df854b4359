// Item dispatch: which routines run for each row, in which order, for each kind of run.
#include "run/aiguillage.h"

#include <gtest/gtest.h>

#include <set>

#include "run/montage.h"

namespace convtol {
namespace {

using Appels = std::vector<std::string>;

class Aiguillage : public ::testing::Test {
protected:
    void SetUp() override {
        run::ConstruitCatalogue();
        registre.Enregistreur(appels);
    }
    void Run(int depart, int arrivee, int versionVantorel) {
        run::Etat().EtapeDepart = depart;
        run::Etat().EtapeArrivee = arrivee;
        run::Etat().VersionVantorel = versionVantorel;
    }
    Appels Ligne(int l) {
        appels.clear();
        run::LanceElement(run::ContexteProgramme(), l);
        return appels;
    }
    test::RegistreIsole registre;
    Appels appels;
};

TEST_F(Aiguillage, WindowsToKsoRunsBothStagesOfEachRowInOrder) {
    Run(run::etape::Windows, run::etape::Kso, 13000);
    run::Etat().TablesVantor[4] = "FinancModeReg";
    run::Etat().TablesVantor[10] = "BqRemise";
    run::Etat().TablesVantor[22] = "FinancEcheancier";
    run::Etat().TablesVantor[23] = "Reglement";
    run::Etat().TablesVantor[24] = "Lien";
    const std::map<int, Appels> attendu = {
        {1, {"ConvWin_DefSte", "CopieKso_DefSte"}},
        {2, {"CopieKso_Table(CIVILITE)"}},
        {3, {"ConvWin_Tva", "CopieKso_Tva"}},
        {4, {"ConvWin_ModeReglement", "CopieKso_ModeReglement"}},
        {7, {"ConvWin_MetreType", "CopieKso_Table(MetreType)"}},
        {10, {"ConvWin_Journaux", "CopieKso_Journaux"}},
        {13, {"ConvWin_Client", "CopieKso_Client"}},
        {15, {"CopieKso_Table(ElementPrixAchat)"}},
        {22, {"ConvWin_FinancEcheancier", "CopieKso_Table(FinancEcheancier)"}},
        {23, {"ConvWin_Reglement", "CopieKso_Reglement"}},
        {24, {"ConvWin_Lien", "CopieKso_Lien"}},
        // The tasks are made from the tranches row 26 creates, right after them.
        {25, {}},
        {26, {"ConvWin_Suivi", "CopieKso_SuiviTranche", "CopieKso_Chantier", "CopieKso_SuiviConso", "CopieKso_SuiviMO"}},
        {27, {"CopieKso_Table(Sauvegarde)"}},
        // The wholesaler discounts are copied before the import definitions are converted.
        {28, {"CopieKso_Table(Grossiste)", "ConvWin_ImportDef"}},
        {29, {"ConvWin_HistoCompte", "CopieKso_Table(HistoCompte)"}},
    };
    for (const auto& [l, a] : attendu) EXPECT_EQ(Ligne(l), a) << "ligne " << l;
    Appels tout;
    for (int l = 1; l <= run::NbElements; ++l)
        for (auto& a : Ligne(l)) tout.push_back(a);
    EXPECT_EQ(tout.size(), 56u);
}

TEST_F(Aiguillage, OlderVantorelSelectsTheOlderRoutines) {
    Run(run::etape::Windows, run::etape::Kso, 12005);
    run::Etat().TablesVantor[4] = "ModeReglement";
    run::Etat().TablesVantor[22] = "Echeance";
    EXPECT_EQ(Ligne(4), (Appels{"ConvWin_ModeReglement", "CopieKso_Table(ModeReglement)"}));
    EXPECT_EQ(Ligne(22), (Appels{"ConvWin_Echeance", "CopieKso_Table(Echeance)"}));
}

TEST_F(Aiguillage, EmptyVantorelTableSkipsTheKsoCopy) {
    Run(run::etape::Windows, run::etape::Kso, 13000);
    for (int l : {10, 23, 24}) run::Etat().TablesVantor[l].clear();
    EXPECT_EQ(Ligne(10), (Appels{"ConvWin_Journaux"}));
    EXPECT_EQ(Ligne(23), (Appels{"ConvWin_Reglement"}));
    EXPECT_EQ(Ligne(24), (Appels{"ConvWin_Lien"}));
}

TEST_F(Aiguillage, EachKindOfRunHasOnlyItsStages) {
    Run(run::etape::Windows, run::etape::Vantorel, 13000);
    EXPECT_EQ(Ligne(13), (Appels{"ConvWin_Client"}));
    EXPECT_EQ(Ligne(26), (Appels{"ConvWin_Suivi"}));
    for (int l : {2, 15, 25, 27}) EXPECT_TRUE(Ligne(l).empty()) << l;

    EXPECT_TRUE(run::LignesServies(26).empty());

    Run(run::etape::Vantorel, run::etape::Kso, 13000);
    EXPECT_EQ(Ligne(13), (Appels{"CopieKso_Client"}));
    EXPECT_EQ(Ligne(28), (Appels{"CopieKso_Table(Grossiste)"}));
    // With the tranches already in the origin, the tasks are row 25's own step.
    EXPECT_EQ(Ligne(25), (Appels{"CopieKso_SuiviTranche"}));
    EXPECT_EQ(Ligne(26), (Appels{"CopieKso_Chantier", "CopieKso_SuiviConso", "CopieKso_SuiviMO"}));
    EXPECT_TRUE(run::LignesServies(26).empty());

    Run(run::etape::Windows, run::etape::Kso, 13000);
    EXPECT_EQ(run::LignesServies(26), (std::vector<int>{25}));

    Run(run::etape::Dos, run::etape::Windows, 13000);
    for (int l = 1; l <= run::NbElements; ++l) EXPECT_TRUE(Ligne(l).empty()) << l;
}

TEST_F(Aiguillage, TasksMadeWithinRow26AreCountedForRow25) {
    int servie = 0;
    registre.Enregistreur(appels, [&](const std::string& nom, int l) {
        if (nom == "CopieKso_SuiviTranche") servie = l;
    });
    Run(run::etape::Windows, run::etape::Kso, 13000);
    Ligne(26);
    EXPECT_EQ(servie, 25);
}

// A run handed its own state is dispatched by it, whatever the program's run says.
TEST_F(Aiguillage, TheContextsStateChoosesTheCalls) {
    Run(run::etape::Windows, run::etape::Kso, 13000);
    run::Etat().TablesVantor[10] = "BqRemise";
    run::EtatRun propre;
    propre.EtapeDepart = run::etape::Windows;
    propre.EtapeArrivee = run::etape::Vantorel;
    const run::ContexteRun p = run::ContexteProgramme();
    const run::ContexteRun ctx{p.source, p.dest, p.kso, propre, p.op, p.arret, p.win, p.valeursKso};
    appels.clear();
    run::LanceElement(ctx, 13);
    EXPECT_EQ(appels, (Appels{"ConvWin_Client"}));
    // A KSO run of its own whose Vantorel database has no table for the row copies nothing.
    propre.EtapeArrivee = run::etape::Kso;
    propre.VersionVantorel = 13000;
    appels.clear();
    run::LanceElement(ctx, 10);
    EXPECT_EQ(appels, (Appels{"ConvWin_Journaux"}));
}

TEST_F(Aiguillage, UnregisteredRoutineIsNamedInsteadOfRun) {
    Run(run::etape::Windows, run::etape::Kso, 13000);
    run::RetireRoutine("ConvWin_Client");
    appels.clear();
    EXPECT_EQ(run::LanceElement(run::ContexteProgramme(), 13), (Appels{"ConvWin_Client"}));
    EXPECT_EQ(appels, (Appels{"CopieKso_Client"}));
    run::RetireRoutine("CopieKso_Client");
    appels.clear();
    EXPECT_EQ(run::LanceElement(run::ContexteProgramme(), 13), (Appels{"ConvWin_Client", "CopieKso_Client"}));
    EXPECT_TRUE(appels.empty());
    // A routine registered under the name but of another kind does not stand in for it.
    run::EnregistreRoutine("CopieKso_Client", run::RoutineWin([](const run::ContexteRun&, int) {}));
    EXPECT_EQ(run::LanceElement(run::ContexteProgramme(), 13), (Appels{"ConvWin_Client", "CopieKso_Client"}));
    // A call whose stage or condition is not part of the run is not missing.
    run::Etat().TablesVantor[10].clear();
    run::RetireRoutine("CopieKso_Journaux");
    EXPECT_TRUE(run::LanceElement(run::ContexteProgramme(), 10).empty());
    EXPECT_TRUE(run::AppelsLigne(0).empty());
    EXPECT_TRUE(run::AppelsLigne(30).empty());
}

TEST_F(Aiguillage, RoutinesOfAnySignatureRegister) {
    Run(run::etape::Windows, run::etape::Vantorel, 13000);
    int vu = 0;
    // A routine written as returning its success, taking the row by value.
    static int* compteur = nullptr;
    compteur = &vu;
    struct R {
        static bool Tva(const run::ContexteRun&, int ligne) {
            *compteur = ligne;
            return true;
        }
    };
    run::EnregistreRoutine("ConvWin_Tva", &R::Tva);
    Ligne(3);
    EXPECT_EQ(vu, 3);
}

// The real registry: every routine the dispatch table names, for every edition pair the program
// offers and both Vantorel generations, resolves to a registered routine of its kind.
TEST(AiguillageComplet, EveryDispatchedRoutineResolvesForEveryEditionPair) {
    run::ConstruitCatalogue();
    // Every item routine has landed: any name that does not resolve fails the test.
    const std::set<std::string> manquantes = {};
    std::set<std::string> absentes;
    std::set<std::pair<int, std::size_t>> vus;
    for (int origine = 0; origine < 3; ++origine)
        for (int destination = 0; destination < 3; ++destination) {
            if (!ui::PaireOfferte(origine, destination)) continue;
            for (int version : {12005, 13000}) {
                run::Etat().EtapeDepart = origine;
                run::Etat().EtapeArrivee = destination + 1;
                run::Etat().VersionVantorel = version;
                for (int l : {10, 23, 24}) run::Etat().TablesVantor[l] = "Table";
                for (int l = 1; l <= run::NbElements; ++l) {
                    const auto& appels = run::AppelsLigne(l);
                    for (std::size_t i = 0; i < appels.size(); ++i) {
                        if (!run::AppelRetenu(l, appels[i])) continue;
                        vus.insert({l, i});
                        if (!run::RoutineDisponible(appels[i])) absentes.insert(appels[i].routine);
                    }
                }
            }
        }
    EXPECT_EQ(absentes, manquantes);
    // Both stages of every row were walked: each call of the table is part of some run.
    for (int l = 1; l <= run::NbElements; ++l)
        for (std::size_t i = 0; i < run::AppelsLigne(l).size(); ++i)
            EXPECT_TRUE(vus.count({l, i})) << "ligne " << l << ", " << run::AppelsLigne(l)[i].routine;
}

// The table-creating functions the items' estimation names are part of the program: a missing one
// would leave the table absent and the item's copy skipped without a word.
TEST(AiguillageComplet, EveryTableCreationOfTheDescriptionIsRegistered) {
    for (int l = 1; l <= run::NbElements; ++l) {
        const auto& e = run::Description(l).estimation;
        for (const run::Creation* c : {&e.creationVantorel, &e.creationKso}) {
            if (!c->absente) continue;
            EXPECT_NE(run::TrouveCreationTable(c->fonction), nullptr) << "ligne " << l << ", " << c->fonction;
        }
    }
}

}  // namespace
}  // namespace convtol
