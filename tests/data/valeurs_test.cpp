// Family codes, their level, path splitting and the "Vantor.INI" key.
#include "data/valeurs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "contexte/appli.h"
#include "platform/profil.h"

namespace convtol::data {
namespace {

namespace fs = std::filesystem;

// These tests cover the text helpers of the data layer. CodeFamille turns a raw code into slices
// that each end in a point, and NiveauFamille gets the level by counting those points, so the two
// must agree on the format. DecoupeChemin splits a path into folder, name and extension. The last
// group writes keys to a real "Vantor.INI" and checks which folder is chosen: one set in code,
// else the one in the settings, else the program's own.
TEST(CodeFamille, TranchesDeTrois) {
    struct Cas {
        const char* code;
        const char* attendu;
    };
    // The order is: remove every "-", cut into threes up to twelve characters, trim, then add the
    // points. "ABCD EF" is cut into "ABC", "D E" and "F". Trimming comes after the cut, so spaces
    // still count towards a slice's three characters. A code with nothing left still gives one
    // point.
    const Cas cas[] = {
        {"", "."},
        {"A", "A."},
        {"ABC", "ABC."},
        {"ABC-DEF", "ABC.DEF."},
        {"ABCD", "ABC.D."},
        {"ABCDEFGHI", "ABC.DEF.GHI."},
        {"ABCDEFGHIJ", "ABC.DEF.GHI.J."},
        {"ABCDEFGHIJKLM", "ABC.DEF.GHI.JKL."},   // 13 characters: the 13th is dropped
        {"A-B-C-D", "ABC.D."},                    // every "-" goes before the cut
        {"---", "."},
        {" AB", " AB."},                          // first slice: trimmed on the right only
        {"AB DE FG", "AB.DE.FG."},                // the others on both sides
        {"A B", "A B."},                          // a space inside a slice stays
        {"A B C D", "A B.C.D."},                  // "A B", " C ", "D"
        {"ABCD EF", "ABC.D E.F."},
        {"ÉTÉ-ÇA", "ÉTÉ.ÇA."},                    // counted in characters, not bytes
    };
    for (const auto& c : cas) EXPECT_EQ(CodeFamille(c.code), c.attendu) << '"' << c.code << '"';
}

TEST(NiveauFamille, NombreDePoints) {
    EXPECT_EQ(NiveauFamille("ABC.DEF."), 2);
    EXPECT_EQ(NiveauFamille(""), 0);
    // A lone point, which CodeFamille gives for "---", therefore counts as level 1.
    EXPECT_EQ(NiveauFamille("."), 1);
    // Twelve characters fill four slices, the deepest level CodeFamille can produce.
    EXPECT_EQ(NiveauFamille(CodeFamille("ABCDEFGHIJKL")), 4);
    // The count stops at 255 instead of wrapping round, which would give 44.
    EXPECT_EQ(NiveauFamille(std::string(300, '.')), 255);
}

TEST(DecoupeChemin, Exemples) {
    struct Cas {
        const char* chemin;
        const char* dossier;
        const char* nom;
        const char* extension;
    };
    // The last "/" or "\" ends the folder and stays with it. The extension starts after the last
    // "." of what remains, and that point belongs to neither part.
    const Cas cas[] = {
        {"C:\\Data\\Soc1.mdb", "C:\\Data\\", "Soc1", "mdb"},
        {"C:\\Data\\Soc1", "C:\\Data\\", "Soc1", ""},
        {"a.b.c", "", "a.b", "c"},
        {"C:\\Data\\", "C:\\Data\\", "", ""},
        {"", "", "", ""},
        {"/srv/data/Vantor.mdb", "/srv/data/", "Vantor", "mdb"},
        {"C:\\Data/sous\\Fichier.tar.gz", "C:\\Data/sous\\", "Fichier.tar", "gz"},
        {"C:\\Dossier.ext\\Soc", "C:\\Dossier.ext\\", "Soc", ""},  // a "." in the folder is no extension
        {"Soc.", "", "Soc", ""},
        {"\\", "\\", "", ""},
        {"C:\\Société\\Données.mdb", "C:\\Société\\", "Données", "mdb"},
    };
    for (const auto& c : cas) {
        PartiesChemin p = DecoupeChemin(c.chemin);
        EXPECT_EQ(p.dossier, c.dossier) << c.chemin;
        EXPECT_EQ(p.nom, c.nom) << c.chemin;
        EXPECT_EQ(p.extension, c.extension) << c.chemin;
    }
    // Filled beforehand, so a part the call failed to write would show in the joined text.
    std::string d = "x", n = "y", e = "z";
    DecoupeChemin("C:\\Data\\Soc1.mdb", d, n, e);
    EXPECT_EQ(d + "|" + n + "|" + e, "C:\\Data\\|Soc1|mdb");
}

class IniVantor : public ::testing::Test {
protected:
    void SetUp() override {
        dossier = fs::temp_directory_path() / ("convtol_iniv_" + std::to_string(::getpid()));
        fs::remove_all(dossier);
        fs::create_directories(dossier / "appli");
        fs::create_directories(dossier / "ailleurs");
        // The program folder is shared by the whole process, so it is saved here and restored in
        // TearDown.
        ancienAppli = appli::Dossiers().CheminAppli;
        appli::DefinitCheminAppli((dossier / "appli").string());
    }
    void TearDown() override {
        // Drops a folder set in code, which would otherwise win over the default in the next test.
        DefinitDossierIniVantor("");
        appli::DefinitCheminAppli(ancienAppli);
        fs::remove_all(dossier);
    }
    // Reads the raw bytes, so the CR LF line ends can be compared exactly.
    static std::string Lis(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }
    fs::path dossier;
    std::string ancienAppli;
};

TEST_F(IniVantor, DansLeDossierDuProgrammeParDefaut) {
    EXPECT_EQ(DossierIniVantor(), appli::Dossiers().CheminAppli);
    ASSERT_TRUE(EcritIniVantor("FM", "Journal", Valeur("OD")));
    EXPECT_EQ(Lis(dossier / "appli" / "Vantor.INI"), "[FM]\r\nJournal=OD\r\n");
    ASSERT_TRUE(EcritIniVantor("FM", "Journal", Valeur::Null()));  // Null is written as ""
    // The existing line is rewritten in place; no second Journal line appears.
    EXPECT_EQ(Lis(dossier / "appli" / "Vantor.INI"), "[FM]\r\nJournal=\r\n");
    ASSERT_TRUE(EcritIniVantor("FM", "Niveau", Valeur(3)));
    EXPECT_EQ(profil::LitCle((dossier / "appli" / "Vantor.INI").string(), "FM", "Niveau"), "3");
}

TEST_F(IniVantor, DossierDesReglagesPuisDuCode) {
    const std::string ailleurs = (dossier / "ailleurs").string();
    // The setting lives in ConvTol.Ini in the program folder and is picked up by the next call,
    // with no reload step.
    ASSERT_TRUE(profil::EcritCle((dossier / "appli" / "ConvTol.Ini").string(), "Reglages", "DossierIniVantor",
                                 ailleurs));
    // The missing closing "/" is added to the folder.
    EXPECT_EQ(DossierIniVantor(), ailleurs + "/");
    ASSERT_TRUE(EcritIniVantor("FM", "Journal", Valeur("VT")));
    // Read back with different case in the file, section and key names: all three must still
    // match.
    EXPECT_EQ(profil::LitCle(ailleurs + "/vantor.ini", "fm", "JOURNAL"), "VT");

    DefinitDossierIniVantor((dossier / "appli").string() + "/");
    ASSERT_TRUE(EcritIniVantor("FM", "Journal", Valeur("AC")));
    EXPECT_EQ(profil::LitCle((dossier / "appli" / "Vantor.INI").string(), "FM", "Journal"), "AC");
    // The earlier file keeps VT, which shows that the folder set in code took over from the
    // setting.
    EXPECT_EQ(profil::LitCle(ailleurs + "/Vantor.INI", "FM", "Journal"), "VT");
}

TEST_F(IniVantor, DossierAbsentSansPlantage) {
    // This folder is not created beforehand; the write must report false rather than throw.
    DefinitDossierIniVantor((dossier / "absent").string());
    EXPECT_FALSE(EcritIniVantor("FM", "Journal", Valeur("OD")));
}

}  // namespace
}  // namespace convtol::data
