// `convtol metre`: the texts printed as they are, made visible or as JSON; usage errors.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "cli/metre.h"
#include "platform/poste.h"

namespace convtol::cli {
namespace {

using namespace std::string_literals;

// Feeds formulas to the metre sub-command and checks the two texts it prints, the formula and its
// result, in raw, visible and JSON form. Most tests go through the fixture's Lance, which supplies
// string streams and fixed separators and returns a Resultat. The last test starts the real
// executable instead, to cover its registration and its reading of standard input. The separators
// belong to the whole process, so the fixture saves them before each test and puts them back
// afterwards.
struct Resultat {
    int statut;
    std::string sortie, erreurs;
};

class MetreCommande : public ::testing::Test {
protected:
    void SetUp() override { avant_ = poste::Actuels(); }
    void TearDown() override { poste::Definit(avant_); }

    // French separators unless the arguments say otherwise.
    Resultat Lance(std::vector<std::string> arguments, const std::string& entree) {
        // The defaults go in front so that an option given by a test comes later and replaces
        // them: with "--groupe" "" the list holds that option twice and the empty one wins, as
        // VersionAndSeparators shows.
        arguments.insert(arguments.begin(), {"--decimal", ",", "--groupe", " "});
        std::istringstream in(entree);
        std::ostringstream out, err;
        const int statut = Metre(arguments, in, out, err);
        return {statut, out.str(), err.str()};
    }

    poste::Formats avant_;
};

const std::string Exemple = "2 \xC3\x97 3\n4\n=";  // lone line feeds, as a terminal gives them

TEST_F(MetreCommande, PrintsBothTextsAsTheyAre) {
    const auto r = Lance({}, Exemple);
    EXPECT_EQ(r.statut, 0);
    // The s suffix keeps the NULs inside the string; as a plain literal the expected text would
    // stop at the first one. Each lone line feed has become CR LF, and three NULs close the
    // formula. In the result, 2 × 3 gives 6,000, 4 gives 4,000, and the "=" line gives 0,000
    // behind a tab.
    EXPECT_EQ(r.sortie, "2 \xC3\x97 3\r\n4\r\n=\0\0\0\n"s + "6,000\t\t\r\n4,000\t\t\r\n\t0,000\t\n");
    EXPECT_EQ(r.erreurs, "");
}

TEST_F(MetreCommande, VisibleShowsTheControlCharacters) {
    const auto r = Lance({"--visible"}, Exemple);
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.sortie,
              "formule  : 2 \xC3\x97 3\\r\\n4\\r\\n=\\0\\0\\0\n"
              "r\xC3\xA9sultat : 6,000\\t\\t\\r\\n4,000\\t\\t\\r\\n\\t0,000\\t\n");
    // A backslash in the text is doubled, so a typed "\b" cannot be mistaken for the notation of a
    // control character; a byte without a short form, such as 1, becomes \x01.
    EXPECT_EQ(Visible("a\\b\x01"), "a\\\\b\\x01");
}

TEST_F(MetreCommande, JsonForScripts) {
    const auto r = Lance({"--json"}, Exemple);
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.sortie,
              "{\"formule\": \"2 \xC3\x97 3\\r\\n4\\r\\n=\\u0000\\u0000\\u0000\", "
              "\"resultat\": \"6,000\\t\\t\\r\\n4,000\\t\\t\\r\\n\\t0,000\\t\"}\n");
    EXPECT_EQ(ChaineJson("\"\\\x1f\xff"), "\"\\\"\\\\\\u001f\xEF\xBF\xBD\"");  // always valid UTF-8
}

TEST_F(MetreCommande, LineEndsAndSectionsOfTheInput) {
    // CR LF stays CR LF; NUL separates the sections.
    const auto r = Lance({"--visible"}, "1\r\n2\0" "3\n"s);
    EXPECT_EQ(r.sortie, "formule  : 1\\r\\n2\\03\\0\\0\nr\xC3\xA9sultat : 1,000\\t\\t\\r\\n2,000\\t\\t\n");
}

