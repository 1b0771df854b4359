// `convtol lot` as a program on the sample companies of `convtol exemple`: three companies, one of
// them refused, on two workers (exit status, grid, the refused one named, the reports); a second
// start that leaves the placed ones alone; and a stop request in the middle of the day.
#include "cli/lot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "cli/convertir.h"
#include "cli/lecture_json.h"
#include "platform/fichiers.h"
#include "cli/programme_test.h"
#include "run/montage.h"

namespace convtol {
namespace {

using test::Attend;
using test::Demarre;
using test::Sortie;
using test::LitTout;

class Lot : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(racine.chemin.empty());
        // The installed program folder: templates and the DOS converter.
        test::CopieModeles(racine / "appli");
        for (int i = 1; i <= 3; ++i) {
            const std::string ex = racine / ("ex" + std::to_string(i));
            auto s = Attend(Demarre({"exemple", ex, "--graine", std::to_string(i)}, racine / "exemple"), racine / "exemple");
            ASSERT_EQ(s.statut, 0) << s.erreurs;
        }
    }
    Sortie LanceLot(const std::vector<std::string>& options = {}) {
        std::vector<std::string> args = {"lot", racine / "jour.csv", "--parallele", "2", "--appli", racine / "appli",
                                         "--rapport", racine / "jour.json", "--rapport-html", racine / "jour.html"};
        args.insert(args.end(), options.begin(), options.end());
        return Attend(Demarre(args, racine / "lot"), racine / "lot");
    }
    std::string Societe(int i) const { return racine / ("ex" + std::to_string(i) + "/DonneesKso/Soc" + std::to_string(i)); }
    // Nothing of the workers is left in the installed program folder.
    void SansDossiersDeTravail() {
        EXPECT_TRUE(fichiers::Liste(racine / "appli", "Lt*", true).empty());
        EXPECT_FALSE(fichiers::Existe(racine / "appli/Kso"));
    }
    test::DossierTemp racine;
};

