// Child processes; see processus.h.
#include "platform/processus.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <chrono>
#include <thread>
#include <time.h>
#include <unistd.h>

#include "platform/erreur_systeme.h"

// The constructor spawns the child and keeps its pid; from then on Termine is the one place that
// collects it, through a non-blocking waitpid whose result stays in statut_. Attend polls Termine
// up to a deadline, and Arrete, which the destructor also runs, alternates signals with Attend.
// Once statut_ is set the class neither signals nor waits on the pid again, because the system may
// give it to another process.
extern char** environ;

namespace convtol::processus {
namespace {

double Maintenant() {
    // The monotonic clock keeps the deadline in Attend unaffected when the system date is changed.
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

std::string ProgrammeCourant() {
    std::string chemin(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", chemin.data(), chemin.size() - 1);
    if (n <= 0) return {};
    chemin.resize(static_cast<std::size_t>(n));
    return chemin;
}

Processus::Processus(const std::string& programme, const std::vector<std::string>& arguments)
    : Processus(programme, arguments, {}, {}) {}

Processus::Processus(const std::string& programme, const std::vector<std::string>& arguments,
                     const std::string& fichierSortie, const std::string& fichierErreurs,
                     const std::vector<int>& descripteursTransmis) {
    std::vector<std::string> textes;
    textes.reserve(arguments.size() + 1);
    textes.push_back(programme);
    textes.insert(textes.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& t : textes) argv.push_back(t.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributs;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributs);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    constexpr int Ecriture = O_WRONLY | O_CREAT | O_TRUNC;
    if (!fichierSortie.empty()) posix_spawn_file_actions_addopen(&actions, 1, fichierSortie.c_str(), Ecriture, 0644);
    if (!fichierErreurs.empty()) posix_spawn_file_actions_addopen(&actions, 2, fichierErreurs.c_str(), Ecriture, 0644);
    // A descriptor duplicated onto itself loses its close-on-exec flag in the child only.
    for (int fd : descripteursTransmis) posix_spawn_file_actions_adddup2(&actions, fd, fd);
    // The child starts with the default answer to the stop signals, whatever this program does
    // with them, and with none of them blocked.
    sigset_t defaut, vide;
    sigemptyset(&defaut);
    sigaddset(&defaut, SIGINT);
    sigaddset(&defaut, SIGTERM);
    sigemptyset(&vide);
    posix_spawnattr_setsigdefault(&attributs, &defaut);
    posix_spawnattr_setsigmask(&attributs, &vide);
    posix_spawnattr_setflags(&attributs, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    const int r = posix_spawn(&pid_, programme.c_str(), &actions, &attributs, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributs);
    if (r != 0) {
        pid_ = -1;
        throw Erreur("le programme " + programme + " ne peut pas être lancé : " + systeme::Raison(r));
    }
}

Processus::~Processus() {
    try {
        Arrete();
    } catch (...) {
        // Nothing more can be done for a child that cannot be signalled.
    }
}

bool Processus::Termine() {
    if (statut_) return true;
    if (pid_ <= 0) return true;
    int s = 0;
    const pid_t r = waitpid(pid_, &s, WNOHANG);
    if (r == 0) return false;
    if (r < 0) {
        // Collected elsewhere (or never ours): nothing left to wait for.
        statut_ = -1;
        return true;
    }
    // An exit code of 3 gives 3; a child ended by SIGTERM (15) gives 143, by SIGKILL (9) gives
    // 137.
    statut_ = WIFEXITED(s) ? WEXITSTATUS(s) : WIFSIGNALED(s) ? 128 + WTERMSIG(s) : -1;
    return true;
}

bool Processus::Attend(double secondes) {
    const double fin = Maintenant() + secondes;
    // Termine is tested before the deadline, so a delay of 0 still checks the child once.
    while (!Termine()) {
        if (Maintenant() >= fin) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void Processus::DemandeArret() {
    if (!Termine()) kill(pid_, SIGTERM);
}

void Processus::Arrete(double delai) {
    if (Termine()) return;
    kill(pid_, SIGTERM);
    if (Attend(delai)) return;
    kill(pid_, SIGKILL);
    while (!Attend(1.0)) {
    }
}

}  // namespace convtol::processus
