// Profile files: reading and writing keys in memory and on disk, preservation of every other line,
// the ANSI code page, safe replacement, hostile content.
#include "platform/profil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace convtol::profil {
namespace {

namespace fs = std::filesystem;

// Covers the profile reader and writer at two levels. Profil works in memory: Depuis parses bytes,
// Lit, Sections and Cles query them, Ecrit edits them, and Octets returns the bytes to compare.
// The file functions LitCle, EcritCle, ClesSection and SectionsFichier repeat this on disk, where
// tests also look at folder contents, permissions, modification time and links. Expected values
// are mostly whole byte strings, so a disturbed comment, blank line or line end fails the test.
// Lis and Pose bypass the profile code, which keeps the disk checks independent of it.
std::string Lis(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Writes by length rather than up to a NUL, and truncates, so the file holds exactly the given
// bytes.
void Pose(const fs::path& p, std::string_view octets) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
}

// ---- Reading -------------------------------------------------------------------------------

TEST(ProfilLecture, CasDeLecture) {
    const std::string fichier =
        "; réglages\r\n"
        "orphelin=avant toute section\r\n"
        "[Logiciel]\r\n"
        "Origine=1\r\n"
        "  Destination  =  2  \r\n"
        "; Commentee=9\r\n"
        "SansEgal\r\n"
        "Vide=\r\n"
        "Guillemets=\"  a b \"\r\n"
        "Apostrophes='x'\r\n"
        "Inegal=\"x'\r\n"
        "Egal=a=b\r\n"
        "[ chemin ]\r\n"
        "Origine=C:\\QEZ\\Devis\\\r\n"
        "[Logiciel]\r\n"
        "Origine=doublon\r\n"
        "Tardive=dans le doublon\r\n";
    Profil p = Profil::Depuis(fichier);
    struct Cas {
        const char* section;
        const char* cle;
        // An optional separates a key that is present but empty, as with Vide giving "", from one
        // that is absent and gives nullopt.
        std::optional<std::string> attendu;
    };
    const Cas cas[] = {
        {"Logiciel", "Origine", "1"},
        {"LOGICIEL", "origine", "1"},                 // case ignored
        {" Logiciel ", " Origine ", "1"},             // blanks around names ignored
        {"Logiciel", "Destination", "2"},             // value trimmed
        {"Logiciel", "; Commentee", std::nullopt},    // comment
        {"Logiciel", "Commentee", std::nullopt},
        {"Logiciel", "SansEgal", std::nullopt},
        {"Logiciel", "Vide", ""},
        {"Logiciel", "Guillemets", "  a b "},         // quotes taken off, inner blanks kept
        {"Logiciel", "Apostrophes", "x"},
        {"Logiciel", "Inegal", "\"x'"},               // unmatched quotes stay
        {"Logiciel", "Egal", "a=b"},                  // split at the first "="
        {"Logiciel", "Tardive", "dans le doublon"},   // a duplicate section is searched too
        {"Chemin", "Origine", "C:\\QEZ\\Devis\\"},
        {"Chemin", "Destination", std::nullopt},
        {"Absente", "Origine", std::nullopt},
        {"", "orphelin", std::nullopt},               // lines before any section belong to none
    };
    for (const auto& c : cas)
        EXPECT_EQ(p.Lit(c.section, c.cle), c.attendu) << c.section << "/" << c.cle;
    // The two [Logiciel] blocks are reported once, and "[ chemin ]" comes back trimmed but in the
    // file's own case.
    EXPECT_EQ(p.Sections(), (std::vector<std::string>{"Logiciel", "chemin"}));
    // Keys of both [Logiciel] blocks are merged in file order. Origine appears once although the
    // second block repeats it, and the comment line and SansEgal, which has no "=", are left out.
    EXPECT_EQ(p.Cles("logiciel"), (std::vector<std::string>{"Origine", "Destination", "Vide", "Guillemets",
                                                            "Apostrophes", "Inegal", "Egal", "Tardive"}));
    EXPECT_TRUE(p.Cles("Absente").empty());
}

TEST(ProfilLecture, OctetsAnsiEnUtf8) {
    // The file side is Windows-1252, where byte E9 is é and 80 is €, while names and values pass
    // through the interface as UTF-8. Comparing names therefore needs a conversion first.
    Profil p = Profil::Depuis("[Soci\xe9t\xe9]\nNom=Caf\xe9 \x80\n");
    EXPECT_EQ(p.Lit("Société", "Nom"), "Café €");
    EXPECT_EQ(p.Lit("SOCIÉTÉ", "nom"), "Café €");  // accented letters compared without case
}

TEST(ProfilLecture, ContenuHostileSansPlantage) {
    std::string enorme(1 << 20, 'x');
    // The explicit length of 10 keeps the NUL inside the value; built from the pointer alone, the
    // string would stop at "k=a".
    std::string nul("[A]\nk=a\0b\n", 10);
    const std::string cas[] = {
        "", "[", "]", "[[[[", "[A", "[A]", "=", "==\n=", "[A]\n=v", "\r\r\r", "\n\n\n",
        "[A]\nk=v",  // no line end at the end
        "[A]\rk=v\r", nul, "[" + enorme, "[A]\nk=" + enorme, enorme + "=v",
        std::string("\0\0[\0]\0=\0", 9),
    };
    for (const auto& octets : cas) {
        Profil p = Profil::Depuis(octets);
        // Parsing must lose nothing: before any edit, the bytes come back identical even when they
        // form no valid section or key.
        EXPECT_EQ(p.Octets(), octets);
        (void)p.Lit("A", "k");
        (void)p.Sections();
        (void)p.Cles("A");
        // Whatever the content, writing must still succeed and be readable, whether k already
        // exists, only [A] exists, or the section has to be added.
        EXPECT_TRUE(p.Ecrit("A", "k", "w"));
        EXPECT_EQ(p.Lit("A", "k"), "w");
    }
    EXPECT_EQ(Profil::Depuis("[A]\nk=v").Lit("A", "k"), "v");
    EXPECT_EQ(Profil::Depuis("[A]\nk=" + enorme).Lit("A", "k")->size(), enorme.size());
    EXPECT_EQ(Profil::Depuis("[A\nk=v").Lit("A", "k"), std::nullopt);  // "[" without "]" is no section
    // A NUL is kept when it is read from a file, although Ecrit refuses one in a new value.
    EXPECT_EQ(Profil::Depuis(nul).Lit("A", "k"), std::string("a\0b", 3));
}

// ---- Writing -------------------------------------------------------------------------------

TEST(ProfilEcriture, ModifieSeulementLaLigneDeLaCle) {
    const std::string avant =
        "; en-tête\r\n"
        "\r\n"
        "[Logiciel]\r\n"
        "  Origine = 1 ; ancien\r\n"
        "Destination=2\r\n"
        "\r\n"
        "; fin\n"  // a lone LF kept as it is
        "[Chemin]\r\n"
        "Origine=C:\\A\\";  // no line end at the end
    Profil p = Profil::Depuis(avant);
    ASSERT_TRUE(p.Ecrit("LOGICIEL", "origine", "0"));
    // The indent and the blank before "=" survive, and what follows "=" is replaced as a whole: "
    // 1 ; ancien" becomes "0". A semicolon after a value is thus part of the value and not a
    // comment.
    EXPECT_EQ(p.Octets(),
              "; en-tête\r\n"
              "\r\n"
              "[Logiciel]\r\n"
              "  Origine =0\r\n"
              "Destination=2\r\n"
              "\r\n"
              "; fin\n"
              "[Chemin]\r\n"
              "Origine=C:\\A\\");
    ASSERT_TRUE(p.Ecrit("Chemin", "Origine", "D:\\B\\"));
    // The last line had no line end, and replacing its value must not add one.
    EXPECT_TRUE(p.Octets().ends_with("[Chemin]\r\nOrigine=D:\\B\\"));
}

TEST(ProfilEcriture, CleEnDoubleSeulLaPremiereChange) {
    // Found by the fuzz target: a header followed by text, a key twice with a blank line between.
    Profil p = Profil::Depuis("[FM]x [FM]\nJournal=\n\nJournal=\n;DO c\n");
    ASSERT_TRUE(p.Ecrit("FM", "Journal", "  x "));
    // The value starts and ends with blanks, which reading would trim, so it is written inside
    // quotes. The header with trailing text still opens section FM, and the second Journal keeps
    // its empty value.
    EXPECT_EQ(p.Octets(), "[FM]x [FM]\nJournal=\"  x \"\n\nJournal=\n;DO c\n");
    EXPECT_EQ(p.Lit("FM", "Journal"), "  x ");
}

TEST(ProfilEcriture, AjouteCleEtSection) {
    Profil p = Profil::Depuis(
        "[Logiciel]\r\n"
        "Origine=1\r\n"
        "; commentaire de la section\r\n"
        "\r\n"
        "[Chemin]\r\n"
        "Origine=C:\\A\\");
    ASSERT_TRUE(p.Ecrit("Logiciel", "Destination", "2"));  // after the section's last non-blank line
    ASSERT_TRUE(p.Ecrit("Chemin", "Destination", "D:\\"));  // the last line receives a line end
    ASSERT_TRUE(p.Ecrit("Réglages", "Pause", "0.5"));      // a new section at the end
    // Destination lands below the section's comment but above the blank line, so the gap before
    // [Chemin] is kept. The new section is preceded by an empty line, and its é is stored as the
    // single byte E9.
    EXPECT_EQ(p.Octets(),
              "[Logiciel]\r\n"
              "Origine=1\r\n"
              "; commentaire de la section\r\n"
              "Destination=2\r\n"
              "\r\n"
              "[Chemin]\r\n"
              "Origine=C:\\A\\\r\n"
              "Destination=D:\\\r\n"
              "\r\n"
              "[R\xe9glages]\r\n"
              "Pause=0.5\r\n");

    Profil lf = Profil::Depuis("[A]\nx=1\n");  // a file with LF line ends gets LF lines
    ASSERT_TRUE(lf.Ecrit("B", "y", "2"));
    EXPECT_EQ(lf.Octets(), "[A]\nx=1\n\n[B]\ny=2\n");

    // With no existing line ends to follow, an empty profile uses CRLF and puts no blank line
    // before its first section.
    Profil neuf;
    ASSERT_TRUE(neuf.Ecrit("FM", "Journal", "OD"));
    EXPECT_EQ(neuf.Octets(), "[FM]\r\nJournal=OD\r\n");
}

TEST(ProfilEcriture, ValeursRelues) {
    const std::string valeurs[] = {
        "", " ", "  C:\\Mes Documents\\  ", "\"", "\"\"", "'x'", "\"x\"", "a=b", "; pas un commentaire",
        "[pas une section]", "\ttab\t", "Société €", "x\"",
    };
    // Each value takes both writing paths, replacing k and adding neuve. The result is parsed
    // again from its bytes, so a value that is right only in memory would fail. Blanks at the
    // edges and values already in quotes are the delicate ones: "x" with its quotes must not come
    // back as a bare x.
    for (const auto& v : valeurs) {
        Profil p = Profil::Depuis("[S]\r\nk=ancienne\r\n");
        ASSERT_TRUE(p.Ecrit("S", "k", v)) << v;
        EXPECT_EQ(Profil::Depuis(p.Octets()).Lit("S", "k"), v) << v;
        ASSERT_TRUE(p.Ecrit("S", "neuve", v)) << v;
        EXPECT_EQ(Profil::Depuis(p.Octets()).Lit("S", "neuve"), v) << v;
    }
    // Outside the code page: written as "?", as the ANSI profile service does.
    Profil p;
    ASSERT_TRUE(p.Ecrit("S", "k", "α"));
    EXPECT_EQ(p.Lit("S", "k"), "?");
}

TEST(ProfilEcriture, RefuseCeQuiNeSeRelitPas) {
    struct Cas {
        const char* section;
        const char* cle;
        std::string valeur;
    };
    // Each case would read back as something else: "a]b" would close the header early, "a=b" would
    // split at its first "=", "[k" would look like a section and ";k" like a comment, and a line
    // break would start a new line. Blank names count as empty.
    const Cas cas[] = {
        {"", "k", "v"},     {"  ", "k", "v"},  {"a]b", "k", "v"},  {"a\nb", "k", "v"},
        {"S", "", "v"},     {"S", " ", "v"},   {"S", "a=b", "v"},  {"S", "[k", "v"},
        {"S", ";k", "v"},   {"S", "k\nx", "v"}, {"S", "k", "a\r\nb"}, {"S", "k", "a\nb"},
        {"S", "k", std::string("a\0b", 3)},
    };
    for (const auto& c : cas) {
        Profil p = Profil::Depuis("[S]\nk=1\n");
        EXPECT_FALSE(p.Ecrit(c.section, c.cle, c.valeur)) << c.section << "/" << c.cle;
        // A refusal must come before any edit, so the bytes are unchanged.
        EXPECT_EQ(p.Octets(), "[S]\nk=1\n");
    }
}

// ---- Files ---------------------------------------------------------------------------------

class ProfilFichier : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep concurrent runs apart; the folder is emptied first in
        // case an earlier run with the same id left files there.
        dossier = fs::temp_directory_path() /
                  ("convtol_profil_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dossier);
        fs::create_directories(dossier);
    }
    void TearDown() override {
        std::error_code ec;
        // Rights are restored before removal, because a test interrupted while the folder was
        // read-only would leave entries that cannot be deleted. The error_code forms keep cleanup
        // from throwing.
        fs::permissions(dossier, fs::perms::owner_all, ec);
        fs::remove_all(dossier, ec);
    }
    std::string Chemin(const std::string& nom) const { return (dossier / nom).string(); }
    std::vector<std::string> Entrees() const {
        std::vector<std::string> v;
        for (const auto& e : fs::directory_iterator(dossier)) v.push_back(e.path().filename().string());
        // Directory iteration has no specified order, so names are sorted before being compared.
        std::sort(v.begin(), v.end());
        return v;
    }
    fs::path dossier;
};

