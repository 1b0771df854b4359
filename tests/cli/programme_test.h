// Test support for the end-to-end tests: a program folder made for one test from the shipped
// templates, and the program itself started as a child process (an argument vector, no shell) with
// its standard output and error in files.
#pragma once

#include <fcntl.h>
#include <sqlite3.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <iterator>
#include <string>
#include <vector>

#include "platform/fichiers.h"

extern char** environ;

namespace convtol::test {

// The three template folders copied into `appli` (made when missing): a program folder a run
// accepts.
inline void CopieModeles(const std::string& appli) {
    fichiers::CreeDossier(appli);
    for (const char* d : {"DBTolWin", "DBVantor", "DBKso"}) {
        const std::string source = fichiers::Joint(CONVTOL_APPLI_DIR, d), cible = fichiers::Joint(appli, d);
        fichiers::CreeDossier(cible);
        for (const auto& f : fichiers::Liste(source)) fichiers::CopieFichier(fichiers::Joint(source, f), fichiers::Joint(cible, f));
    }
}

struct Sortie {
    int statut = -1;
    std::string sortie, erreurs;
};

inline std::string LitTout(const std::string& fichier) {
    std::ifstream in(fichier, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Starts the program with its standard output and error into prefixe.out and prefixe.err; returns
// its process, -1 when it could not start.
inline pid_t Demarre(const std::vector<std::string>& arguments, const std::string& prefixe) {
    std::vector<std::string> args = {CONVTOL_EXE};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, (prefixe + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (prefixe + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    if (posix_spawn(&pid, CONVTOL_EXE, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits for the process started by Demarre; its exit status (-1 unless it exited) and outputs.
inline Sortie Attend(pid_t pid, const std::string& prefixe) {
    Sortie s;
    int st = 0;
    if (pid > 0 && waitpid(pid, &st, 0) == pid && WIFEXITED(st)) s.statut = WEXITSTATUS(st);
    s.sortie = LitTout(prefixe + ".out");
    s.erreurs = LitTout(prefixe + ".err");
    return s;
}

// Records per table of a database, read with SQLite: what a run left, to compare with a clean run.
inline std::map<std::string, long> Comptes(const std::string& fichier) {
    std::map<std::string, long> r;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(fichier.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return r;
    }
    std::vector<std::string> tables;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    for (const auto& t : tables) {
        std::string q = "SELECT count(*) FROM \"" + t + "\"";
        if (sqlite3_prepare_v2(db, q.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            r[t] = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return r;
}

// python3 on an argument vector (no shell): its exit status (-1 unless it exited) and its standard
// output; its standard error is left to the test's.
inline Sortie Python(const std::vector<std::string>& arguments) {
    std::vector<std::string> args = {"python3"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Sortie s;
    int tube[2];
    if (::pipe(tube) != 0) return s;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, tube[1], 1);
    posix_spawn_file_actions_addclose(&actions, tube[0]);
    pid_t pid = -1;
    if (posix_spawnp(&pid, "python3", &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(tube[1]);
    char tampon[4096];
    for (ssize_t n; (n = ::read(tube[0], tampon, sizeof tampon)) > 0;) s.sortie.append(tampon, static_cast<std::size_t>(n));
    ::close(tube[0]);
    int st = 0;
    if (pid > 0 && waitpid(pid, &st, 0) == pid && WIFEXITED(st)) s.statut = WEXITSTATUS(st);
    return s;
}

// True when python3's JSON reader accepts the file.
inline bool JsonValide(const std::string& fichier) {
    return Python({"-c", "import json, sys; json.load(open(sys.argv[1], encoding='utf-8'))", fichier}).statut == 0;
}

// What tests/cli/lit_rapport_html.py, an HTML reader of its own, found in a report page: its JSON.
inline Sortie LitPageHtml(const std::string& page) {
    return Python({std::string(CONVTOL_SOURCE_DIR) + "/tests/cli/lit_rapport_html.py", page});
}

}  // namespace convtol::test
