// Another process holding a SQLite lock on a database file, for the lock tests. The other process
// is the test program started again: SQLite keeps its lock state per process, so a forked copy of
// this process would share it and take no real lock. Started with the variables below set, the
// program only takes the lock, says so, holds it (until told, or for a given time) and exits.
#pragma once

#include <poll.h>
#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

namespace convtol::test {

namespace verrou_externe {
constexpr const char* VarFichier = "CONVTOL_VERROU_FICHIER";
constexpr const char* VarSql = "CONVTOL_VERROU_SQL";
constexpr const char* VarPret = "CONVTOL_VERROU_PRET";
constexpr const char* VarFin = "CONVTOL_VERROU_FIN";
constexpr const char* VarDuree = "CONVTOL_VERROU_DUREE";  // milliseconds, -1: until told

// In the started copy, before main: hold the lock, then exit.
inline const bool porteur = [] {
    const char* fichier = std::getenv(VarFichier);
    if (!fichier) return false;
    const int pret = std::atoi(std::getenv(VarPret));
    const int fin = std::atoi(std::getenv(VarFin));
    const int duree = std::atoi(std::getenv(VarDuree));
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(fichier, &db, SQLITE_OPEN_READWRITE, nullptr);
    // Short: a lock that cannot be had at once (the test's process holds one) is not taken at all.
    sqlite3_busy_timeout(db, 300);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, std::getenv(VarSql), nullptr, nullptr, nullptr);
    char c = rc == SQLITE_OK ? 'o' : 'e';
    (void)!::write(pret, &c, 1);
    pollfd p{fin, POLLIN, 0};
    (void)::poll(&p, 1, duree);  // until the test releases it, or ends, or the time is up
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ::_exit(0);
}();
}  // namespace verrou_externe

class VerrouExterne {
public:
    // sql: what the other process runs and keeps open ("BEGIN EXCLUSIVE" blocks every read and
    // write, "BEGIN; SELECT …" holds a read lock that blocks commits). dureeMs: the other process
    // releases the lock by itself after that time.
    VerrouExterne(const std::string& fichier, const char* sql, std::optional<int> dureeMs = std::nullopt) {
        using namespace verrou_externe;
        ::signal(SIGPIPE, SIG_IGN);  // a timed hold may have ended when the test releases it
        int pret[2], fin[2];
        if (::pipe(pret) != 0 || ::pipe(fin) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(pret[0]);
            ::close(fin[1]);
            ::setenv(VarFichier, fichier.c_str(), 1);
            ::setenv(VarSql, sql, 1);
            ::setenv(VarPret, std::to_string(pret[1]).c_str(), 1);
            ::setenv(VarFin, std::to_string(fin[0]).c_str(), 1);
            ::setenv(VarDuree, std::to_string(dureeMs.value_or(-1)).c_str(), 1);
            ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            char nom[] = "porteur_de_verrou";
            char* argv[] = {nom, nullptr};
            ::execv("/proc/self/exe", argv);
            ::_exit(127);
        }
        ::close(pret[1]);
        ::close(fin[0]);
        versEnfant_ = fin[1];
        char c = 0;
        pris_ = ::read(pret[0], &c, 1) == 1 && c == 'o';
        ::close(pret[0]);
    }
    ~VerrouExterne() { Libere(); }
    VerrouExterne(const VerrouExterne&) = delete;
    VerrouExterne& operator=(const VerrouExterne&) = delete;

    bool Pris() const { return pris_; }
    pid_t Pid() const { return pid_; }
    // Releases the lock now (a timed hold may have ended already) and waits for the process.
    void Libere() {
        if (pid_ <= 0) return;
        char c = 'x';
        (void)!::write(versEnfant_, &c, 1);
        ::close(versEnfant_);
        int etat = 0;
        ::waitpid(pid_, &etat, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int versEnfant_ = -1;
    bool pris_ = false;
};

}  // namespace convtol::test
