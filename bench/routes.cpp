// Benchmark of whole runs of the batch program on the large sample (`convtol exemple --taille
// grande`): "Tolbrane Windows" to "Gorvelle Vantorel", "Gorvelle Vantorel" to "Gorvelle KSO", and
// "Tolbrane Windows" to "Gorvelle KSO", each a child process timed from start to end with its peak
// memory. A run's rows written are the rows its new company's databases hold beyond their templates;
// Windows to KSO writes those of the Windows to Vantorel run into its Vantorel work database, then
// the KSO ones, so both count. Each figure is set against raw SQLite's rate for 20-field rows with
// two indexes (prepared inserts, one transaction), measured in the same run.
// Usage: bench_routes [graine]   (default 1)
#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "insertion_brute.h"
#include "platform/fichiers.h"
#include "platform/texte.h"

extern char** environ;

using namespace convtol;
namespace fs = std::filesystem;

namespace {

constexpr long LignesBrutes = 1000000;
constexpr double RatioVise = 0.5;
constexpr double MemoireMaxMo = 250;

struct Execution {
    int statut = -1;
    double secondes = 0;
    double picMo = 0;
};

// Runs the program with its arguments (no shell), its output thrown away.
Execution Lance(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Execution e;
    const auto debut = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "bench_routes: %s cannot be started\n", argv[0]);
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    int statut = 0;
    rusage u{};
    wait4(pid, &statut, 0, &u);
    e.secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    e.statut = WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
    e.picMo = static_cast<double>(u.ru_maxrss) / 1024.0;
    return e;
}

// Rows of every table of a database file other than the engine's catalog, by table.
std::map<std::string, long> Lignes(const std::string& chemin) {
    std::map<std::string, long> r;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(chemin.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return r;
    }
    std::vector<std::string> tables;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'MSys%' "
                           "AND name NOT LIKE 'sqlite_%'", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    for (const auto& t : tables) {
        std::string nom = "\"";
        for (char c : t) nom += c == '"' ? std::string("\"\"") : std::string(1, c);
        nom += "\"";
        sqlite3_prepare_v2(db, ("SELECT count(*) FROM " + nom).c_str(), -1, &s, nullptr);
        if (sqlite3_step(s) == SQLITE_ROW) r[t] = static_cast<long>(sqlite3_column_int64(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return r;
}

// The rows the new company's databases hold beyond the templates of the same names.
long LignesEcrites(const std::string& societe, const std::string& modeles) {
    long n = 0;
    for (const auto& f : fs::directory_iterator(societe)) {
        const std::string nom = f.path().filename().string();
        if (texte::UCase(f.path().extension().string()) != ".MDB") continue;
        std::map<std::string, long> avant;
        for (const auto& m : fs::directory_iterator(modeles))
            if (texte::EgalSansCasse(m.path().filename().string(), nom)) avant = Lignes(m.path().string());
        for (const auto& [table, lignes] : Lignes(f.path().string())) n += std::max(0L, lignes - avant[table]);
    }
    return n;
}

struct Route {
    const char* nom;
    const char* origine;
    const char* destination;
    const char* societe;   // the origin company in the sample folder
    const char* donnees;   // the destination's data folder in the sample folder
    const char* modeles;   // the destination's templates in the program folder
};

}  // namespace

int main(int argc, char** argv) {
    const std::string graine = argc > 1 ? argv[1] : "1";
    const std::string appli = CONVTOL_APPLI_DIR;
    const std::string programme = appli + "/convtol";
    const std::string dossier =
        fichiers::CreeDossierTemporaire(fs::temp_directory_path().string(), "convtol-routes-");

    const double tBrut = banc::BruteInsertions(fichiers::Joint(dossier, "brut.db"), LignesBrutes);
    const double brut = LignesBrutes / tBrut;
    std::printf("raw SQLite: %ld rows of 20 fields, 2 indexes, in %.2f s: %.0f rows/s\n", LignesBrutes, tBrut, brut);
    std::fflush(stdout);

    const std::string exemple = fichiers::Joint(dossier, "ex");
    const Execution ex = Lance({programme, "exemple", exemple, "--taille", "grande", "--graine", graine});
    if (ex.statut != 0) {
        std::fprintf(stderr, "bench_routes: convtol exemple failed (%d)\n", ex.statut);
        return 1;
    }
    std::printf("large sample written in %.1f s\n", ex.secondes);
    std::fflush(stdout);

    const Route routes[] = {
        {"Windows to Vantorel", "windows", "vantorel", "TolWin/Soc01", "DonneesVantorel", "DBVantor"},
        {"Vantorel to KSO", "vantorel", "kso", "Vantorel", "DonneesKso", "DBKso"},
        {"Windows to KSO", "windows", "kso", "TolWin/Soc01", "DonneesKso", "DBKso"},
    };
    bool atteint = true;
    long ecritesVantorel = 0;
    for (const auto& r : routes) {
        const std::string travail = fichiers::Joint(dossier, std::string("run-") + r.origine + "-" + r.destination);
        fs::create_directories(travail);
        fs::copy(fichiers::Joint(exemple, r.donnees), fichiers::Joint(travail, "donnees"), fs::copy_options::recursive);
        const Execution e = Lance({programme, "convertir", "--origine", r.origine, "--destination", r.destination,
                                   "--dossier-origine", fichiers::Joint(exemple, r.societe), "--donnees",
                                   fichiers::Joint(travail, "donnees"), "--dossier", "Mesure", "--rapport",
                                   fichiers::Joint(travail, "rapport.json")});
        // 3: the sample's deliberate faults are reported; the run still placed its result.
        if (e.statut != 0 && e.statut != 3) {
            std::fprintf(stderr, "bench_routes: %s ended with status %d\n", r.nom, e.statut);
            fichiers::SupprimeArbre(dossier);
            return 1;
        }
        const std::string societe = fichiers::Joint(fichiers::Joint(travail, "donnees"), "Mesure");
        long ecrites = LignesEcrites(societe, fichiers::Joint(appli, r.modeles));
        if (std::string(r.destination) == "vantorel") ecritesVantorel = ecrites;
        const bool deuxBases = std::string(r.origine) == "windows" && std::string(r.destination) == "kso";
        if (deuxBases) ecrites += ecritesVantorel;
        const double ratio = ecrites / e.secondes / brut;
        atteint = atteint && ratio >= RatioVise && e.picMo <= MemoireMaxMo;
        std::printf("%-20s %7.1f s  %9ld rows written%s  %8.0f rows/s  %.2f of raw SQLite (goal >= %.1f)  "
                    "peak %.0f MB (goal <= %.0f)\n",
                    r.nom, e.secondes, ecrites, deuxBases ? " (both work databases)" : "", ecrites / e.secondes, ratio,
                    RatioVise, e.picMo, MemoireMaxMo);
        std::fflush(stdout);
        fichiers::SupprimeArbre(travail);
    }
    fichiers::SupprimeArbre(dossier);
    std::printf("whole runs: %s\n", atteint ? "every goal met" : "goals not all met");
    return 0;
}
