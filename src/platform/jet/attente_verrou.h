// The engine's side of waiting on another connection's lock: SQLite's busy handler of each
// connection, which waits a short while by itself (as SQLite's own timeout would), then asks the
// rule of jet.h (DefinitRegleAttente) for as long as the lock stays, and notes a give-up so that
// the failure SQLite then returns is raised as VerrouAbandonne. Internal to jet/.
//
// Owned by the connection's owner (BaseSqlite), which must keep it at the same address for the
// life of the connection. Costs nothing while no lock is met: SQLite calls the handler only then.
#pragma once

#include <sqlite3.h>

#include <chrono>
#include <optional>
#include <string>

#include "platform/jet/jet.h"

namespace convtol::jet {

// The engine's own wait for a lock held by another connection before the rule is asked (or,
// without a rule, before the conflict is raised).
inline constexpr int AttenteVerrouMs = 1500;

struct AttenteVerrou {
    std::string nom;     // the database, as opened
    std::string chemin;  // its file, to find who holds the lock
    // Only the engine's own wait, never the rule: for commits that may be left for later.
    bool courte = false;
    // The rule is being asked for this connection: nothing may use it meanwhile.
    bool enRegle = false;
    // The conflict the rule gave up, until RetireAbandon takes it.
    std::optional<ConflitVerrou> abandon;

    std::chrono::steady_clock::time_point debut{};
    int appelsRegle = 0;

    // Installs the busy handler on db for this wait.
    void Installe(sqlite3* db);
    // After SQLite failed with code: the give-up to raise instead, if the failure is the lock
    // the rule gave up.
    std::optional<VerrouAbandonne> RetireAbandon(int code);
};

// Who holds a lock on the file, when the system tells it (a process of this computer, other than
// this one): "programme « NOM », processus N, sur l'ordinateur 'POSTE'"; "" otherwise.
std::string PorteurVerrou(const std::string& chemin);

// The description of a lock that keeps an operation waiting on the database `nom` (file `chemin`).
std::string DescriptionConflit(const std::string& nom, const std::string& chemin);

}  // namespace convtol::jet
