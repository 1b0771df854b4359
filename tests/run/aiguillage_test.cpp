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
        catalogue::ConstruitCatalogue();
        registre.Enregistreur(appels);
    }
    void Run(int depart, int arrivee, int versionVantorel) {
        run::Etat().EtapeDepart = depart;
        run::Etat().EtapeArrivee = arrivee;
        run::Etat().VersionVantorel = versionVantorel;
    }
    Appels Ligne(int l) {
        appels.clear();
        run::LanceElement(l);
        return appels;
    }
    test::RegistreIsole registre;
    Appels appels;
};

TEST_F(Aiguillage, WindowsToKsoRunsBothStagesOfEachRowInOrder) {
    Run(run::etape::Windows, run::etape::Kso, 13000);
    catalogue::Element(4).TableVantor = "FinancModeReg";
    catalogue::Element(10).TableVantor = "BqRemise";
    catalogue::Element(22).TableVantor = "FinancEcheancier";
    catalogue::Element(23).TableVantor = "Reglement";
    catalogue::Element(24).TableVantor = "Lien";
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
        {25, {"CopieKso_SuiviTranche"}},
        {26, {"ConvWin_Suivi", "CopieKso_Chantier", "CopieKso_SuiviConso", "CopieKso_SuiviMO"}},
        {27, {"CopieKso_Table(Sauvegarde)"}},
        // The wholesaler discounts are copied before the import definitions are converted.
        {28, {"CopieKso_Table(Grossiste)", "ConvWin_ImportDef"}},
        {29, {"ConvWin_HistoCompte", "CopieKso_Table(HistoCompte)"}},
    };
    for (const auto& [l, a] : attendu) EXPECT_EQ(Ligne(l), a) << "ligne " << l;
    Appels tout;
    for (int l = 1; l <= catalogue::NbElements; ++l)
        for (auto& a : Ligne(l)) tout.push_back(a);
    EXPECT_EQ(tout.size(), 56u);
}

TEST_F(Aiguillage, OlderVantorelSelectsTheOlderRoutines) {
    Run(run::etape::Windows, run::etape::Kso, 12005);
    catalogue::Element(4).TableVantor = "ModeReglement";
    catalogue::Element(22).TableVantor = "Echeance";
    EXPECT_EQ(Ligne(4), (Appels{"ConvWin_ModeReglement", "CopieKso_Table(ModeReglement)"}));
    EXPECT_EQ(Ligne(22), (Appels{"ConvWin_Echeance", "CopieKso_Table(Echeance)"}));
}

TEST_F(Aiguillage, EmptyVantorelTableSkipsTheKsoCopy) {
    Run(run::etape::Windows, run::etape::Kso, 13000);
    for (int l : {10, 23, 24}) catalogue::Element(l).TableVantor.clear();
    EXPECT_EQ(Ligne(10), (Appels{"ConvWin_Journaux"}));
    EXPECT_EQ(Ligne(23), (Appels{"ConvWin_Reglement"}));
    EXPECT_EQ(Ligne(24), (Appels{"ConvWin_Lien"}));
}

TEST_F(Aiguillage, EachKindOfRunHasOnlyItsStages) {
    Run(run::etape::Windows, run::etape::Vantorel, 13000);
    EXPECT_EQ(Ligne(13), (Appels{"ConvWin_Client"}));
    EXPECT_EQ(Ligne(26), (Appels{"ConvWin_Suivi"}));
    for (int l : {2, 15, 25, 27}) EXPECT_TRUE(Ligne(l).empty()) << l;

    Run(run::etape::Vantorel, run::etape::Kso, 13000);
    EXPECT_EQ(Ligne(13), (Appels{"CopieKso_Client"}));
    EXPECT_EQ(Ligne(28), (Appels{"CopieKso_Table(Grossiste)"}));

    Run(run::etape::Dos, run::etape::Windows, 13000);
    for (int l = 1; l <= catalogue::NbElements; ++l) EXPECT_TRUE(Ligne(l).empty()) << l;
}

TEST_F(Aiguillage, UnregisteredRoutineIsNamedInsteadOfRun) {
    Run(run::etape::Windows, run::etape::Kso, 13000);
    run::RetireRoutine("ConvWin_Client");
    appels.clear();
    EXPECT_EQ(run::LanceElement(13), (Appels{"ConvWin_Client"}));
    EXPECT_EQ(appels, (Appels{"CopieKso_Client"}));
    run::RetireRoutine("CopieKso_Client");
    appels.clear();
    EXPECT_EQ(run::LanceElement(13), (Appels{"ConvWin_Client", "CopieKso_Client"}));
    EXPECT_TRUE(appels.empty());
    // A routine registered under the name but of another kind does not stand in for it.
    run::EnregistreRoutine("CopieKso_Client", run::RoutineWin([](int&) {}));
    EXPECT_EQ(run::LanceElement(13), (Appels{"ConvWin_Client", "CopieKso_Client"}));
    // A call whose stage or condition is not part of the run is not missing.
    catalogue::Element(10).TableVantor.clear();
    run::RetireRoutine("CopieKso_Journaux");
    EXPECT_TRUE(run::LanceElement(10).empty());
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
        static bool Tva(int ligne) {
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
    catalogue::ConstruitCatalogue();
    // The item routines still being written today. This list must shrink as they land (remove a
    // name when its routine is registered); any other name that does not resolve fails the test.
    const std::set<std::string> manquantes = {
        "ConvWin_Suivi",         "ConvWin_ImportDef",  "CopieKso_SuiviTranche",
        "CopieKso_Chantier",     "CopieKso_SuiviConso", "CopieKso_SuiviMO",
    };
    std::set<std::string> absentes;
    std::set<std::pair<int, std::size_t>> vus;
    for (int origine = 0; origine < 3; ++origine)
        for (int destination = 0; destination < 3; ++destination) {
            if (!appli::PaireOfferte(origine, destination)) continue;
            for (int version : {12005, 13000}) {
                run::Etat().EtapeDepart = origine;
                run::Etat().EtapeArrivee = destination + 1;
                run::Etat().VersionVantorel = version;
                for (int l : {10, 23, 24}) catalogue::Element(l).TableVantor = "Table";
                for (int l = 1; l <= catalogue::NbElements; ++l) {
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
    for (int l = 1; l <= catalogue::NbElements; ++l)
        for (std::size_t i = 0; i < run::AppelsLigne(l).size(); ++i)
            EXPECT_TRUE(vus.count({l, i})) << "ligne " << l << ", " << run::AppelsLigne(l)[i].routine;
}

}  // namespace
}  // namespace convtol