TEST_F(ProfilFichier, FichierAbsentLuVideEtCreeAEcriture) {
    const std::string f = Chemin("ConvTol.Ini");
    // A missing file reads as a missing key: the default is returned, or "" when none is given,
    // and reading creates nothing.
    EXPECT_EQ(LitCle(f, "Logiciel", "Origine"), "");
    EXPECT_EQ(LitCle(f, "Logiciel", "Origine", "0"), "0");
    EXPECT_TRUE(SectionsFichier(f).empty());
    ASSERT_TRUE(EcritCle(f, "Logiciel", "Origine", "1"));
    ASSERT_TRUE(EcritCle(f, "Chemin", "Origine", "C:\\Société\\"));
    EXPECT_EQ(Lis(f), "[Logiciel]\r\nOrigine=1\r\n\r\n[Chemin]\r\nOrigine=C:\\Soci\xe9t\xe9\\\r\n");
    EXPECT_EQ(LitCle(f, "chemin", "ORIGINE"), "C:\\Société\\");
    EXPECT_EQ(ClesSection(f, "Logiciel"), std::vector<std::string>{"Origine"});
    EXPECT_EQ(Entrees(), std::vector<std::string>{"ConvTol.Ini"});  // no temporary file left behind
}

TEST_F(ProfilFichier, NomSansCasseEtSeparateurs) {
    Pose(dossier / "convtol.ini", "[Logiciel]\r\nOrigine=2\r\n");
    // Joined as text because on POSIX a backslash inside a path is an ordinary character; LitCle
    // itself has to treat it as a separator and find convtol.ini despite the capitals.
    std::string windows = dossier.string() + "\\CONVTOL.INI";
    EXPECT_EQ(LitCle(windows, "Logiciel", "Origine"), "2");
    ASSERT_TRUE(EcritCle(Chemin("ConvTol.Ini"), "Logiciel", "Origine", "0"));
    EXPECT_EQ(Entrees(), std::vector<std::string>{"convtol.ini"});  // the existing file, not a second one
    EXPECT_EQ(Lis(dossier / "convtol.ini"), "[Logiciel]\r\nOrigine=0\r\n");
}

