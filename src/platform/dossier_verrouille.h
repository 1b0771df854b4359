// Folders of work in progress that another process can tell from leftovers. A run builds the new
// company in such a folder beside its final place; when the run is killed the folder stays, and
// the next run in that data folder must be able to remove it without touching a folder that a
// live run (on this workstation or another one sharing the data folder) is still filling.
//
// The folder is locked (an advisory lock on the folder itself) for as long as its
// DossierVerrouille lives; the system drops the lock when the process ends, however it ends. A
// folder of the prefix that nobody holds is therefore a leftover. It gets the mode a plain folder
// creation gives (0777 less the umask), so that the company folder it becomes opens for every
// user of the office.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace convtol::fichiers {

class DossierVerrouille {
public:
    DossierVerrouille() = default;
    ~DossierVerrouille();
    DossierVerrouille(DossierVerrouille&& autre) noexcept;
    DossierVerrouille& operator=(DossierVerrouille&& autre) noexcept;
    DossierVerrouille(const DossierVerrouille&) = delete;
    DossierVerrouille& operator=(const DossierVerrouille&) = delete;

    // A new empty folder in parent, named prefixe followed by a few unique characters, locked.
    // Raises fichiers::Erreur.
    static DossierVerrouille Cree(std::string_view parent, std::string_view prefixe);

    // Its path ("" for an empty object). The lock follows the folder when it is renamed.
    const std::string& Chemin() const { return chemin_; }
    bool Vide() const { return chemin_.empty(); }
    // The descriptor that holds the lock: a child process started with it (Processus) holds the
    // lock too, until the last of them has ended.
    int Descripteur() const { return fd_; }

private:
    int fd_ = -1;
    std::string chemin_;
};

// Removes, with everything in them, the folders of parent whose names begin with prefixe and that
// no living process holds. Returns the names removed. Never raises: a leftover that cannot be
// removed stays for a later run; links and files of that name are left alone.
std::vector<std::string> SupprimeDossiersAbandonnes(std::string_view parent, std::string_view prefixe);

}  // namespace convtol::fichiers
