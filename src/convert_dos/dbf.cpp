// dBase III files through shapelib; see dbf.h.
#include "convert_dos/dbf.h"

#include <shapefil.h>

#include <cstdio>
#include <filesystem>

#include "platform/fichiers.h"
#include "platform/texte.h"

namespace convtol::dos {
namespace {

// shapelib reports its failures through a hook without context: the last one is kept here and
// becomes part of the reason raised (one converter thread uses the files at a time).
thread_local std::string derniereErreur;
void RetientErreur(const char* message) { derniereErreur = message ? message : ""; }

// shapelib puts its own extension (".dbf") on every name it is given, and the DOS edition's
// company file is a ".DAT": the file it asks for is answered with the file actually meant.
thread_local std::string cheminReel;
SAFile OuvreReel(const char* nom, const char* acces) {
    const std::string n = nom;
    const bool dbf = n.size() >= 4 && texte::EgalSansCasse(n.substr(n.size() - 4), ".dbf");
    return reinterpret_cast<SAFile>(std::fopen(dbf ? cheminReel.c_str() : nom, acces));
}

SAHooks Crochets(const std::string& chemin) {
    SAHooks h;
    SASetupDefaultHooks(&h);
    h.Error = &RetientErreur;
    h.FOpen = &OuvreReel;
    cheminReel = fichiers::Natif(chemin);
    return h;
}

DBFHandle H(void* h) { return static_cast<DBFHandle>(h); }

unsigned Mot(const unsigned char* p) { return p[0] | (p[1] << 8u); }
unsigned long Long(const unsigned char* p) {
    return p[0] | (p[1] << 8u) | (p[2] << 16u) | (static_cast<unsigned long>(p[3]) << 24u);
}

// The 32-byte header, read before shapelib sees the file: shapelib takes a short file or a wrong
// version byte as it comes, and would read records past the end as blanks.
void VerifieEntete(const std::string& chemin) {
    std::FILE* f = std::fopen(fichiers::Natif(chemin).c_str(), "rb");
    if (!f) throw ErreurDbf("il ne peut pas être ouvert");
    unsigned char e[32];
    const std::size_t lu = std::fread(e, 1, sizeof e, f);
    std::fclose(f);
    if (lu < sizeof e) throw ErreurDbf("son en-tête est incomplet");
    // dBase III: 0x03, or 0x83 with a memo file.
    if (e[0] != 0x03 && e[0] != 0x83) throw ErreurDbf("ce n'est pas un fichier dBase III");
    const unsigned long nb = Long(e + 4);
    const unsigned entete = Mot(e + 8), longueur = Mot(e + 10);
    if (entete < 33 || (entete - 1) % 32 != 0 || longueur < 1)
        throw ErreurDbf("son en-tête est incohérent");
    std::error_code ec;
    const auto taille = std::filesystem::file_size(fichiers::Natif(chemin), ec);
    if (ec) throw ErreurDbf("sa taille ne peut pas être lue");
    if (taille < entete + static_cast<unsigned long long>(nb) * longueur)
        throw ErreurDbf("il est tronqué (" + std::to_string(nb) + " enregistrements annoncés)");
}

}  // namespace

LecteurDbf::LecteurDbf(const std::string& chemin) {
    VerifieEntete(chemin);
    SAHooks crochets = Crochets(chemin);
    derniereErreur.clear();
    h_ = DBFOpenLL(fichiers::Natif(chemin).c_str(), "rb", &crochets);
    if (!h_) throw ErreurDbf("il ne peut pas être lu" + (derniereErreur.empty() ? "" : " (" + derniereErreur + ")"));
    nb_ = DBFGetRecordCount(H(h_));
    const int n = DBFGetFieldCount(H(h_));
    for (int i = 0; i < n; ++i) {
        char nom[XBASE_FLDNAME_LEN_READ + 1] = {};
        int largeur = 0, decimales = 0;
        DBFGetFieldInfo(H(h_), i, nom, &largeur, &decimales);
        const char type = DBFGetNativeFieldType(H(h_), i);
        if (type != 'C' && type != 'N' && type != 'F' && type != 'D' && type != 'L') {
            DBFClose(H(h_));
            h_ = nullptr;
            throw ErreurDbf(std::string("le champ ") + nom + " est d'un type inconnu");
        }
        champs_.push_back({nom, type == 'F' ? 'N' : type, largeur, decimales});
    }
    // The fields follow the deletion mark, one after the other (shapelib places them so and refuses
    // a header whose fields run past the record length).
    std::size_t debut = 1;
    for (const auto& c : champs_) {
        debuts_.push_back(debut);
        debut += static_cast<std::size_t>(c.largeur);
    }
}

LecteurDbf::~LecteurDbf() {
    if (h_) DBFClose(H(h_));
}

int LecteurDbf::Champ(std::string_view nom) const {
    for (std::size_t i = 0; i < champs_.size(); ++i)
        if (texte::EgalSansCasse(champs_[i].nom, nom)) return static_cast<int>(i);
    return -1;
}

bool LecteurDbf::Supprime(int enreg) const { return DBFIsRecordDeleted(H(h_), enreg) != 0; }

std::string LecteurDbf::Brut(int enreg, int champ) const {
    derniereErreur.clear();
    const char* r = DBFReadTuple(H(h_), enreg);
    if (!r) throw ErreurDbf("l'enregistrement " + std::to_string(enreg + 1) + " ne peut pas être lu");
    const auto i = static_cast<std::size_t>(champ);
    std::string s(r + debuts_[i], static_cast<std::size_t>(champs_[i].largeur));
    const auto fin = s.find_last_not_of(' ');
    s.erase(fin == std::string::npos ? 0 : fin + 1);
    const auto debut = s.find_first_not_of(' ');
    if (champs_[static_cast<std::size_t>(champ)].type != 'C' && debut != std::string::npos) s.erase(0, debut);
    return s;
}

EcrivainDbf::EcrivainDbf(const std::string& chemin, const std::vector<ChampDbf>& champs)
    : chemin_(chemin), champs_(champs) {
    SAHooks crochets = Crochets(chemin);
    derniereErreur.clear();
    // Language driver 2: code page 850, as the DOS edition's own files declare it.
    h_ = DBFCreateLL(fichiers::Natif(chemin).c_str(), "LDID/2", &crochets);
    if (!h_) throw ErreurDbf("il ne peut pas être créé" + (derniereErreur.empty() ? "" : " (" + derniereErreur + ")"));
    for (const auto& c : champs_) {
        longueur_ += static_cast<std::size_t>(c.largeur);
        if (DBFAddNativeFieldType(H(h_), c.nom.c_str(), c.type, c.largeur, c.decimales) < 0) {
            DBFClose(H(h_));
            h_ = nullptr;
            throw ErreurDbf("le champ " + c.nom + " ne peut pas être déclaré");
        }
    }
}

EcrivainDbf::~EcrivainDbf() {
    if (h_) DBFClose(H(h_));
}

void EcrivainDbf::Ajoute(const std::vector<std::string>& valeurs) {
    if (valeurs.size() != champs_.size()) throw ErreurDbf("nombre de valeurs différent du nombre de champs");
    // Stored as dBase writes it: numbers right-aligned, the rest left-aligned, blanks for none
    // (shapelib's typed writers would mark an empty number with "*").
    std::string r(longueur_, ' ');
    std::size_t debut = 1;
    for (std::size_t i = 0; i < valeurs.size(); ++i) {
        const ChampDbf& c = champs_[i];
        const std::size_t largeur = static_cast<std::size_t>(c.largeur);
        const std::string& v = valeurs[i];
        if (v.size() > largeur) throw ErreurDbf("la valeur du champ " + c.nom + " est trop longue");
        r.replace(debut + (c.type == 'N' ? largeur - v.size() : 0), v.size(), v);
        debut += largeur;
    }
    if (!DBFWriteTuple(H(h_), nb_, r.data()))
        throw ErreurDbf("l'enregistrement " + std::to_string(nb_ + 1) + " ne peut pas être écrit");
    ++nb_;
}

void EcrivainDbf::SupprimeDernier() {
    if (nb_ == 0 || !DBFMarkRecordDeleted(H(h_), nb_ - 1, 1)) throw ErreurDbf("aucun enregistrement à supprimer");
}

void EcrivainDbf::Ferme() {
    if (!h_) return;
    DBFClose(H(h_));
    h_ = nullptr;
    if (!fichiers::EstFichier(chemin_)) throw ErreurDbf("il n'a pas pu être écrit");
}

}  // namespace convtol::dos
