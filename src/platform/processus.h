// Another program started alongside this one, from an argument vector and never through a shell:
// each argument reaches the program byte for byte, whatever spaces, quotes or "$(…)" it holds.
// The object owns the child: its destruction stops a child still running (a polite signal, then
// a forced one) and collects it, so that no run leaves a converter behind.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <sys/types.h>
#include <vector>

namespace convtol::processus {

class Erreur : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The path of the running program (to start another copy of it); "" when the system cannot say.
std::string ProgrammeCourant();

class Processus {
public:
    // Starts programme with the arguments (the program's path is its argument 0), its standard
    // input on /dev/null, the other two shared with this program. Raises Erreur with the
    // system's reason when it cannot be started (missing, not executable).
    Processus(const std::string& programme, const std::vector<std::string>& arguments);
    // The same with the child's standard output and error written to these files (made or
    // emptied; an empty name keeps the stream shared with this program), and these descriptors
    // of this program left open in the child under their numbers (a lock it must hold too).
    Processus(const std::string& programme, const std::vector<std::string>& arguments,
              const std::string& fichierSortie, const std::string& fichierErreurs,
              const std::vector<int>& descripteursTransmis = {});
    ~Processus();
    Processus(const Processus&) = delete;
    Processus& operator=(const Processus&) = delete;

    pid_t Pid() const { return pid_; }
    // True once the child has ended (it is collected then); never waits.
    bool Termine();
    // Waits at most `secondes` for the child to end; true when it has.
    bool Attend(double secondes);
    // The exit status once ended: the program's own, or 128 + the signal that ended it.
    std::optional<int> Statut() const { return statut_; }
    // Asks the child to stop (SIGTERM) without waiting for it; nothing when it has ended.
    void DemandeArret();
    // Ends the child: SIGTERM, then SIGKILL after `delai` seconds; returns once it is collected.
    void Arrete(double delai = 2.0);

private:
    pid_t pid_ = -1;
    std::optional<int> statut_;
};

}  // namespace convtol::processus
