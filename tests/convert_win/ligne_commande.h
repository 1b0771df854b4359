// Test fixture for the end-to-end runs through the batch command line: a temporary folder with a
// private program folder (the built templates copied, so that the work folders are the test's
// own), the sample companies written by `convtol exemple`, and `convtol convertir` run on them with
// its JSON report read back per catalogue row.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>

#include "cli/programme_test.h"
#include "platform/fichiers.h"

namespace convtol::test {

// One catalogue row of the run's report.
struct LigneRapport {
    long existants = 0;
    long convertis = 0;
    std::string image;
    long rejets = 0;   // records named in the reject list ("rejets_total")
    long ecartes = 0;  // records a rule left out
};

// What a test expects of one row of the grid: records found, records processed, picture, a text
// its messages must hold (none when the row reports nothing), and the records a rule left out.
struct LigneAttendue {
    long existants, convertis;
    const char* image;
    const char* message = nullptr;
    long ecartes = 0;
};
inline constexpr int NbLignes = 29;

class LigneCommandeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program folder's path must hold only short names (8 characters at most per folder),
        // as the editions' platform requires.
        racine = fichiers::CreeDossierTemporaire(std::filesystem::temp_directory_path().string(), "cv");
        appli = fichiers::Joint(racine, "appli");
        test::CopieModeles(appli);
        // The external DOS converter, where the DOS stage starts it.
        const std::string convertisseur = fichiers::Joint(CONVTOL_APPLI_DIR, "convert.ex");
        fichiers::CopieFichier(convertisseur, fichiers::Joint(appli, "convert.ex"));
        std::filesystem::permissions(fichiers::Joint(appli, "convert.ex"), std::filesystem::status(convertisseur).permissions());
        exemples = fichiers::Joint(racine, "exemples");
        ASSERT_EQ(Lance(std::string("exemple '") + exemples + "'"), 0) << Sortie();
    }
    void TearDown() override { fichiers::SupprimeArbre(racine); }

    // Runs the executable with these arguments; its exit status (-1 when it did not exit).
    int Lance(const std::string& arguments) {
        const std::string commande = std::string("'") + CONVTOL_EXE + "' " + arguments + " >'" +
                                     fichiers::Joint(racine, "sortie.txt") + "' 2>&1";
        const int r = std::system(commande.c_str());
        return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
    }
    std::string Sortie() const { return LitFichier(fichiers::Joint(racine, "sortie.txt")); }

    // One conversion run; its exit status. The report is then in `rapport`, by row.
    int Convertit(const char* origine, const char* destination, const std::string& dossierOrigine,
                  const std::string& donnees, const std::string& dossier) {
        const std::string fichier = fichiers::Joint(racine, "rapport.json");
        const int r = Lance(std::string("convertir --origine ") + origine + " --destination " + destination +
                            " --dossier-origine '" + dossierOrigine + "' --donnees '" + donnees + "' --dossier '" +
                            dossier + "' --appli '" + appli + "' --rapport '" + fichier + "'");
        rapport.clear();
        messagesLignes.clear();
        rejetsLignes.clear();
        const std::string json = LitFichier(fichier);
        static const std::regex ligne(
            R"re("ligne": (\d+), "libelle": "[^"]*", "existants": (\d+), "convertis": (\d+), "image": (null|"([A-Z]+)"), "messages": (\[\]|\[[^\]]*\]))re");
        for (auto it = std::sregex_iterator(json.begin(), json.end(), ligne); it != std::sregex_iterator(); ++it) {
            const auto& m = *it;
            rapport[std::stoi(m[1])] = {std::stol(m[2]), std::stol(m[3]), m[5]};
            if (m[6] != "[]") messagesLignes[std::stoi(m[1])] = m[6];
        }
        // The rejects and the records left out by rule, read by position: the rows' lists span lines.
        for (auto p = json.find("{\"ligne\": "); p != std::string::npos; p = json.find("{\"ligne\": ", p + 1)) {
            const int n = std::stoi(json.substr(p + 10));
            const auto t = json.find("\"rejets_total\": ", p), d = json.find("\"rejets\": ", t),
                       e = json.find(", \"ecartes\": ", d);
            if (t == std::string::npos || d == std::string::npos || e == std::string::npos) break;
            rapport[n].rejets = std::stol(json.substr(t + 16));
            rapport[n].ecartes = std::stol(json.substr(e + 13));
            if (rapport[n].rejets > 0) rejetsLignes[n] = json.substr(d + 10, e - d - 10);
        }
        return r;
    }

    // The report's rows against the expected grid, row by row; a row carries a message only where
    // the grid names one.
    void VerifieGrille(const LigneAttendue (&grille)[NbLignes]) {
        for (int ligne = 1; ligne <= NbLignes; ++ligne) {
            SCOPED_TRACE(ligne);
            const auto& a = grille[ligne - 1];
            ASSERT_EQ(rapport.count(ligne), 1u) << Sortie();
            EXPECT_EQ(rapport[ligne].existants, a.existants);
            EXPECT_EQ(rapport[ligne].convertis, a.convertis);
            EXPECT_EQ(rapport[ligne].image, a.image);
            EXPECT_EQ(rapport[ligne].ecartes, a.ecartes);
            if (a.message)
                EXPECT_NE(messagesLignes[ligne].find(a.message), std::string::npos) << messagesLignes[ligne];
            else
                EXPECT_EQ(messagesLignes.count(ligne), 0u) << messagesLignes[ligne];
        }
    }

    static std::string LitFichier(const std::string& chemin) {
        std::ifstream in(fichiers::Natif(chemin), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::string racine, appli, exemples;
    std::map<int, LigneRapport> rapport;
    std::map<int, std::string> messagesLignes;
    std::map<int, std::string> rejetsLignes;  // the row's rejects as the report lists them
};

}  // namespace convtol::test
