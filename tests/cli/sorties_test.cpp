// The executable's outputs as a script sees them: every `--json` output reads as JSON (or the
// status says it failed), usage errors give their reason, and the window without a display says
// in French how to convert without it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/programme_test.h"

namespace {

// statut stays -1 when the shell could not be started or did not exit normally, so it never equals
// the 0, 1 or 2 the tests expect.
struct Sortie {
    int statut;
    std::string sortie;  // standard output alone
};

// Runs the shell command line; standard error goes to erreurs when given, else is dropped.
Sortie Lance(const std::string& commande, const std::string& erreurs = "/dev/null") {
    // The redirection is added after the whole command and its path is not quoted, so erreurs must
    // hold no space or shell character. The shell empties that file at each call: read it before
    // the next run.
    FILE* f = popen((commande + " 2>" + erreurs).c_str(), "r");
    Sortie s{-1, {}};
    if (!f) return s;
    std::array<char, 4096> tampon{};
    size_t n;
    while ((n = fread(tampon.data(), 1, tampon.size(), f)) > 0) s.sortie.append(tampon.data(), n);
    // pclose waits for the shell, so the pipe is read to its end first; a program still writing
    // more than the pipe holds would otherwise be cut off.
    const int st = pclose(f);
    s.statut = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return s;
}

// A file that cannot be opened gives an empty string, which then fails the searches made in it.
std::string Lit(const std::string& fichier) {
    std::ifstream in(fichier, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// True when python3's JSON reader accepts the text.
bool JsonValide(const std::string& texte, const std::string& dossier) {
    const std::string f = dossier + "/sortie.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before python3 opens it.
    std::ofstream(f, std::ios::binary) << texte;
    return convtol::test::JsonValide(f);
}

// Owns one temporary folder for the length of a test and deletes it with its contents. A copy
// would delete the same tree, so JsonValide is given the path alone.
struct Dossier {
    Dossier() {
        // mkdtemp replaces the six X in place, hence a writable array and not a pointer to a
        // literal.
        char modele[] = "/tmp/ctsoXXXXXX";
        if (::mkdtemp(modele)) chemin = modele;
    }
    ~Dossier() {
        // With an error code remove_all reports a failed deletion there instead of throwing out of
        // the destructor.
        std::error_code ec;
        std::filesystem::remove_all(chemin, ec);
    }
    std::string chemin;
};

const std::string Exe = CONVTOL_EXE;
const std::string Fixtures = std::string(CONVTOL_FIXTURES_DIR) + "/jet/";

TEST(SortiesJson, JetListingReadsAsJsonWhateverTheFilesAndFailsWhenOneIsUnreadable) {
    if (!std::filesystem::exists(Fixtures)) GTEST_SKIP() << "no shared Jet fixtures";
    Dossier d;
    const std::string sains = d.chemin + "/sains", mixte = d.chemin + "/mixte";
    std::filesystem::create_directories(sains);
    std::filesystem::create_directories(mixte);
    // Both folders get the same two sound files, so the different statuses expected below come
    // from the damaged ones added to mixte.
    for (const std::string& dossier : {sains, mixte}) {
        std::filesystem::copy_file(Fixtures + "sample-jet3.mdb", dossier + "/tolbr01.mdb");
        std::filesystem::copy_file(Fixtures + "unicode-jet4.mdb", dossier + "/Vantor.mdb");
    }
    // Damaged beside sound ones: a cut file, and a data page that claims another table (libmdb
    // complains about it on its own outputs).
    const std::string entier = Lit(Fixtures + "types-jet4.mdb");
    // 3 * 4096 + 100 = 12388 bytes: three whole 4096-byte pages, then a fourth cut after 100.
    std::ofstream(mixte + "/coupe.mdb", std::ios::binary) << entier.substr(0, 3 * 4096 + 100);
    std::string page = entier;
    // Page 27 starts at byte 27 * 4096 = 110592, so bytes 110596 to 110598 are overwritten; the
    // length of the file is unchanged.
    page[27 * 4096 + 4] = page[27 * 4096 + 5] = page[27 * 4096 + 6] = static_cast<char>(0xff);
    std::ofstream(mixte + "/page.mdb", std::ios::binary) << page;
    struct Cas {
        std::string cible;
        int statut;
    } cas[] = {
        {sains, 0},
        {sains + "/Vantor.mdb", 0},
        {mixte, 1},
        {mixte + "/page.mdb", 1},
        {d.chemin + "/absent.mdb", 1},
    };
    // The output must parse as JSON in the failing cases too, not only when the status is 0.
    for (const auto& c : cas) {
        const auto s = Lance(Exe + " jet '" + c.cible + "' --json");
        EXPECT_EQ(s.statut, c.statut) << c.cible;
        EXPECT_TRUE(JsonValide(s.sortie, d.chemin)) << c.cible << "\n" << s.sortie;
    }
    // The sound files of a mixed folder are still listed.
    const auto s = Lance(Exe + " jet '" + mixte + "' --json");
    EXPECT_NE(s.sortie.find("tolbr01.mdb"), std::string::npos) << s.sortie;
    EXPECT_NE(s.sortie.find("Vantor.mdb"), std::string::npos) << s.sortie;
}

TEST(SortiesJson, MetreReadsAsJsonEvenOnTextsOutsideUtf8) {
    Dossier d;
    // The second text holds quotes, a backslash and a line break, which JSON must escape, and an
    // unclosed parenthesis. In the third, byte E9 is é in Latin-1 but invalid UTF-8 here, so
    // copying it raw would fail the UTF-8 reading in JsonValide.
    for (const std::string& metre : {std::string("2*3"), std::string("L=\"a\\\"b\"\n(L"), std::string("\xE9t\xE9+1")}) {
        // The text goes through a file on standard input, so the shell never interprets its quotes
        // or backslash.
        std::ofstream(d.chemin + "/metre.txt", std::ios::binary) << metre;
        const auto s = Lance(Exe + " metre --json < '" + d.chemin + "/metre.txt'");
        EXPECT_EQ(s.statut, 0) << metre;
        EXPECT_TRUE(JsonValide(s.sortie, d.chemin)) << metre << "\n" << s.sortie;
    }
}

TEST(SortiesUsage, SampleCommandSaysWhyItRefuses) {
    Dossier d;
    const std::string erreurs = d.chemin + "/erreurs.txt";
    struct Cas {
        std::string arguments;
        std::string raison;
    } cas[] = {
        {"exemple '" + d.chemin + "/a' --taille moyenne", "taille inconnue « moyenne » (petite ou grande)"},
        {"exemple '" + d.chemin + "/a' --graine -1", "--graine attend un entier positif ou nul, pas « -1 »"},
        {"exemple '" + d.chemin + "/a' --graine", "l'option --graine attend une valeur"},
        {"exemple '" + d.chemin + "/a' --taille=moyenne", "taille inconnue « moyenne »"},
        {"exemple", "il manque le DOSSIER"},
        {"exemple a b", "un seul DOSSIER, pas « b » en plus"},
        {"exemple a --vite", "option inconnue « --vite »"},
    };
    for (const auto& c : cas) {
        const auto s = Lance(Exe + " " + c.arguments, erreurs);
        EXPECT_EQ(s.statut, 2) << c.arguments;
        const std::string texte = Lit(erreurs);
        EXPECT_NE(texte.find("convtol exemple : " + c.raison), std::string::npos) << texte;
        EXPECT_NE(texte.find("Usage : convtol exemple"), std::string::npos) << texte;
    }
    // The first four cases name this folder: a refused command must not have created it.
    EXPECT_FALSE(std::filesystem::exists(d.chemin + "/a"));
    const auto aide = Lance(Exe + " exemple --aide");
    EXPECT_NE(aide.sortie.find("« Tolbrane DOS » (TolDos, ses fichiers dBase III)"), std::string::npos) << aide.sortie;
}

TEST(SortiesUsage, TheWindowWithoutADisplayNamesTheBatchCommand) {
    Dossier d;
    const std::string erreurs = d.chemin + "/erreurs.txt";
    // QT_QPA_PLATFORM is removed too, since a value such as offscreen would let Qt start without a
    // display.
    const auto s = Lance("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + Exe, erreurs);
    EXPECT_EQ(s.statut, 2);
    const std::string texte = Lit(erreurs);
    EXPECT_NE(texte.find("convtol : la fenêtre principale a besoin d'un affichage graphique"), std::string::npos)
        << texte;
    EXPECT_NE(texte.find("convtol convertir"), std::string::npos) << texte;
    EXPECT_EQ(s.sortie, "");
}

}  // namespace
