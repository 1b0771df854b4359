// The settings file "ConvTol.Ini": first start, round trip, trimmed folders, bad indexes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "contexte/appli.h"
#include "app/reglages.h"

namespace convtol::appli {
namespace {

using namespace ::convtol::ui;

namespace fs = std::filesystem;

// Runs the settings reader and writer against a real "ConvTol.Ini" in a temporary folder made for
// each test. DefinitCheminAppli must point the program there before LitReglages, SauveReglages or
// LitIni is called. Reading goes through the menu, which fills the form the tests then inspect;
// saving takes the form itself.
class ReglagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps tests of this fixture apart; a folder left by an interrupted run
        // could have the same path, so it is emptied first.
        dossier = fs::temp_directory_path() /
                  ("convtol_reglages_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dossier);
        fs::create_directories(dossier);
        DefinitCheminAppli(dossier.string());
    }
    void TearDown() override { fs::remove_all(dossier); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next read. Binary mode keeps the line ends and bytes exactly as given.
    void Ecrit(const std::string& contenu) { std::ofstream(dossier / "ConvTol.Ini", std::ios::binary) << contenu; }
    std::string Lit() {
        std::ifstream in(dossier / "ConvTol.Ini", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dossier;
    Formulaire f;
    // Built on f, so it must stay declared after it.
    Menu menu{f};
};

TEST_F(ReglagesTest, PremierDemarrageSansFichier) {
    f.Saisie[2] = "07";
    LitReglages(menu);
    EXPECT_EQ(f.OrigineChoisie, 0);
    EXPECT_EQ(f.DestinationChoisie, 0);
    EXPECT_EQ(f.Saisie[0], "C:\\QEZ\\Devis\\");
    EXPECT_EQ(f.Saisie[1], "C:\\WINQEZ\\Tolbr5\\");
    // The third field has no stored value: what was typed before the read survives it.
    EXPECT_EQ(f.Saisie[2], "07");
    EXPECT_EQ(f.TexteOrig, "Dossier Tolbrane dos:");
    EXPECT_EQ(f.TexteNomSoc, "Numéro de dossier Tolbrane windows:");
    EXPECT_EQ(LitIni("Logiciel", "Origine"), "");
    EXPECT_FALSE(fs::exists(dossier / "ConvTol.Ini"));  // reading writes nothing
}

TEST_F(ReglagesTest, AllerRetour) {
    menu.DefinitPaire(1, 2);
    f.Saisie = {"/srv/Soc05", "D:\\Données\\Gorvelle", "NOUVELLE"};
    SauveReglages(f);
    const std::string disque = Lit();
    EXPECT_NE(disque.find("[Logiciel]"), std::string::npos);
    EXPECT_NE(disque.find("[Chemin]"), std::string::npos);
    // The literal is split because a hex escape takes every hex digit that follows, and the "e" of
    // "es" is one.
    EXPECT_NE(disque.find("D:\\Donn\xE9" "es\\Gorvelle"), std::string::npos);  // ANSI on disk

    // A fresh form and menu, so the values checked below can only come from the file.
    Formulaire g;
    Menu autre{g};
    LitReglages(autre);
    EXPECT_EQ(g.OrigineChoisie, 1);
    EXPECT_EQ(g.DestinationChoisie, 2);
    EXPECT_EQ(g.Saisie[0], "/srv/Soc05");
    EXPECT_EQ(g.Saisie[1], "D:\\Données\\Gorvelle");
    EXPECT_EQ(g.Saisie[2], "");  // not remembered
    EXPECT_EQ(g.NomOrigine, "Tolbrane Windows");
    EXPECT_EQ(g.NomDestination, "Gorvelle KSO");
    EXPECT_EQ(autre.Options().destinationActive, (std::array<bool, 3>{false, true, true}));
}

TEST_F(ReglagesTest, DossiersRognesEtDefautsDesEditionsChoisies) {
    Ecrit("[logiciel]\r\norigine= 2 \r\nDestination=2\r\n[Chemin]\r\nOrigine=  C:\\Vantor  \r\n");
    LitReglages(menu);
    EXPECT_EQ(f.OrigineChoisie, 2);
    EXPECT_EQ(f.Saisie[0], "C:\\Vantor");
    EXPECT_EQ(f.Saisie[1], "C:\\QEZTol\\GOrvelle\\");
    // No [Chemin] section now: the folder read before must give way to the default of edition 1.
    Ecrit("[Logiciel]\nOrigine=1\nDestination=1\n");
    LitReglages(menu);
    EXPECT_EQ(f.Saisie[0], "C:\\WinQez\\Tolbr5\\");
    EXPECT_EQ(f.Saisie[1], "C:\\QEZTol\\Vantor\\");
}

TEST_F(ReglagesTest, IndexEtPairesInvalidesDonnentLesDefauts) {
    // Some are out of range or not numbers; "2/0" and "1/0" have valid indexes but form a pair
    // that is not offered. One bad half resets both: "7/1" gives 0 and 0, not 0 and 1.
    const char* cas[][2] = {{"7", "1"}, {"-1", "2"}, {"2", "0"}, {"1", "0"}, {"x", "9"},
                            {"1e300", "2"}, {"0", "3"}, {"", ""}};
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c[0]) + "/" + c[1]);
        Ecrit(std::string("[Logiciel]\nOrigine=") + c[0] + "\nDestination=" + c[1] + "\n");
        LitReglages(menu);
        EXPECT_EQ(f.OrigineChoisie, 0);
        EXPECT_EQ(f.DestinationChoisie, 0);
        EXPECT_EQ(menu.Options().origine, (std::array<bool, 3>{true, false, false}));
        EXPECT_EQ(menu.Options().destination, (std::array<bool, 3>{true, false, false}));
        EXPECT_TRUE(PaireOfferte(f.OrigineChoisie, f.DestinationChoisie));
    }
    // A fractional index keeps its whole part.
    Ecrit("[Logiciel]\nOrigine=1.9\nDestination=2.5\n");
    LitReglages(menu);
    // Rounding would give 2 here.
    EXPECT_EQ(f.OrigineChoisie, 1);
    EXPECT_EQ(f.DestinationChoisie, 2);
}

TEST_F(ReglagesTest, LectureLimiteeA500Caracteres) {
    Ecrit("[Chemin]\nOrigine=" + std::string(800, 'a') + "\n");
    EXPECT_EQ(LitIni("Chemin", "Origine").size(), 500u);
}

}  // namespace
}  // namespace convtol::appli
