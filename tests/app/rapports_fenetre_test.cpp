// The reports the window keeps in the program folder: their names from the run's start and the
// company's folder, a second run of the same second beside the first, and only the last runs kept,
// with nothing else of that folder touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/rapports_fenetre.h"
#include "cli/fichier_rapport.h"
#include "platform/fichiers.h"
#include "run/catalogue.h"
#include "run/rejets.h"

namespace convtol::appli {
namespace {

namespace fs = std::filesystem;

std::tm Debut(int minute, int seconde) {
    std::tm t{};
    t.tm_year = 127;
    t.tm_mon = 0;
    t.tm_mday = 3;
    t.tm_hour = 8;
    t.tm_min = minute;
    t.tm_sec = seconde;
    return t;
}

void Ecrit(const fs::path& p, const std::string& texte) { std::ofstream(p, std::ios::binary) << texte; }

TEST(NomRapports, LeDebutPuisLeDossierDeLaSocieteEnNomDeFichierSur) {
    struct Cas {
        std::string societe, attendu;
    } cas[] = {
        {"Essai", "2027-01-03 08-15-00 Essai"},
        {"  Dupont & Fils ", "2027-01-03 08-15-00 Dupont & Fils"},
        {"a/b\\c:d*e?f\"g<h>i|j", "2027-01-03 08-15-00 a_b_c_d_e_f_g_h_i_j"},
        {"Fin.", "2027-01-03 08-15-00 Fin"},
        {"", "2027-01-03 08-15-00 Société"},
        {"Société Générale", "2027-01-03 08-15-00 Société Générale"},
    };
    for (const auto& c : cas) EXPECT_EQ(NomRapports(Debut(15, 0), c.societe), c.attendu) << c.societe;
    // A very long folder name is cut by characters, never inside an accented letter.
    const std::string nom = NomRapports(Debut(15, 0), std::string(59, 'x') + "éé");
    EXPECT_EQ(nom, "2027-01-03 08-15-00 " + std::string(59, 'x') + "é");
}

class RapportsFenetreTest : public ::testing::Test {
protected:
    void SetUp() override {
        char modele[] = "/tmp/rfXXXXXX";
        ASSERT_NE(::mkdtemp(modele), nullptr);
        appli = modele;
        run::ConstruitCatalogue();
        run::Rejets::Vide();
    }
    void TearDown() override {
        run::Rejets::Vide();
        fs::remove_all(appli);
    }
    cli::DonneesRapport Donnees() {
        cli::DonneesRapport d = cli::RassembleRapport(cli::Montre{});
        d.issue = "terminée";
        return d;
    }
    fs::path appli;
};

TEST_F(RapportsFenetreTest, DeuxRunsDeLaMemeSecondeSontGardesTousLesDeux) {
    run::Rejets::Nomme(5, "Famille Article", "Nom=\"Sans code\"", "famille sans code");
    const auto premier = EcritRapportsRun(appli.string(), "2027-01-03 08-15-00 Essai", Donnees());
    const auto second = EcritRapportsRun(appli.string(), "2027-01-03 08-15-00 Essai", Donnees());
    EXPECT_EQ(premier.raison, "");
    EXPECT_EQ(second.raison, "");
    EXPECT_EQ(premier.html, (appli / "Rapports/2027-01-03 08-15-00 Essai.html").string());
    EXPECT_EQ(second.html, (appli / "Rapports/2027-01-03 08-15-00 Essai (2).html").string());
    EXPECT_EQ(second.json, (appli / "Rapports/2027-01-03 08-15-00 Essai (2).json").string());
    std::ifstream in(second.json);
    const std::string json((std::istreambuf_iterator<char>(in)), {});
    EXPECT_TRUE(cli::EstRapportJson(json));
    EXPECT_NE(json.find("famille sans code"), std::string::npos);
}

TEST_F(RapportsFenetreTest, SeulsLesDerniersRunsSontGardesEtRienDAutreNEstTouche) {
    const fs::path dossier = appli / "Rapports";
    fs::create_directories(dossier);
    // 21 older runs of ours (one with its JSON only), then files that are not ours: a name of the
    // form holding another text, a report of ours under another name, a folder of that form.
    for (int i = 0; i < 21; ++i) {
        const std::string racine = NomRapports(Debut(10, i), "Soc");
        Ecrit(dossier / (racine + ".json"), "{\n  \"origine\": \"x\"\n}\n");
        if (i != 3) Ecrit(dossier / (racine + ".html"), std::string("<!DOCTYPE html>\n<head>") + cli::MarqueHtml);
    }
    const fs::path etranger = dossier / "2027-01-03 08-00-00 Notes.html";
    Ecrit(etranger, "<!DOCTYPE html><p>mes notes</p>");
    const fs::path autreNom = dossier / "ancien.json";
    Ecrit(autreNom, "{\n  \"origine\": \"x\"\n}\n");
    fs::create_directories(dossier / "2027-01-03 07-00-00 Dossier.html");

    const auto r = EcritRapportsRun(appli.string(), NomRapports(Debut(30, 0), "Soc"), Donnees());
    ASSERT_EQ(r.raison, "");
    // 22 runs of ours: the two oldest go, both of their files; the new one stays.
    for (int i = 0; i < 21; ++i) {
        const std::string racine = NomRapports(Debut(10, i), "Soc");
        EXPECT_EQ(fs::exists(dossier / (racine + ".json")), i >= 2) << i;
        EXPECT_EQ(fs::exists(dossier / (racine + ".html")), i >= 2 && i != 3) << i;
    }
    EXPECT_TRUE(fs::exists(r.html));
    EXPECT_TRUE(fs::exists(r.json));
    EXPECT_TRUE(fs::exists(etranger));
    EXPECT_TRUE(fs::exists(autreNom));
    EXPECT_TRUE(fs::is_directory(dossier / "2027-01-03 07-00-00 Dossier.html"));
}

TEST_F(RapportsFenetreTest, UnDossierDesRapportsImpossibleEstDitSansRienEcrire) {
    // A file where the folder should be: nothing can be written, and the reason says so.
    Ecrit(appli / "Rapports", "occupé");
    const auto r = EcritRapportsRun(appli.string(), "2027-01-03 08-15-00 Essai", Donnees());
    EXPECT_NE(r.raison, "");
    EXPECT_EQ(r.html, "");
    EXPECT_EQ(r.json, "");
}

}  // namespace
}  // namespace convtol::appli