TEST_F(Lot, ThreeCompaniesOnTwoWorkersOneRefusedThenStartedAgain) {
    // The third names the edition's data folder instead of the company's: refused.
    test::EcritTexte(racine / "jour.csv",
                     "# a migration day\n"
                     "origine,destination,dossier-origine,donnees,dossier\n"
                     "windows,kso," + racine / "ex1/TolWin/Soc01" + "," + racine / "ex1/DonneesKso" + ",Soc1\n"
                     "vantorel,kso,\"" + racine / "ex2/Vantorel" + "\"," + racine / "ex2/DonneesKso" + ",Soc2\n"
                     "\n"
                     "windows,kso," + racine / "ex3/TolWin" + "," + racine / "ex3/DonneesKso" + ",Soc3\n");
    // What a killed lot left (its "V" folder no longer locked), and a lot folder still being made.
    fichiers::CreeDossier(racine / "appli/LtMort00");
    fichiers::CreeDossier(racine / "appli/LtMort00/VAbandonn");
    fichiers::CreeDossier(racine / "appli/LtMort00/P1");
    fichiers::CreeDossier(racine / "appli/LtNeuf00");
    auto s = LanceLot();
    EXPECT_FALSE(fichiers::Existe(racine / "appli/LtMort00"));
    EXPECT_TRUE(fichiers::EstDossier(racine / "appli/LtNeuf00"));
    fichiers::SupprimeArbre(racine / "appli/LtNeuf00");
    // The worst of 3 (the Windows sample has a row to check), 0 and 1.
    EXPECT_EQ(s.statut, cli::sortie::Echec) << s.sortie << s.erreurs;
    EXPECT_TRUE(fichiers::EstFichier(Societe(1) + "/Gorve.mdb"));
    EXPECT_TRUE(fichiers::EstFichier(Societe(2) + "/Gorve.mdb"));
    EXPECT_FALSE(fichiers::Existe(Societe(3)));
    EXPECT_EQ(s.sortie.rfind("Ligne  Société", 0), 0u) << s.sortie;
    for (const char* ligne : {"    3  Soc1                    placée, à vérifier", "    4  Soc2                    placée  ",
                              "    6  Soc3                    refusée  "})
        EXPECT_NE(s.sortie.find(ligne), std::string::npos) << ligne << "\n" << s.sortie;
    // The refused one is named with the reason its run gave.
    EXPECT_NE(s.erreurs.find("convtol lot : ligne 6 (Soc3) : refusée\n"
                             "  ERREUR [Dossier Tolbrane Windows] Le répertoire spécifié ne correspond pas"),
              std::string::npos)
        << s.erreurs;
    // The one placed with something to check says what, with its final message.
    EXPECT_NE(s.erreurs.find("convtol lot : ligne 3 (Soc1) : placée, à vérifier\n"
                             "  ERREUR [Conversion] La conversion est terminée, avec des erreurs."),
              std::string::npos)
        << s.erreurs;
    EXPECT_EQ(s.erreurs.find("(Soc2)"), std::string::npos) << s.erreurs;
    // Its report is its page beside the index; the child's own, in the lot's work folder, is gone.
    EXPECT_NE(s.erreurs.find("  Le détail figure dans la page " + racine / "jour-1.html" + ".\n"), std::string::npos)
        << s.erreurs;
    EXPECT_EQ(s.erreurs.find("/Lt"), std::string::npos) << s.erreurs;
    SansDossiersDeTravail();

    auto resume = cli::LitJson(LitTout(racine / "jour.json"));
    ASSERT_TRUE(resume.has_value());
    EXPECT_EQ(resume->Nombre("statut"), 1);
    EXPECT_EQ(resume->Nombre("parallele"), 2);
    const auto& conversions = resume->Membre("conversions")->elements;
    ASSERT_EQ(conversions.size(), 3u);
    const char* resultats[] = {"placée, à vérifier", "placée", "refusée"};
    const char* issues[] = {"terminée", "terminée", "échec"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(conversions[i].Texte("resultat"), resultats[i]);
        // Each conversion's own report, whole.
        const auto* rapport = conversions[i].Membre("rapport");
        ASSERT_NE(rapport, nullptr);
        EXPECT_EQ(rapport->Texte("issue"), issues[i]);
        EXPECT_EQ(rapport->Membre("lignes")->elements.size(), 29u);
        // Its page beside the index, which links to it.
        const std::string page = conversions[i].Texte("page");
        EXPECT_TRUE(fichiers::EstFichier(racine / page)) << page;
        EXPECT_NE(LitTout(racine / "jour.html").find("<a href=\"" + page + "\">"), std::string::npos);
    }
    EXPECT_GT(conversions[0].Nombre("enregistrements"), 0);

    // Started again: the placed ones are done and left as they are; the refused one runs again.
    const auto soc1 = fichiers::SommesArbre(Societe(1));
    s = LanceLot();
    EXPECT_EQ(s.statut, cli::sortie::Echec);
    EXPECT_NE(s.sortie.find("    3  Soc1                    déjà faite"), std::string::npos) << s.sortie;
    EXPECT_NE(s.sortie.find("    4  Soc2                    déjà faite"), std::string::npos) << s.sortie;
    EXPECT_NE(s.sortie.find("    6  Soc3                    refusée"), std::string::npos) << s.sortie;
    EXPECT_EQ(fichiers::SommesArbre(Societe(1)), soc1);

    // With the third line mended, the day ends: 3, the worst of 3 and the ones already done.
    std::string liste = LitTout(racine / "jour.csv");
    liste.replace(liste.find(racine / "ex3/TolWin,"), (racine / "ex3/TolWin,").size(), racine / "ex3/TolWin/Soc01,");
    test::EcritTexte(racine / "jour.csv", liste);
    s = LanceLot();
    EXPECT_EQ(s.statut, cli::sortie::AvecErreurs) << s.sortie << s.erreurs;
    EXPECT_TRUE(fichiers::EstFichier(Societe(3) + "/Gorve.mdb"));
    SansDossiersDeTravail();
}