TEST_F(MetreCommande, VersionAndSeparators) {
    auto r = Lance({"--version", "13000", "--visible"}, "5\n\xC3\x97" "2");
    // The literal is cut before 2 because a hex escape would otherwise take that digit as its own.
    // The evaluation error is expected inside the printed text.
    EXPECT_NE(r.sortie.find("'ERREUR Op\xC3\xA9rande manquante : \xC3\x97" "2"), std::string::npos);
    // The separators here apply to the printed result only: the comma in 1234,5 is still read as
    // the decimal mark although it is now the grouping, giving 1,234.500.
    r = Lance({"--decimal=.", "--groupe=,", "--visible"}, "1234,5");
    EXPECT_NE(r.sortie.find("r\xC3\xA9sultat : 1,234.500\\t\\t"), std::string::npos) << r.sortie;
    // An empty grouping is allowed and simply joins the digits, while an empty decimal mark is
    // refused in UsageErrorsExitWithTwo.
    r = Lance({"--groupe", "", "--visible"}, "1234");
    EXPECT_NE(r.sortie.find("r\xC3\xA9sultat : 1234,000\\t\\t"), std::string::npos) << r.sortie;
}

TEST_F(MetreCommande, AMetreThatCannotBeEvaluatedExitsWithOne) {
    // Four sections cannot be evaluated. The JSON object is still printed, with both texts empty,
    // so a script can parse it; the reason goes to the error stream.
    const auto r = Lance({"--json"}, "1\0" "2\0" "3\0" "4"s);
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.sortie, "{\"formule\": \"\", \"resultat\": \"\"}\n");
    EXPECT_NE(r.erreurs.find("ne peut pas"), std::string::npos);
}

TEST_F(MetreCommande, UsageErrorsExitWithTwo) {
    const std::vector<std::vector<std::string>> mauvais = {
        {"--inconnue"},          {"--visible", "--json"}, {"--version"},       {"--version", "abc"},
        {"--version", "-3"},     {"--decimal", ""},       {"--decimal", "ab"}, {"--groupe", "ab"},
        {"--visible=oui"},       {"--decimal", " "},  // the same as the grouping
    };
    // Each list is added after the default separators, which is why a space as decimal mark
    // clashes with the grouping. Nothing may reach the standard output, so usage text is never
    // taken for a result.
    for (const auto& args : mauvais) {
        const auto r = Lance(args, "1");
        EXPECT_EQ(r.statut, 2) << args[0];
        EXPECT_NE(r.erreurs.find("Usage : convtol metre"), std::string::npos) << args[0];
        EXPECT_EQ(r.sortie, "") << args[0];
    }
}

TEST_F(MetreCommande, HelpDocumentsTheNotation) {
    const auto r = Lance({"--help"}, "");
    EXPECT_EQ(r.statut, 0);
    for (const char* mot : {"\\0", "\\r", "\\n", "\\t", "--json", "--version N"})
        EXPECT_NE(r.sortie.find(mot), std::string::npos) << mot;
}

// Through the executable: registered under its name, reading standard input.
std::pair<int, std::string> Execute(const std::string& commande) {
    // In a pipeline the added redirection and the status returned both concern the last command,
    // which is convtol in these tests.
    FILE* f = popen((commande + " 2>&1").c_str(), "r");
    if (!f) return {-1, {}};
    std::string texte;
    std::array<char, 4096> tampon{};
    size_t n;
    while ((n = fread(tampon.data(), 1, tampon.size(), f)) > 0) texte.append(tampon.data(), n);
    const int st = pclose(f);
    return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, texte};
}

TEST(MetreExecutable, ReadsStandardInput) {
    // The shell's printf turns the octal escapes \303\227 into the two UTF-8 bytes of the
    // multiplication sign; octal is the form POSIX defines for it.
    const auto [statut, texte] =
        Execute("printf '2 \\303\\227 3\\n4\\n=' | " + std::string(CONVTOL_EXE) + " metre --decimal , --groupe ' ' --json");
    EXPECT_EQ(statut, 0);
    EXPECT_EQ(texte, "{\"formule\": \"2 \xC3\x97 3\\r\\n4\\r\\n=\\u0000\\u0000\\u0000\", "
                     "\"resultat\": \"6,000\\t\\t\\r\\n4,000\\t\\t\\r\\n\\t0,000\\t\"}\n");
    EXPECT_EQ(Execute(std::string(CONVTOL_EXE) + " metre --json --visible < /dev/null").first, 2);
}

}  // namespace
}  // namespace convtol::cli
