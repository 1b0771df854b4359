// `convtol jet`: a Jet file's tables and row counts, and what its edition expects but it lacks.
#include "cli/jet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/fichiers.h"

namespace convtol {
namespace {

// Calls the jet sub-command in process and compares its exit code, its listing and its error text.
// The helper Jet gives cli::Jet two string streams and packs what they received into a Resultat.
// One test lists sample databases as text and as JSON; the other goes through the inputs that end
// in code 1, the arguments that end in code 2, and the help.
struct Resultat {
    int code;
    std::string sortie, erreurs;
};

Resultat Jet(const std::vector<std::string>& arguments) {
    std::ostringstream sortie, erreurs;
    const int code = cli::Jet(arguments, sortie, erreurs);
    return {code, sortie.str(), erreurs.str()};
}

// The closing slash lets the tests append a file name directly.
const std::string Fixtures = std::string(CONVTOL_FIXTURES_DIR) + "/jet/";

TEST(JetCommande, ListsTablesRowsAndWhatTheEditionLacks) {
    if (!fichiers::Existe(Fixtures)) GTEST_SKIP() << "no shared Jet fixtures";
    // Under a company file's name, the Jet 3 sample is a "Tolbrane Windows" database that lacks
    // every table of the edition.
    const auto d = std::filesystem::temp_directory_path() / ("jetcmd" + std::to_string(::getpid()));
    // The process id in the folder name keeps simultaneous runs apart, and overwriting lets a copy
    // left by an interrupted run be replaced instead of making copy_file throw.
    std::filesystem::create_directories(d);
    std::filesystem::copy_file(Fixtures + "sample-jet3.mdb", d / "tolbr01.mdb",
                               std::filesystem::copy_options::overwrite_existing);
    auto r = Jet({(d / "tolbr01.mdb").string()});
    EXPECT_EQ(r.code, 0) << r.erreurs;
    EXPECT_NE(r.sortie.find("tolbr01.mdb (Jet 3, fichier de « Tolbrane Windows »)\n"), std::string::npos) << r.sortie;
    EXPECT_NE(r.sortie.find("  Table1  2 lignes\n"), std::string::npos) << r.sortie;
    EXPECT_NE(r.sortie.find("  table attendue absente : DefSte\n"), std::string::npos) << r.sortie;

    // This time the folder is given rather than the file, so the command has to find the database
    // in it by itself.
    auto j = Jet({d.string(), "--json"});
    EXPECT_EQ(j.code, 0) << j.erreurs;
    // The expected text spans both entries, which checks the order of the tables too, and that a
    // table with 0 rows is still listed.
    EXPECT_NE(j.sortie.find("\"format\": \"Jet 3\", \"edition\": \"Tolbrane Windows\", \"tables\": [{\"nom\": "
                            "\"Table1\", \"lignes\": 2}, {\"nom\": \"Table2\", \"lignes\": 0}"),
              std::string::npos)
        << j.sortie;
    EXPECT_NE(j.sortie.find("\"tables_absentes\": [\"DefSte\", "), std::string::npos) << j.sortie;
    // The checks above are EXPECT and not ASSERT, so a failed one still lets the test reach this
    // removal.
    std::filesystem::remove_all(d);

    // A file of no edition's name is listed without comparison.
    auto n = Jet({Fixtures + "indexes-jet4.mdb"});
    EXPECT_EQ(n.code, 0);
    EXPECT_NE(n.sortie.find("  Table2  3 lignes\n"), std::string::npos) << n.sortie;
    EXPECT_NE(n.sortie.find("rien n'est comparé"), std::string::npos);
}

TEST(JetCommande, UnreadableInputsAndUsage) {
    const auto d = std::filesystem::temp_directory_path() / ("jetvide" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    EXPECT_EQ(Jet({d.string()}).code, 1) << "a folder without a Jet file";
    EXPECT_EQ(Jet({(d / "absent.mdb").string()}).code, 1);
    std::filesystem::remove_all(d);
    EXPECT_EQ(Jet({}).code, 2);
    // Two operands are a usage error whatever they name: the result is 2, not the 1 given for a
    // path that cannot be read.
    EXPECT_EQ(Jet({"a", "b"}).code, 2);
    EXPECT_EQ(Jet({"--inconnue", "a"}).code, 2);
    for (const char* aide : {"--aide", "--help"}) {
        auto r = Jet({aide});
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.sortie.rfind("Usage : convtol jet", 0), 0u);
    }
}

}  // namespace
}  // namespace convtol
