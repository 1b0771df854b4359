// File and folder services; see fichiers.h. POSIX calls where durability matters (copy, rename,
// flush), std::filesystem for walking folders.
#include "platform/fichiers.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/erreur_systeme.h"
#include "platform/texte.h"

namespace convtol::fichiers {
namespace fs = std::filesystem;

namespace {

// Held as a local static, so it exists from the first call on, whichever of
// DefinitObservateurCopie and CopieFichier comes first. An empty function means that no observer
// is set.
ObservateurCopie& Observateur() {
    static ObservateurCopie o;
    return o;
}

ObservateurEssai& ObservateurEcriture() {
    static ObservateurEssai o;
    return o;
}

// The platform's number for a system error code.
int NumeroDe(int code) {
    // Codes without a case of their own, such as ELOOP, fall to 75. ENOENT gives 53 here, which
    // suits files; CreeDossier and SupprimeFichiers raise 76 themselves where a folder is what is
    // lacking.
    switch (code) {
        case ENOENT: return err::FichierIntrouvable;
        case ENOTDIR: return err::CheminIntrouvable;
        case EEXIST:
        case ENOTEMPTY: return err::FichierExisteDeja;
        case EACCES:
        case EPERM:
        case EROFS: return err::PermissionRefusee;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return err::DisquePlein;
        case EIO: return err::ErreurES;
        default: return err::AccesChemin;
    }
}

// The path comes by reference, so no string is built between the failed call and the reading of
// errno in the argument list.
[[noreturn]] void LeveSysteme(int code, const std::string& chemin) { throw ErreurSysteme(code, chemin); }

// Closes a descriptor on every path out of a function.
struct Descripteur {
    // -1 means nothing to close. CopieFichier puts it back to -1 before closing by hand, so that
    // the destructor does not close the same number twice.
    int fd = -1;
    ~Descripteur() {
        if (fd >= 0) ::close(fd);
    }
};

// Works on characters, not bytes, so that "?" in Correspond takes an accented letter whole. Lit
// must move i forward, since the loop has no step of its own; the byte count reserved is an upper
// bound.
std::vector<char32_t> Majuscules(std::string_view s) {
    std::vector<char32_t> v;
    v.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) v.push_back(texte::Majuscule(texte::Lit(s, i)));
    return v;
}

void SynchroniseDescripteur(const std::string& chemin, int fd) {
    // EINVAL and EROFS mean that the descriptor does not support flushing, so there is nothing to
    // wait for; other codes mean the data may not be on disk.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) LeveSysteme(errno, chemin);
}

}  // namespace

Erreur ErreurSysteme(int code, std::string chemin) {
    return Erreur(NumeroDe(code), systeme::Raison(code), std::move(chemin));
}

// The base is built before the members, so raison and chemin are still whole when what() is
// composed ("Permission denied : /a/b") and are moved from only afterwards.
Erreur::Erreur(int numero, std::string raison, std::string chemin)
    : std::runtime_error(raison + " : " + chemin), numero_(numero), raison_(std::move(raison)),
      chemin_(std::move(chemin)) {}

// --- Paths -------------------------------------------------------------------------------------

bool EstSeparateur(char c) { return c == '\\' || c == '/'; }

