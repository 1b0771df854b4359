// `convtol convertir` as a program, on the sample companies of `convtol exemple` and the shipped
// templates: both conversions to Gorvelle KSO with their exit status and report, the estimation
// alone, the origin left byte for byte, and a second run refused while a first one holds the
// program folder.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/fichiers.h"
#include "cli/programme_test.h"
#include "run/montage.h"

namespace convtol {
namespace {

using test::Attend;
using test::Demarre;
using test::Sortie;
using test::LitTout;

class ConvertirExemple : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(racine.chemin.empty());
        // A program folder of short names with the shipped templates.
        test::CopieModeles(racine / "appli");
        auto s = Attend(Demarre({"exemple", racine / "ex"}, racine / "exemple"), racine / "exemple");
        ASSERT_EQ(s.statut, 0) << s.erreurs;
    }
    std::vector<std::string> Arguments(const std::string& origine, const std::string& dossierOrigine,
                                       const std::string& nom) {
        return {"convertir", "--origine", origine,          "--destination", "kso",          "--dossier-origine",
                dossierOrigine, "--donnees", racine / "ex/DonneesKso", "--dossier", nom, "--appli", racine / "appli",
                "--rapport", racine / (nom + ".json")};
    }
    Sortie Convertit(const std::vector<std::string>& args) {
        return Attend(Demarre(args, racine / "run"), racine / "run");
    }
    test::DossierTemp racine;
};

TEST_F(ConvertirExemple, BothSamplesReachGorvelleKsoAndTheirOriginsStayAsTheyWere) {
    // From Windows the run ends with 3: the families' row ends PARTIEL (a family without a code
    // cannot reach KSO). From Vantorel every row is complete and nothing is reported: 0.
    struct Cas {
        const char* origine;
        std::string dossier;
        const char* nom;
        int statut;
    } cas[] = {{"windows", racine / "ex/TolWin/Soc01", "DemoWin", 3}, {"vantorel", racine / "ex/Vantorel", "DemoVan", 0}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.origine);
        const auto avant = fichiers::SommesArbre(c.dossier);
        auto s = Convertit(Arguments(c.origine, c.dossier, c.nom));
        EXPECT_EQ(s.statut, c.statut) << s.erreurs;
        EXPECT_EQ(fichiers::SommesArbre(c.dossier), avant);
        const std::string cree = racine / ("ex/DonneesKso/" + std::string(c.nom));
        EXPECT_TRUE(fichiers::EstFichier(cree + "/Gorve.mdb"));
        EXPECT_TRUE(fichiers::EstFichier(cree + "/Ste.dat"));
        // A clean run says so with the information icon; one with errors warns and names the rows.
        if (s.statut == 0)
            EXPECT_NE(s.erreurs.find("INFO [Conversion] La conversion est terminée."), std::string::npos) << s.erreurs;
        else
            EXPECT_NE(s.erreurs.find("ERREUR [Conversion] La conversion est terminée, avec des erreurs.\n"
                                     "ERREUR [Conversion] \nERREUR [Conversion] Le dossier "),
                      std::string::npos)
                << s.erreurs;
        const std::string json = LitTout(racine / (std::string(c.nom) + ".json"));
        EXPECT_NE(json.find("\"issue\": \"terminée\""), std::string::npos);
        EXPECT_NE(json.find("\"dossier_cree\": \"" + cree + "\""), std::string::npos) << json;
        EXPECT_NE(json.find("\"ligne\": 29,"), std::string::npos);
        // Every partner's money agrees with the origin, or its rejects explain the difference.
        EXPECT_NE(json.find("\"rapprochement\": {\n    \"non_expliques\": 0,"), std::string::npos) << json;
        EXPECT_NE(s.sortie.find("  N° Fichiers"), std::string::npos);
        // Work folders emptied after the run.
        EXPECT_TRUE(fichiers::Liste(racine / "appli/Kso").empty());
    }
}

TEST_F(ConvertirExemple, EstimationAlonePlacesNothing) {
    auto args = Arguments("windows", racine / "ex/TolWin/Soc01", "Estime");
    args.push_back("--estimer");
    auto s = Convertit(args);
    EXPECT_EQ(s.statut, 0) << s.erreurs;
    EXPECT_FALSE(fichiers::Existe(racine / "ex/DonneesKso/Estime"));
    EXPECT_NE(s.sortie.find(" 13  Clients"), std::string::npos);
}

TEST_F(ConvertirExemple, RefusedFolderGivesOne) {
    auto s = Convertit(Arguments("windows", racine / "ex/TolWin", "Nouv"));
    EXPECT_EQ(s.statut, 1);
    EXPECT_NE(s.erreurs.find("ERREUR [Dossier Tolbrane Windows] Le répertoire spécifié ne correspond pas"),
              std::string::npos)
        << s.erreurs;
}

TEST_F(ConvertirExemple, SecondRunFromTheSameProgramFolderIsRefused) {
    pid_t premier = Demarre(Arguments("windows", racine / "ex/TolWin/Soc01", "Premier"), racine / "premier");
    ASSERT_GT(premier, 0);
    // Held still once it holds the program folder's lock.
    bool tenu = false;
    for (int i = 0; i < 20000 && !tenu; ++i) {
        if (fichiers::Existe(racine / "appli/ConvTol.lck")) {
            kill(premier, SIGSTOP);
            tenu = true;
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(250));
        }
    }
    if (!tenu) {
        kill(premier, SIGTERM);
        Attend(premier, racine / "premier");
        FAIL() << "the first run never held the program folder's lock";
    }
    auto second = Convertit(Arguments("windows", racine / "ex/TolWin/Soc01", "Second"));
    kill(premier, SIGCONT);
    kill(premier, SIGTERM);
    auto s1 = Attend(premier, racine / "premier");
    EXPECT_EQ(second.statut, 1);
    EXPECT_NE(second.erreurs.find("ERREUR [ConvTol] Application encore active !\n"
                                  "ERREUR [ConvTol] Vous ne pouvez pas charger deux applications sur le même poste.\n"),
              std::string::npos)
        << second.erreurs;
    EXPECT_FALSE(fichiers::Existe(racine / "ex/DonneesKso/Second"));
    // The first run, held from its start and then asked to stop, stops and places nothing.
    EXPECT_EQ(s1.statut, 1) << s1.erreurs;
    EXPECT_FALSE(fichiers::Existe(racine / "ex/DonneesKso/Premier"));
}

}  // namespace
}  // namespace convtol