TEST_F(Lot, AStopRequestEndsEveryWorkerAndPlacesNothingHalfWay) {
    std::string liste = "origine,destination,dossier-origine,donnees,dossier\n";
    for (int i = 1; i <= 6; ++i)
        liste += "windows,kso," + racine / ("ex" + std::to_string((i - 1) % 3 + 1) + "/TolWin/Soc01") + "," +
                 racine / ("ex" + std::to_string((i - 1) % 3 + 1) + "/DonneesKso") + ",Stop" + std::to_string(i) + "\n";
    test::EcritTexte(racine / "jour.csv", liste);
    pid_t lot = Demarre({"lot", racine / "jour.csv", "--parallele", "2", "--appli", racine / "appli", "--rapport",
                         racine / "jour.json"},
                        racine / "lot");
    ASSERT_GT(lot, 0);
    // Once its workers have their program folders and the first runs their work folders.
    bool pret = false;
    for (int i = 0; i < 40000 && !pret; ++i) {
        for (const auto& lt : fichiers::Liste(racine / "appli", "Lt*", true))
            if (fichiers::EstDossier(racine / "appli/" + lt + "/P1/Kso")) pret = true;
        if (!pret) std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    ::kill(lot, SIGTERM);
    auto s = Attend(lot, racine / "lot");
    ASSERT_TRUE(pret) << "the workers never started";
    EXPECT_EQ(s.statut, cli::sortie::Echec) << s.sortie << s.erreurs;
    EXPECT_NE(s.erreurs.find("arrêt demandé"), std::string::npos) << s.erreurs;
    auto resume = cli::LitJson(LitTout(racine / "jour.json"));
    ASSERT_TRUE(resume.has_value());
    EXPECT_TRUE(resume->Membre("interrompu")->booleen);
    int arretees = 0;
    for (const auto& c : resume->Membre("conversions")->elements) {
        const std::string r = c.Texte("resultat");
        const std::string societe = fichiers::Joint(c.Texte("donnees"), c.Texte("dossier"));
        SCOPED_TRACE(societe + " " + r);
        // Either placed whole before the stop, or not at all.
        if (r == "placée" || r == "placée, à vérifier") {
            EXPECT_TRUE(fichiers::EstFichier(societe + "/Gorve.mdb"));
        } else {
            EXPECT_TRUE(r == "interrompue" || r == "non commencée");
            EXPECT_FALSE(fichiers::Existe(societe));
            ++arretees;
        }
    }
    EXPECT_GT(arretees, 0);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(fichiers::Liste(racine / ("ex" + std::to_string(i) + "/DonneesKso"), ".ConvTol-*", true).empty());
    SansDossiersDeTravail();
}

TEST(LotUsage, ListsAndOptionsThatCannotBeUsedRunNothing) {
    test::DossierTemp racine;
    test::EcritTexte(racine / "bon.csv", "origine,destination,dossier-origine,donnees,dossier\nwindows,kso,/a,/d,N\n");
    test::EcritTexte(racine / "faux.csv", "origine,destination,dossier-origine,donnees,dossier\nwindows,kso,/a,/d\n");
    struct Cas {
        std::vector<std::string> args;
        const char* attendu;
    } cas[] = {
        {{}, "la liste des conversions est obligatoire"},
        {{racine / "absente.csv"}, "n'existe pas"},
        {{racine / "faux.csv"}, "ligne 2 : 4 champs pour 5 colonnes ; rien n'a été converti"},
        {{racine / "bon.csv", "--parallele", "0"}, "--parallele attend"},
        {{racine / "bon.csv", "--parallele", "deux"}, "--parallele attend"},
        {{racine / "bon.csv", racine / "bon.csv"}, "option inconnue"},
        {{racine / "bon.csv", "--vite"}, "option inconnue"},
        {{racine / "bon.csv", "--rapport-html", racine / "absent/jour.html"}, "ne pourra pas être écrit"},
    };
    for (const auto& c : cas) {
        std::ostringstream sortie, erreurs;
        EXPECT_EQ(cli::Lot(c.args, sortie, erreurs), cli::sortie::Usage) << c.attendu;
        EXPECT_NE(erreurs.str().find(c.attendu), std::string::npos) << erreurs.str();
        EXPECT_TRUE(sortie.str().empty());
    }
    std::ostringstream sortie, erreurs;
    EXPECT_EQ(cli::Lot({"--help"}, sortie, erreurs), cli::sortie::Succes);
    EXPECT_EQ(sortie.str().rfind("Usage : convtol lot", 0), 0u);
}

TEST(LotStatut, TheWorstInTheOrderOfSeverity) {
    using namespace cli::sortie;
    const int ordre[] = {Succes, AvecErreurs, Echec, Usage};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(cli::PireStatut(ordre[i], ordre[j]), ordre[std::max(i, j)]) << i << j;
}

}  // namespace
}  // namespace convtol
