// Private profile files; see profil.h. The file is kept as a list of raw lines (ANSI bytes and
// their line ends) so that writing a key rewrites that one line and nothing else.
#include "platform/profil.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fichiers.h"
#include "platform/texte.h"

namespace convtol::profil {
namespace {

// Profile text is edited as a list of raw lines and carried to and from disk by the free functions
// at the end. Depuis splits the bytes, Analyse classifies one line on demand, and the lookups,
// listings and edits walk the lines with it, so no parsed form has to be kept in step with the
// text. Each free function loads the file anew; EcritCle chains that load, Profil::Ecrit and
// RemplaceFichier.
bool EstBlanc(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Rogne(std::string_view s) {
    while (!s.empty() && EstBlanc(s.front())) s.remove_prefix(1);
    while (!s.empty() && EstBlanc(s.back())) s.remove_suffix(1);
    return s;
}

bool EstGuillemet(char c) { return c == '"' || c == '\''; }

// The size test keeps a lone quote character from counting as both the opening and the closing
// one.
bool EntreGuillemets(std::string_view s) {
    return s.size() >= 2 && EstGuillemet(s.front()) && s.back() == s.front();
}

// What a line is, read from its bytes.
enum class Genre { Autre, Section, Cle };
// The views point into the analysed line, so a Lecture must not be used after that line's text
// changes or lignes_ grows.
struct Lecture {
    Genre genre = Genre::Autre;
    std::string_view nom;     // section or key, trimmed (ANSI bytes)
    std::string_view valeur;  // the raw bytes after "=" (key lines)
    std::size_t egal = 0;     // position of "=" in the line (key lines)
};

Lecture Analyse(std::string_view ligne) {
    Lecture l;
    std::string_view r = Rogne(ligne);
    if (r.empty() || r.front() == ';') return l;
    if (r.front() == '[') {
        auto fin = r.find(']');
        if (fin == std::string_view::npos) return l;
        l.genre = Genre::Section;
        l.nom = Rogne(r.substr(1, fin - 1));
        return l;
    }
    // The search runs on the untrimmed line so that egal is an offset Ecrit can cut at, and only
    // the first "=" separates. For " Nom = a=b", egal is 5, the name is "Nom" and the raw value is
    // " a=b".
    auto egal = ligne.find('=');
    if (egal == std::string_view::npos) return l;
    l.genre = Genre::Cle;
    l.nom = Rogne(ligne.substr(0, egal));
    l.valeur = ligne.substr(egal + 1);
    l.egal = egal;
    return l;
}

// The file's bytes are converted to UTF-8 before comparing, so that accented letters are compared
// in one encoding. Neither side is trimmed here; callers pass trimmed names.
bool MemeNom(std::string_view ansi, std::string_view utf8) {
    return texte::EgalSansCasse(texte::DepuisAnsi(ansi), utf8);
}

bool Contient(std::string_view s, char c) { return s.find(c) != std::string_view::npos; }

bool SansFinDeLigne(std::string_view s) {
    return !Contient(s, '\r') && !Contient(s, '\n') && !Contient(s, '\0');
}

// The value's bytes on its line: quoted when reading would otherwise change it.
std::string Encode(std::string_view valeur) {
    std::string ansi = texte::VersAnsi(valeur);
    // The tests look at the converted bytes, since those are what Decode will read. A value that
    // already has matching quotes gains a second pair: "a" is stored as ""a"", and Decode removes
    // only the outer pair.
    bool blancAuBord = !ansi.empty() && (EstBlanc(ansi.front()) || EstBlanc(ansi.back()));
    if (blancAuBord || EntreGuillemets(ansi)) return '"' + ansi + '"';
    return ansi;
}

std::string Decode(std::string_view brut) {
    // Trimming comes before the quote test, so blanks outside the quotes are dropped while those
    // inside them survive.
    std::string_view v = Rogne(brut);
    if (EntreGuillemets(v)) v = v.substr(1, v.size() - 2);
    return texte::DepuisAnsi(v);
}

}  // namespace

Profil Profil::Depuis(std::string_view octets) {
    Profil p;
    std::size_t debut = 0;
    // Text ending in a line feed adds no empty last line, and an unterminated last line gets an
    // empty fin. Octets can therefore give back exactly the bytes received.
    while (debut < octets.size()) {
        auto nl = octets.find('\n', debut);
        if (nl == std::string_view::npos) {
            p.lignes_.push_back({std::string(octets.substr(debut)), ""});
            break;
        }
        std::string_view contenu = octets.substr(debut, nl - debut);
        // Only a carriage return directly before the line feed joins the line end; one elsewhere
        // stays in the content.
        if (!contenu.empty() && contenu.back() == '\r') {
            contenu.remove_suffix(1);
            p.lignes_.push_back({std::string(contenu), "\r\n"});
        } else {
            p.lignes_.push_back({std::string(contenu), "\n"});
        }
        debut = nl + 1;
    }
    return p;
}

std::string Profil::Octets() const {
    std::string s;
    for (const auto& l : lignes_) s += l.contenu + l.fin;
    return s;
}

std::string Profil::FinDeLigne() const {
    // One CR LF line decides for a file with mixed ends. LF is chosen only when no CR LF is
    // present, and a file without any line end gets CR LF.
    bool lf = false;
    for (const auto& l : lignes_) {
        if (l.fin == "\r\n") return "\r\n";
        if (l.fin == "\n") lf = true;
    }
    return lf ? "\n" : "\r\n";
}

std::optional<std::size_t> Profil::Trouve(std::string_view section, std::string_view cle) const {
    section = Rogne(section);
    cle = Rogne(cle);
    bool dedans = false;
    for (std::size_t i = 0; i < lignes_.size(); ++i) {
        Lecture l = Analyse(lignes_[i].contenu);
        // Each header switches the flag again, so a key absent from the first block of a repeated
        // section is still found in a later block.
        if (l.genre == Genre::Section)
            dedans = MemeNom(l.nom, section);
        else if (dedans && l.genre == Genre::Cle && MemeNom(l.nom, cle))
            return i;
    }
    return std::nullopt;
}

std::optional<std::string> Profil::Lit(std::string_view section, std::string_view cle) const {
    auto p = Trouve(section, cle);
    if (!p) return std::nullopt;
    return Decode(Analyse(lignes_[*p].contenu).valeur);
}

bool Profil::Ecrit(std::string_view section, std::string_view cle, std::string_view valeur) {
    section = Rogne(section);
    cle = Rogne(cle);
    // Every check comes before the first change to lignes_, so a refusal leaves the profile as it
    // was. A "]" would end the section name early when read back.
    if (section.empty() || Contient(section, ']') || !SansFinDeLigne(section)) return false;
    if (cle.empty() || Contient(cle, '=') || cle.front() == '[' || cle.front() == ';' || !SansFinDeLigne(cle))
        return false;
    if (!SansFinDeLigne(valeur)) return false;

    const std::string code = Encode(valeur);
    if (auto p = Trouve(section, cle)) {
        auto& ligne = lignes_[*p];
        // The text up to and including "=" is kept, and everything after it is replaced: "Nom = 1"
        // set to 2 becomes "Nom =2". The line end is held apart in fin and does not change.
        ligne.contenu = ligne.contenu.substr(0, Analyse(ligne.contenu).egal + 1) + code;
        return true;
    }

    const std::string fin = FinDeLigne();
    const std::string nouvelle = texte::VersAnsi(cle) + "=" + code;
    // Inside the first section of that name: after its last non-blank line.
    for (std::size_t i = 0; i < lignes_.size(); ++i) {
        Lecture l = Analyse(lignes_[i].contenu);
        if (l.genre != Genre::Section || !MemeNom(l.nom, section)) continue;
        // Starting from the header lets an empty section receive its key directly below it. With
        // lines [A], x=1, a blank and [B], apres ends at 1 and the key goes in at index 2, leaving
        // the blank line before [B].
        std::size_t apres = i;
        for (std::size_t j = i + 1; j < lignes_.size(); ++j) {
            if (Analyse(lignes_[j].contenu).genre == Genre::Section) break;
            if (!Rogne(lignes_[j].contenu).empty()) apres = j;
        }
        // An unterminated last line needs an end first, or the new key would be joined to it in
        // Octets.
        if (lignes_[apres].fin.empty()) lignes_[apres].fin = fin;
        lignes_.insert(lignes_.begin() + static_cast<std::ptrdiff_t>(apres) + 1, Ligne{nouvelle, fin});
        return true;
    }

    // A new section at the end, after a blank line.
    if (!lignes_.empty()) {
        if (lignes_.back().fin.empty()) lignes_.back().fin = fin;
        if (!Rogne(lignes_.back().contenu).empty()) lignes_.push_back({"", fin});
    }
    lignes_.push_back({"[" + texte::VersAnsi(section) + "]", fin});
    lignes_.push_back({nouvelle, fin});
    return true;
}

std::vector<std::string> Profil::Sections() const {
    std::vector<std::string> noms;
    for (const auto& ligne : lignes_) {
        Lecture l = Analyse(ligne.contenu);
        if (l.genre != Genre::Section) continue;
        std::string nom = texte::DepuisAnsi(l.nom);
        bool vu = false;
        // The comparison ignores case, so the first spelling met is the one returned.
        for (const auto& n : noms) vu = vu || texte::EgalSansCasse(n, nom);
        if (!vu) noms.push_back(std::move(nom));
    }
    return noms;
}

std::vector<std::string> Profil::Cles(std::string_view section) const {
    section = Rogne(section);
    std::vector<std::string> noms;
    bool dedans = false;
    for (const auto& ligne : lignes_) {
        Lecture l = Analyse(ligne.contenu);
        if (l.genre == Genre::Section) {
            // Repeated blocks of the section contribute to one list, which matches the way Trouve
            // searches them.
            dedans = MemeNom(l.nom, section);
        } else if (dedans && l.genre == Genre::Cle && !l.nom.empty()) {
            // Lines such as "=x" are key lines with an empty name; the test above leaves them out
            // of the list.
            std::string nom = texte::DepuisAnsi(l.nom);
            bool vu = false;
            for (const auto& n : noms) vu = vu || texte::EgalSansCasse(n, nom);
            if (!vu) noms.push_back(std::move(nom));
        }
    }
    return noms;
}

// ---- Files ---------------------------------------------------------------------------------

namespace {

// Closes a descriptor on every path out of a function.
struct Descripteur {
    int fd = -1;
    ~Descripteur() {
        if (fd >= 0) ::close(fd);
    }
};

enum class Etat { Absent, Lu, Illisible };

// Absent and Illisible are kept apart for EcritCle: it starts an empty profile for the first but
// gives up on the second, so that content it could not read is not replaced. The bytes are
// complete only when the result is Lu.
Etat LitOctets(const std::string& chemin, std::string& octets) {
    Descripteur f{::open(chemin.c_str(), O_RDONLY | O_CLOEXEC)};
    if (f.fd < 0) return errno == ENOENT || errno == ENOTDIR ? Etat::Absent : Etat::Illisible;
    struct stat st {};
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return Etat::Illisible;
    octets.clear();
    char tampon[65536];
    for (;;) {
        ssize_t n = ::read(f.fd, tampon, sizeof tampon);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Etat::Illisible;
        if (n == 0) return Etat::Lu;
        octets.append(tampon, static_cast<std::size_t>(n));
    }
}

bool EcritTout(int fd, std::string_view octets) {
    while (!octets.empty()) {
        ssize_t n = ::write(fd, octets.data(), octets.size());
        if (n < 0 && errno == EINTR) continue;
        // A write may accept only part of the bytes, so the loop goes on with the remainder; a
        // result of zero counts as a failure rather than looping forever.
        if (n <= 0) return false;
        octets.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Writes the whole file beside the target, flushes it, then renames it over the target, so that
// the target is always either the old file or the new one.
bool RemplaceFichier(const std::string& chemin, std::string_view octets) {
    std::string dossier = fichiers::DossierParent(chemin);
    std::string nom = fichiers::DernierNom(chemin);
    static std::mt19937_64 alea{std::random_device{}()};
    std::string temporaire;
    Descripteur f;
    for (int essai = 0; essai < 100 && f.fd < 0; ++essai) {
        char suffixe[32];
        std::snprintf(suffixe, sizeof suffixe, ".%d.%08llx", static_cast<int>(::getpid()),
                      static_cast<unsigned long long>(alea() & 0xFFFFFFFFu));
        temporaire = fichiers::Joint(dossier.empty() ? "." : dossier, "~" + nom + suffixe);
        // O_EXCL guarantees that an existing file is not opened as the temporary one. Only a name
        // already taken leads to another attempt, up to 100; other errors end the call.
        f.fd = ::open(temporaire.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (f.fd < 0 && errno != EEXIST) return false;
    }
    if (f.fd < 0) return false;
    struct stat ancien {};
    // The rename puts a new file in place of the old one, so the old permissions are copied first.
    // A file that did not exist keeps 0666 reduced by the umask.
    if (::stat(chemin.c_str(), &ancien) == 0) ::fchmod(f.fd, ancien.st_mode & 07777);
    bool ok = EcritTout(f.fd, octets) && ::fsync(f.fd) == 0;
    // The close comes first in the expression so that it runs even after a failed write, and its
    // own error also prevents the rename. Setting fd to -1 then stops the destructor from closing
    // the descriptor twice.
    ok = ::close(f.fd) == 0 && ok;
    f.fd = -1;
    if (ok) ok = ::rename(temporaire.c_str(), chemin.c_str()) == 0;
    if (!ok) {
        ::unlink(temporaire.c_str());
        return false;
    }
    try {
        fichiers::SynchroniseDossier(dossier.empty() ? "." : dossier);
    } catch (const fichiers::Erreur&) {
        // The new file is in place; only the flush of the folder entry failed.
    }
    return true;
}

// The path on disk: found without regard to case, and through a symbolic link to its target so
// that the rename replaces the file and not the link.
std::string CheminReel(const std::string& fichier) {
    std::string chemin = fichiers::Resout(fichier);
    struct stat st {};
    // lstat examines the link itself, where stat would follow it and not reveal it.
    if (::lstat(chemin.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return chemin;
    char* reel = ::realpath(chemin.c_str(), nullptr);
    if (!reel) return chemin;
    std::string r = reel;
    std::free(reel);
    return r;
}

}  // namespace

std::string LitCle(const std::string& fichier, std::string_view section, std::string_view cle,
                   std::string_view defaut, std::size_t taille) {
    std::string octets;
    std::optional<std::string> v;
    // A key present with an empty value yields an empty string, not defaut; the default is used
    // only when v stays unset.
    if (LitOctets(CheminReel(fichier), octets) == Etat::Lu) v = Profil::Depuis(octets).Lit(section, cle);
    // The length limit applies to the default as well as to a value read from the file.
    return texte::Left(v ? *v : std::string(defaut), taille);
}

bool EcritCle(const std::string& fichier, std::string_view section, std::string_view cle,
              std::string_view valeur) {
    // The path is resolved once, so the read and the replacement concern the same file.
    const std::string chemin = CheminReel(fichier);
    std::string octets;
    Etat etat = LitOctets(chemin, octets);
    if (etat == Etat::Illisible) return false;
    Profil p = etat == Etat::Lu ? Profil::Depuis(octets) : Profil();
    if (!p.Ecrit(section, cle, valeur)) return false;
    std::string nouveau = p.Octets();
    // When the key already holds this value in the same written form, the file is not replaced and
    // keeps its modification time.
    if (etat == Etat::Lu && nouveau == octets) return true;
    return RemplaceFichier(chemin, nouveau);
}

std::vector<std::string> ClesSection(const std::string& fichier, std::string_view section) {
    std::string octets;
    if (LitOctets(CheminReel(fichier), octets) != Etat::Lu) return {};
    return Profil::Depuis(octets).Cles(section);
}

std::vector<std::string> SectionsFichier(const std::string& fichier) {
    std::string octets;
    if (LitOctets(CheminReel(fichier), octets) != Etat::Lu) return {};
    return Profil::Depuis(octets).Sections();
}

}  // namespace convtol::profil