TEST_F(ProfilFichier, LongueurLue) {
    const std::string f = Chemin("a.ini");
    ASSERT_TRUE(EcritCle(f, "S", "k", std::string(600, 'x') + "é"));
    // The value has 601 characters but 602 bytes. size() counts bytes, which matches a limit in
    // characters as long as the cut falls among the 600 one-byte x's.
    EXPECT_EQ(LitCle(f, "S", "k").size(), TailleLectureDefaut);
    EXPECT_EQ(LitCle(f, "S", "k", "", 3), "xxx");
    EXPECT_EQ(LitCle(f, "S", "k", "", 601), std::string(600, 'x') + "é");  // counted in characters
    // The default is cut to the requested length too: two characters, "dé", which is three bytes.
    EXPECT_EQ(LitCle(f, "S", "absente", "défaut", 2), "dé");
}

TEST_F(ProfilFichier, EcritureSansChangementNeTouchePasLeFichier) {
    const std::string f = Chemin("a.ini");
    Pose(f, "[S]\nk=v\n");
    // Moved back an hour so that a rewrite would show whatever the resolution of file times. The
    // time is then read back, since the file system may round what was set.
    fs::last_write_time(f, fs::file_time_type::clock::now() - std::chrono::hours(1));
    auto avant = fs::last_write_time(f);
    ASSERT_TRUE(EcritCle(f, "S", "k", "v"));
    EXPECT_EQ(fs::last_write_time(f), avant);
}

