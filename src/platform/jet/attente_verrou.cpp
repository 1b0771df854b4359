// Waiting on another connection's lock; see attente_verrou.h and jet.h.
#include "platform/jet/attente_verrou.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/texte.h"

namespace convtol::jet {

namespace {

RegleAttente& Regle() {
    static RegleAttente r;
    return r;
}

// Rules being asked right now, on any connection: a lock met while answering another (the
// message box commits grouped stores before it shows) is not waited on a second time.
int reglesEnCours = 0;

// SQLite's own timeout sleeps a little at first, then longer: a lock held for an instant costs an
// instant.
constexpr int PasMs[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};

// The bytes SQLite locks in a database file (its pending, reserved and shared bytes).
constexpr long long DebutOctetsVerrou = 0x40000000LL;
constexpr long long FinOctetsVerrou = DebutOctetsVerrou + 2 + 510;

int Occupe(void* contexte, int appels) {
    auto& a = *static_cast<AttenteVerrou*>(contexte);
    const auto maintenant = std::chrono::steady_clock::now();
    if (appels == 0) {
        a.debut = maintenant;
        a.appelsRegle = 0;
    }
    const auto ecoule = std::chrono::duration_cast<std::chrono::milliseconds>(maintenant - a.debut).count();
    if (ecoule < AttenteVerrouMs) {
        const int pas = PasMs[std::min<std::size_t>(static_cast<std::size_t>(appels), std::size(PasMs) - 1)];
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<long long>(pas, AttenteVerrouMs - ecoule)));
        return 1;
    }
    const RegleAttente& regle = Regle();
    if (!regle || a.courte || reglesEnCours > 0) return 0;
    ConflitVerrou conflit{a.nom, DescriptionConflit(a.nom, a.chemin), a.appelsRegle++ == 0};
    // Never a hot loop, whatever pause the rule makes.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ++reglesEnCours;
    a.enRegle = true;
    bool encore = false;
    try {
        encore = regle(conflit);
    } catch (...) {
        // Nothing may be raised through SQLite: a rule that fails gives up.
        encore = false;
    }
    a.enRegle = false;
    --reglesEnCours;
    if (!encore) a.abandon = std::move(conflit);
    return encore ? 1 : 0;
}

std::string Nettoie(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

}  // namespace

RegleAttente DefinitRegleAttente(RegleAttente regle) {
    RegleAttente avant = std::move(Regle());
    Regle() = std::move(regle);
    return avant;
}

void AttenteVerrou::Installe(sqlite3* db) { sqlite3_busy_handler(db, &Occupe, this); }

std::optional<VerrouAbandonne> AttenteVerrou::RetireAbandon(int code) {
    const int primaire = code & 0xFF;
    if (!abandon || (primaire != SQLITE_BUSY && primaire != SQLITE_LOCKED)) return std::nullopt;
    VerrouAbandonne v(std::move(*abandon));
    abandon.reset();
    return v;
}

std::string PorteurVerrou(const std::string& chemin) {
    // The system's table of file locks, read without opening the database file: closing any
    // descriptor of it would release this process's own locks on it.
    struct stat st {};
    if (::stat(chemin.c_str(), &st) != 0) return {};
    std::ifstream verrous("/proc/locks");
    const long moi = static_cast<long>(::getpid());
    std::string ligne;
    while (std::getline(verrous, ligne)) {
        std::istringstream in(ligne);
        std::string numero, genre, mode, acces, fichier, debut, fin;
        long pid = 0;
        in >> numero >> genre;
        if (genre == "->") continue;  // a process waiting for the lock, not holding it
        in >> mode >> acces >> pid >> fichier >> debut >> fin;
        if (!in || pid <= 0 || pid == moi) continue;
        unsigned majeur = 0, mineur = 0;
        unsigned long inode = 0;
        if (std::sscanf(fichier.c_str(), "%x:%x:%lu", &majeur, &mineur, &inode) != 3) continue;
        if (majeur != major(st.st_dev) || mineur != minor(st.st_dev) || inode != st.st_ino) continue;
        const long long a = std::atoll(debut.c_str());
        const long long b = fin == "EOF" ? FinOctetsVerrou : std::atoll(fin.c_str());
        if (b < DebutOctetsVerrou || a > FinOctetsVerrou) continue;
        std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
        std::string programme;
        std::getline(comm, programme);
        char poste[256] = {};
        ::gethostname(poste, sizeof poste - 1);
        std::string r = programme.empty() ? "" : "programme « " + Nettoie(programme) + " », ";
        r += "processus " + std::to_string(pid);
        if (poste[0]) r += ", sur l'ordinateur '" + std::string(poste) + "'";
        return r;
    }
    return {};
}

std::string DescriptionConflit(const std::string& nom, const std::string& chemin) {
    const std::string porteur = PorteurVerrou(chemin);
    return "La base de données " + nom + " est verrouillée par un autre utilisateur" +
           (porteur.empty() ? std::string() : " (" + porteur + ")") + ".";
}

}  // namespace convtol::jet