std::string Natif(std::string_view chemin) {
    std::string s(chemin);
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

bool FinitParSeparateur(std::string_view chemin) { return !chemin.empty() && EstSeparateur(chemin.back()); }

std::string SansSeparateurFinal(std::string_view chemin) {
    // Stopping at one character keeps the root: "/" and "//" both give "/", while "A//" gives "A".
    std::size_t n = chemin.size();
    while (n > 1 && EstSeparateur(chemin[n - 1])) --n;
    return std::string(chemin.substr(0, n));
}

namespace {
// "\" only when the path holds "\" and no "/"; a mixed path or one without separators gets "/".
char SeparateurDe(std::string_view chemin) {
    bool oblique = chemin.find('/') != std::string_view::npos;
    bool inverse = chemin.find('\\') != std::string_view::npos;
    return inverse && !oblique ? '\\' : '/';
}
}  // namespace

std::string AvecSeparateurFinal(std::string_view chemin) {
    std::string s(chemin);
    if (!FinitParSeparateur(s)) s += SeparateurDe(chemin);
    return s;
}

std::string Joint(std::string_view dossier, std::string_view nom) {
    // With no folder, nom comes back untouched, leading separators included. Otherwise those are
    // dropped, so "/a" and "/b" give "/a/b" and nom cannot restart at the root.
    if (dossier.empty()) return std::string(nom);
    std::string s(dossier);
    if (!FinitParSeparateur(s)) s += SeparateurDe(dossier);
    while (!nom.empty() && EstSeparateur(nom.front())) nom.remove_prefix(1);
    return s + std::string(nom);
}

std::string DernierNom(std::string_view chemin) {
    std::string s = SansSeparateurFinal(chemin);
    // The root has no last piece.
    if (s.size() == 1 && EstSeparateur(s[0])) return {};
    auto p = s.find_last_of("\\/");
    return p == std::string::npos ? s : s.substr(p + 1);
}

// "/a/b" gives "/a", "a//b" gives "a", "/a" gives "/", and a bare "a" gives "", which callers that
// need a real folder replace by ".". The root is its own parent.
std::string DossierParent(std::string_view chemin) {
    std::string s = SansSeparateurFinal(chemin);
    auto p = s.find_last_of("\\/");
    if (p == std::string::npos) return {};
    if (p == 0) return s.substr(0, 1);
    return SansSeparateurFinal(s.substr(0, p));
}

// --- Names and patterns ----------------------------------------------------------------------

bool Correspond(std::string_view nom, std::string_view motif) {
    auto n = Majuscules(nom);
    auto m = Majuscules(motif);
    // Greedy walk with one back-track point: the last "*" seen and where its run started.
    std::size_t i = 0, j = 0, etoile = std::string::npos, reprise = 0;
    // Example: "aab" against "*ab". The star first takes nothing; "a" matches, then "b" fails on
    // the second "a". The walk returns to just after the star with i = 1, and "ab" then matches to
    // the end.
    while (i < n.size()) {
        if (j < m.size() && (m[j] == U'?' || m[j] == n[i])) {
            ++i;
            ++j;
        } else if (j < m.size() && m[j] == U'*') {
            // The star starts by taking no character; reprise remembers where its run would end. A
            // later star replaces this one, since the shortest run for the earlier star leaves the
            // most text for the rest.
            etoile = j++;
            reprise = i;
        } else if (etoile != std::string::npos) {
            // Mismatch: the last star takes one more character and the pattern is tried again from
            // just after it.
            j = etoile + 1;
            i = ++reprise;
        } else {
            return false;
        }
    }
    while (j < m.size() && m[j] == U'*') ++j;
    // Only stars may remain once the name is used up: "a" matches "a*" but not "a?".
    return j == m.size();
}

std::optional<std::string> Trouve(std::string_view dossier, std::string_view nom) {
    std::string d = dossier.empty() ? std::string(".") : Natif(dossier);
    std::string exact = Joint(d, nom);
    struct stat st;
    // The exact spelling wins over other case variants and saves reading the folder. lstat does
    // not follow links, so a link with a missing target still counts as an entry.
    if (::lstat(exact.c_str(), &st) == 0) return exact;
    std::error_code ec;
    std::vector<std::string> noms;
    for (fs::directory_iterator it(d, ec), fin; !ec && it != fin; it.increment(ec)) {
        std::string n = it->path().filename().string();
        if (texte::EgalSansCasse(n, nom)) noms.push_back(std::move(n));
    }
    if (noms.empty()) return std::nullopt;
    // Folder order is unspecified; sorting makes the choice repeatable, with "SOC07" ahead of
    // "Soc07".
    std::sort(noms.begin(), noms.end());
    return Joint(d, noms.front());
}

std::string Resout(std::string_view chemin) {
    std::string s = Natif(chemin);
    if (s.empty()) return s;
    bool absolu = s.front() == '/';
    bool final = s.size() > 1 && s.back() == '/';
    std::vector<std::string> pieces;
    // Empty pieces are dropped, so "a//b" splits like "a/b". The final separator is lost here too,
    // hence the flag kept above.
    for (std::size_t debut = 0; debut <= s.size();) {
        auto fin = s.find('/', debut);
        if (fin == std::string::npos) fin = s.size();
        if (fin > debut) pieces.push_back(s.substr(debut, fin - debut));
        debut = fin + 1;
    }
    std::string r = absolu ? "/" : "";
    // Turns false at the first missing piece: nothing below it can exist, so the remaining pieces
    // are appended without a search.
    bool trouve = true;
    for (const auto& p : pieces) {
        std::string suivant;
        if (trouve && p != "." && p != "..") {
            auto t = Trouve(r.empty() ? "." : r, p);
            if (t) {
                // With r empty the search ran in ".", and Trouve answers "./Soc07"; keeping the
                // last name alone lets a relative path stay in the form it was given.
                suivant = r.empty() ? DernierNom(*t) : *t;
            } else {
                trouve = false;
            }
        }
        // Reached for ".", ".." and missing pieces, which are kept as written.
        if (suivant.empty()) suivant = r.empty() ? p : Joint(r, p);
        r = suivant;
    }
    if (final && !r.empty() && r.back() != '/') r += '/';
    return r;
}

// --- Queries -----------------------------------------------------------------------------------

bool Existe(std::string_view chemin) {
    if (chemin.empty()) return false;
    struct stat st;
    // stat follows links, so a link whose target is gone does not exist here, although Trouve
    // finds it. A path that cannot be examined also gives false.
    return ::stat(Resout(chemin).c_str(), &st) == 0;
}

bool EstDossier(std::string_view chemin) {
    if (chemin.empty()) return false;
    struct stat st;
    return ::stat(Resout(chemin).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool EstFichier(std::string_view chemin) {
    if (chemin.empty()) return false;
    struct stat st;
    return ::stat(Resout(chemin).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<std::string> Liste(std::string_view dossier, std::string_view motif, bool dossiers) {
    std::vector<std::string> noms;
    std::error_code ec;
    std::string d = dossier.empty() ? std::string(".") : Resout(dossier);
    for (fs::directory_iterator it(d, ec), fin; !ec && it != fin; it.increment(ec)) {
        // Kept apart from ec, so that an entry that cannot be examined is skipped without ending
        // the walk.
        std::error_code ec2;
        bool estDossier = it->is_directory(ec2);
        if (estDossier && !dossiers) continue;
        if (!estDossier && !it->is_regular_file(ec2)) continue;
        std::string n = it->path().filename().string();
        if (Correspond(n, motif)) noms.push_back(std::move(n));
    }
    std::sort(noms.begin(), noms.end());
    return noms;
}

// --- Changes -----------------------------------------------------------------------------------

void CreeDossier(std::string_view chemin, bool existantAccepte) {
    std::string c = SansSeparateurFinal(Resout(chemin));
    if (::mkdir(c.c_str(), 0755) == 0) return;
    int code = errno;
    if (code == EEXIST) {
        if (existantAccepte && EstDossier(c)) return;
        throw Erreur(err::AccesChemin, systeme::Raison(code), c);
    }
    if (code == ENOENT) throw Erreur(err::CheminIntrouvable, "le dossier parent n'existe pas", c);
    LeveSysteme(code, c);
}

void CopieFichier(std::string_view source, std::string_view cible) {
    std::string s = Resout(source);
    std::string c = Resout(cible);
    if (Observateur()) Observateur()(s, c);

    Descripteur in;
    in.fd = ::open(s.c_str(), O_RDONLY | O_CLOEXEC);
    if (in.fd < 0) LeveSysteme(errno, s);
    struct stat st;
    if (::fstat(in.fd, &st) != 0) LeveSysteme(errno, s);
    if (!S_ISREG(st.st_mode)) throw Erreur(err::AccesChemin, systeme::Raison(EISDIR), s);

    Descripteur out;
    out.fd = ::open(c.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out.fd < 0) LeveSysteme(errno, c);
    std::vector<char> tampon(1 << 16);
    for (;;) {
        ssize_t lus = ::read(in.fd, tampon.data(), tampon.size());
        if (lus < 0) {
            if (errno == EINTR) continue;
            LeveSysteme(errno, s);
        }
        if (lus == 0) break;
        for (ssize_t ecrits = 0; ecrits < lus;) {
            ssize_t n = ::write(out.fd, tampon.data() + ecrits, static_cast<size_t>(lus - ecrits));
            if (n < 0) {
                if (errno == EINTR) continue;
                LeveSysteme(errno, c);
            }
            ecrits += n;
        }
    }
    SynchroniseDescripteur(c, out.fd);
    int fd = out.fd;
    out.fd = -1;
    if (::close(fd) != 0) LeveSysteme(errno, c);
    SynchroniseDossier(DossierParent(c).empty() ? "." : DossierParent(c));
}

void CopieDroits(std::string_view source, std::string_view cible) {
    const std::string s = Resout(source), c = Resout(cible);
    struct stat st;
    if (::stat(s.c_str(), &st) != 0) LeveSysteme(errno, s);
    if (::chmod(c.c_str(), st.st_mode & 07777) != 0) LeveSysteme(errno, c);
}

int SupprimeFichiers(std::string_view dossier, std::string_view motif) {
    std::string d = Resout(dossier);
    if (!EstDossier(d))
        throw Erreur(err::CheminIntrouvable, Existe(d) ? "ce n'est pas un dossier" : "le dossier n'existe pas", d);
    int n = 0;
    for (const auto& nom : Liste(d, motif)) {
        std::string c = Joint(d, nom);
        if (::unlink(c.c_str()) != 0 && errno != ENOENT) LeveSysteme(errno, c);
        ++n;
    }
    return n;
}

void SupprimeArbre(std::string_view chemin) {
    std::string c = Resout(chemin);
    std::error_code ec;
    fs::remove_all(c, ec);
    if (ec) LeveSysteme(ec.value(), c);
}

void RenommeDossier(std::string_view source, std::string_view cible) {
    std::string s = SansSeparateurFinal(Resout(source));
    std::string c = SansSeparateurFinal(Resout(cible));
    if (::renameat2(AT_FDCWD, s.c_str(), AT_FDCWD, c.c_str(), RENAME_NOREPLACE) != 0) {
        int code = errno;
        // File systems without the no-replace flag: the same guarantee for one operator.
        if (code != EINVAL && code != ENOSYS) LeveSysteme(code, code == EEXIST ? c : s);
        if (Existe(c)) throw Erreur(err::FichierExisteDeja, systeme::Raison(EEXIST), c);
        if (::rename(s.c_str(), c.c_str()) != 0) LeveSysteme(errno, s);
    }
    std::string parent = DossierParent(c);
    SynchroniseDossier(parent.empty() ? "." : parent);
}

void SynchroniseDossier(std::string_view dossier) {
    // An empty path stays empty and cannot be opened, which is why callers pass "." for the
    // current folder.
    std::string d = Resout(dossier);
    Descripteur fd;
    fd.fd = ::open(d.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd.fd < 0) LeveSysteme(errno, d);
    SynchroniseDescripteur(d, fd.fd);
}

std::string CreeDossierTemporaire(std::string_view parent, std::string_view prefixe) {
    std::string modele = Joint(Resout(parent), std::string(prefixe) + "XXXXXX");
    // mkdtemp writes the unique characters over the six X, so it needs a writable copy ending in a
    // null. The folder it makes is open to its owner only (0700).
    std::vector<char> tampon(modele.begin(), modele.end());
    tampon.push_back('\0');
    if (!::mkdtemp(tampon.data())) LeveSysteme(errno, modele);
    return std::string(tampon.data());
}

void EssaieEcriture(std::string_view dossier) {
    const std::string d = SansSeparateurFinal(Resout(dossier));
    if (ObservateurEcriture()) ObservateurEcriture()(d);
    struct stat st;
    if (::stat(d.c_str(), &st) != 0) LeveSysteme(errno, d);
    if (!S_ISDIR(st.st_mode)) LeveSysteme(ENOTDIR, d);
    std::string modele = Joint(d, ".ConvTol-essai-XXXXXX");
    std::vector<char> tampon(modele.begin(), modele.end());
    tampon.push_back('\0');
    Descripteur fd;
    fd.fd = ::mkstemp(tampon.data());
    if (fd.fd < 0) LeveSysteme(errno, d);
    const std::string essai(tampon.data());
    // One byte written and flushed: a full disk or a quota refuses the data, not the name.
    const char octet = 0;
    const bool ecrit = ::write(fd.fd, &octet, 1) == 1 && (::fsync(fd.fd) == 0 || errno == EINVAL);
    const int code = errno;
    ::close(fd.fd);
    fd.fd = -1;
    if (::unlink(essai.c_str()) != 0) LeveSysteme(errno, essai);
    if (!ecrit) LeveSysteme(code, d);
}

void EcritFichierEntier(std::string_view chemin, std::string_view contenu) {
    const std::string c = Resout(chemin);
    const std::string parent = DossierParent(c).empty() ? "." : DossierParent(c);
    std::string modele = Joint(parent, "." + DernierNom(c) + ".XXXXXX");
    std::vector<char> tampon(modele.begin(), modele.end());
    tampon.push_back('\0');
    Descripteur fd;
    fd.fd = ::mkostemp(tampon.data(), O_CLOEXEC);
    if (fd.fd < 0) LeveSysteme(errno, parent);
    const std::string temporaire(tampon.data());
    try {
        ::fchmod(fd.fd, 0644);
        for (std::size_t fait = 0; fait < contenu.size();) {
            const ssize_t n = ::write(fd.fd, contenu.data() + fait, contenu.size() - fait);
            if (n < 0) {
                if (errno == EINTR) continue;
                LeveSysteme(errno, c);
            }
            fait += static_cast<std::size_t>(n);
        }
        SynchroniseDescripteur(c, fd.fd);
        const int f = fd.fd;
        fd.fd = -1;
        if (::close(f) != 0) LeveSysteme(errno, c);
        if (::rename(temporaire.c_str(), c.c_str()) != 0) LeveSysteme(errno, c);
    } catch (...) {
        ::unlink(temporaire.c_str());
        throw;
    }
    SynchroniseDossier(parent);
}

void DefinitObservateurCopie(ObservateurCopie observateur) { Observateur() = std::move(observateur); }

void DefinitObservateurEssai(ObservateurEssai observateur) { ObservateurEcriture() = std::move(observateur); }

// --- Checksums --------------------------------------------------------------------------------

std::uint64_t Somme(std::string_view chemin) {
    std::string c = Resout(chemin);
    Descripteur fd;
    fd.fd = ::open(c.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd.fd < 0) LeveSysteme(errno, c);
    std::uint64_t h = 1469598103934665603ull;
    // Unsigned bytes: a signed value of 0x80 or more would spread its sign over the high bits of h
    // in the exclusive or.
    std::vector<unsigned char> tampon(1 << 16);
    for (;;) {
        ssize_t lus = ::read(fd.fd, tampon.data(), tampon.size());
        if (lus < 0) {
            if (errno == EINTR) continue;
            LeveSysteme(errno, c);
        }
        if (lus == 0) break;
        for (ssize_t i = 0; i < lus; ++i) {
            h ^= tampon[static_cast<size_t>(i)];
            // Unsigned multiplication wraps modulo 2^64, as the hash expects.
            h *= 1099511628211ull;
        }
    }
    return h;
}

std::map<std::string, std::uint64_t> SommesArbre(std::string_view dossier) {
    std::map<std::string, std::uint64_t> sommes;
    std::string d = Resout(dossier);
    std::error_code ec;
    for (fs::recursive_directory_iterator it(d, ec), fin; !ec && it != fin; it.increment(ec)) {
        std::error_code ec2;
        if (!it->is_regular_file(ec2)) continue;
        // Relative keys let the maps of two trees in different places be compared directly. A file
        // that cannot be read raises from Somme and ends the whole walk.
        sommes[fs::relative(it->path(), d, ec2).generic_string()] = Somme(it->path().string());
    }
    return sommes;
}

}  // namespace convtol::fichiers