TEST_F(ProfilFichier, DroitsConserves) {
    const std::string f = Chemin("a.ini");
    Pose(f, "[S]\nk=v\n");
    fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(EcritCle(f, "S", "k", "w"));
    // Under a common umask of 022 a newly created file would be 0644, so finding 0640 shows that
    // the old file's rights were carried over.
    EXPECT_EQ(fs::status(f).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(ProfilFichier, EchecsDEcritureSansDegat) {
    // A missing folder.
    EXPECT_FALSE(EcritCle(Chemin("absent/a.ini"), "S", "k", "v"));
    // A folder where the file should be: left alone.
    fs::create_directories(dossier / "b.ini");
    EXPECT_FALSE(EcritCle(Chemin("b.ini"), "S", "k", "v"));
    EXPECT_EQ(LitCle(Chemin("b.ini"), "S", "k", "d"), "d");
    // A folder that cannot be written: the old file stays whole and no temporary remains.
    const std::string f = Chemin("c.ini");
    Pose(f, "[S]\nk=v\n");
    // Root ignores permission bits, so the refusal can only be observed as an ordinary user.
    if (::geteuid() != 0) {
        // The file itself stays writable, so an in-place overwrite would succeed. The expected
        // failure shows that EcritCle needs to create an entry in the folder.
        fs::permissions(dossier, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(EcritCle(f, "S", "k", "w"));
        fs::permissions(dossier, fs::perms::owner_all);
        EXPECT_EQ(Lis(f), "[S]\nk=v\n");
    }
    // Also shows that the failed write to absent/a.ini did not create the missing folder.
    EXPECT_EQ(Entrees(), (std::vector<std::string>{"b.ini", "c.ini"}));
}

TEST_F(ProfilFichier, LienSymboliqueSuivi) {
    const std::string cible = Chemin("vrai.ini");
    Pose(cible, "[S]\nk=v\n");
    fs::create_symlink(cible, dossier / "lien.ini");
    ASSERT_TRUE(EcritCle(Chemin("lien.ini"), "S", "k", "w"));
    // Replacing the link's own path would turn it into a regular file and leave vrai.ini with the
    // old value, so both the link and its target are checked.
    EXPECT_TRUE(fs::is_symlink(dossier / "lien.ini"));
    EXPECT_EQ(Lis(cible), "[S]\nk=w\n");
}

}  // namespace
}  // namespace convtol::profil
