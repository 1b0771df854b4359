// Locked work folders and the removal of leftovers; see dossier_verrouille.h.
#include "platform/dossier_verrouille.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/erreur_systeme.h"
#include "platform/fichiers.h"

namespace convtol::fichiers {
namespace {

std::string NomUnique(std::string_view prefixe) {
    static constexpr char Lettres[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937_64 alea{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> d(0, sizeof Lettres - 2);
    std::string nom(prefixe);
    for (int i = 0; i < 8; ++i) nom += Lettres[d(alea)];
    return nom;
}

// The folder itself, opened without following a link; -1 when it is not a folder.
int OuvreDossier(const std::string& chemin) {
    return ::open(chemin.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

bool MemeDossier(int fd, const std::string& chemin) {
    struct stat a, b;
    return ::fstat(fd, &a) == 0 && ::lstat(chemin.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

DossierVerrouille::~DossierVerrouille() {
    if (fd_ >= 0) ::close(fd_);
}

DossierVerrouille::DossierVerrouille(DossierVerrouille&& autre) noexcept
    : fd_(autre.fd_), chemin_(std::move(autre.chemin_)) {
    autre.fd_ = -1;
    autre.chemin_.clear();
}

DossierVerrouille& DossierVerrouille::operator=(DossierVerrouille&& autre) noexcept {
    if (this != &autre) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = autre.fd_;
        chemin_ = std::move(autre.chemin_);
        autre.fd_ = -1;
        autre.chemin_.clear();
    }
    return *this;
}

DossierVerrouille DossierVerrouille::Cree(std::string_view parent, std::string_view prefixe) {
    const std::string p = Resout(parent);
    for (int essai = 0; essai < 100; ++essai) {
        const std::string chemin = Joint(p, NomUnique(prefixe));
        // 0777: the umask then gives the folder the mode of any folder the user makes.
        if (::mkdir(chemin.c_str(), 0777) != 0) {
            if (errno == EEXIST) continue;
            throw ErreurSysteme(errno, chemin);
        }
        DossierVerrouille d;
        d.fd_ = OuvreDossier(chemin);
        if (d.fd_ < 0) continue;  // removed at once by a cleaner that saw it unlocked
        // Blocking: a cleaner that took the lock first holds it only while it removes the folder.
        while (::flock(d.fd_, LOCK_EX) != 0) {
            if (errno != EINTR) throw ErreurSysteme(errno, chemin);
        }
        // Between mkdir and flock another run may have taken the folder for a leftover.
        if (!MemeDossier(d.fd_, chemin)) continue;
        d.chemin_ = chemin;
        return d;
    }
    throw Erreur(err::FichierExisteDeja, systeme::Raison(EEXIST), Joint(p, std::string(prefixe) + "…"));
}

std::vector<std::string> SupprimeDossiersAbandonnes(std::string_view parent, std::string_view prefixe) {
    std::vector<std::string> supprimes;
    const std::string p = Resout(parent);
    for (const auto& nom : Liste(p, std::string(prefixe) + "*", true)) {
        const std::string chemin = Joint(p, nom);
        const int fd = OuvreDossier(chemin);
        if (fd < 0) continue;  // a file or a link of that name: not ours
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && MemeDossier(fd, chemin)) {
            std::error_code ec;
            std::filesystem::remove_all(chemin, ec);
            if (!ec) supprimes.push_back(nom);
        }
        ::close(fd);
    }
    return supprimes;
}

}  // namespace convtol::fichiers
