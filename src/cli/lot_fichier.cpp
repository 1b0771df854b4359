// Reading the list of conversions of `convtol lot`; see lot_fichier.h.
#include "cli/lot_fichier.h"

#include <array>
#include <map>

#include "platform/fichiers.h"
#include "platform/texte.h"
#include "ui/menu.h"

namespace convtol::cli {
namespace {

// The position of a name here is the field number LitLot passes to Champ, so reordering this array
// means renumbering Champ(0) to Champ(4). The list itself may give its columns in another order.
constexpr std::array<const char*, 5> Colonnes = {"origine", "destination", "dossier-origine", "donnees", "dossier"};
// Positions in this array and the next become the origine and destination numbers, which go to
// ui::PaireOfferte and index the ui legends, so their order has to agree with the ui tables.
constexpr std::array<const char*, 3> NomsOrigines = {"dos", "windows", "vantorel"};
constexpr std::array<const char*, 3> NomsDestinations = {"windows", "vantorel", "kso"};

// Position of nom in noms, compared without regard to case, or -1 when absent; callers test for
// the negative value before using it as an index.
template <std::size_t N>
int Index(std::string_view nom, const std::array<const char*, N>& noms) {
    for (std::size_t i = 0; i < N; ++i)
        if (texte::EgalSansCasse(nom, noms[i])) return static_cast<int>(i);
    return -1;
}

// Builds the error without throwing it; the caller writes the throw.
ErreurLot Faute(int ligne, const std::string& texte) { return {"ligne " + std::to_string(ligne) + " : " + texte}; }

// One record: its fields and the line it starts on.
struct Enregistrement {
    int ligne = 0;
    std::vector<std::string> champs;
};

// Cursor over the text, which it only views, so the text must outlive it. Between calls to
// Suivant, i_ stands at the start of a line or at the end of the text, and ligne_ is the number of
// that line.
class Lecteur {
public:
    explicit Lecteur(std::string_view t) : t_(t) {
        // A UTF-8 byte order mark left in place would stick to the first column name and make it
        // unknown.
        if (t_.substr(0, 3) == "\xEF\xBB\xBF") i_ = 3;
    }

    // The next record, comments and blank lines passed over; false at the end of the text.
    bool Suivant(char separateur, Enregistrement& e) {
        for (;;) {
            if (i_ >= t_.size()) return false;
            const std::size_t fin = t_.find('\n', i_);
            const std::string_view ligne = t_.substr(i_, fin == std::string_view::npos ? std::string_view::npos : fin - i_);
            const std::size_t debut = ligne.find_first_not_of(" \t\r");
            // This test is made only where a record starts, so a line beginning with # inside a
            // quoted field stays part of that field.
            if (debut == std::string_view::npos || ligne[debut] == '#') {
                Saute(fin);
                continue;
            }
            break;
        }
        // Taken before the fields are read, since a quoted field may span lines and move ligne_
        // on.
        e.ligne = ligne_;
        e.champs.clear();
        std::string champ;
        bool cite = false, fini = false;
        // Each pass reads one field. A separator at the end of a line calls for one more pass, so
        // "a,b," gives three fields, the last one empty.
        while (!fini) {
            // One field: optional spaces, then a quoted text or the plain text up to the separator.
            champ.clear();
            while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t')) ++i_;
            cite = i_ < t_.size() && t_[i_] == '"';
            if (cite) {
                // Kept for the error: an unclosed quote runs to the end of the text, by which time
                // ligne_ is far from the opening quote.
                const int debut = ligne_;
                ++i_;
                for (;;) {
                    if (i_ >= t_.size()) throw Faute(debut, "guillemet ouvert jamais fermé");
                    const char c = t_[i_++];
                    if (c == '"') {
                        // A doubled quote stands for one quote character: "a ""b""" in the list
                        // gives a "b".
                        if (i_ < t_.size() && t_[i_] == '"') {
                            champ += '"';
                            ++i_;
                            continue;
                        }
                        break;
                    }
                    if (c == '\n') ++ligne_;
                    champ += c;
                }
                while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\r')) ++i_;
                if (i_ < t_.size() && t_[i_] != separateur && t_[i_] != '\n')
                    throw Faute(ligne_, "texte après le guillemet fermant d'un champ");
            } else {
                while (i_ < t_.size() && t_[i_] != separateur && t_[i_] != '\n') champ += t_[i_++];
                // Drops trailing blanks and the carriage return of a CRLF line ending; blanks
                // inside quotes are kept.
                const std::size_t n = champ.find_last_not_of(" \t\r");
                champ.resize(n == std::string::npos ? 0 : n + 1);
                if (champ.find('"') != std::string::npos)
                    throw Faute(ligne_, "guillemet au milieu d'un champ (mettez le champ entier entre guillemets)");
            }
            e.champs.push_back(champ);
            if (i_ < t_.size() && t_[i_] == separateur) {
                ++i_;
            } else {
                fini = true;
                // i_ is on the newline here, so Saute steps past it and counts the line.
                if (i_ < t_.size()) Saute(i_);
            }
        }
        return true;
    }

    // The separator of the header line: a comma, or a semicolon when it holds none.
    char SeparateurEntete() const {
        // Searches with its own position and leaves i_ alone, so that Suivant still reads the
        // header afterwards.
        std::size_t j = i_;
        for (;;) {
            const std::size_t fin = t_.find('\n', j);
            const std::string_view ligne = t_.substr(j, fin == std::string_view::npos ? std::string_view::npos : fin - j);
            const std::size_t debut = ligne.find_first_not_of(" \t\r");
            if (debut != std::string_view::npos && ligne[debut] != '#')
                return ligne.find(',') == std::string_view::npos && ligne.find(';') != std::string_view::npos ? ';' : ',';
            if (fin == std::string_view::npos) return ',';
            j = fin + 1;
        }
    }

private:
    // Takes the position of the newline ending the current line, or npos when the last line has
    // none.
    void Saute(std::size_t finLigne) {
        i_ = finLigne == std::string_view::npos ? t_.size() : finLigne + 1;
        ++ligne_;
    }

    std::string_view t_;
    std::size_t i_ = 0;
    int ligne_ = 1;
};

}  // namespace

int IndexOrigine(std::string_view nom) { return Index(nom, NomsOrigines); }
int IndexDestination(std::string_view nom) { return Index(nom, NomsDestinations); }

std::string DossierSociete(const ConversionLot& c) {
    // Destination 0 is "windows": dossier "12" becomes the folder "Soc12" under donnees, while the
    // other destinations use "12" as it is.
    return fichiers::Joint(c.donnees, c.destination == 0 ? "Soc" + c.dossier : c.dossier);
}

// The first fault throws ErreurLot, so a caller gets the whole list in file order or nothing. A
// header with no records gives an empty list.
std::vector<ConversionLot> LitLot(std::string_view texte) {
    Lecteur lecteur(texte);
    const char separateur = lecteur.SeparateurEntete();
    Enregistrement e;
    if (!lecteur.Suivant(separateur, e)) throw ErreurLot{"la liste est vide : il y manque la ligne des titres"};
    // Column of each of the five names.
    std::array<int, Colonnes.size()> place;
    place.fill(-1);
    for (std::size_t k = 0; k < e.champs.size(); ++k) {
        const int c = Index(e.champs[k], Colonnes);
        if (c < 0) throw Faute(e.ligne, "colonne inconnue « " + e.champs[k] + " » (origine, destination, dossier-origine, donnees, dossier)");
        if (place[static_cast<std::size_t>(c)] >= 0) throw Faute(e.ligne, "colonne « " + e.champs[k] + " » en double");
        place[static_cast<std::size_t>(c)] = static_cast<int>(k);
    }
    // With unknown and duplicate names already refused, passing this loop means the header holds
    // exactly the five columns.
    for (std::size_t c = 0; c < Colonnes.size(); ++c)
        if (place[c] < 0) throw Faute(e.ligne, std::string("colonne « ") + Colonnes[c] + " » absente de la ligne des titres");
    const std::size_t nbColonnes = e.champs.size();

    std::vector<ConversionLot> liste;
    std::map<std::string, int> societes;  // company folder, in lower case -> line
    while (lecteur.Suivant(separateur, e)) {
        // An exact count keeps every index in place within e.champs for this record.
        if (e.champs.size() != nbColonnes)
            throw Faute(e.ligne, std::to_string(e.champs.size()) + " champs pour " + std::to_string(nbColonnes) + " colonnes");
        // Returns a reference into e, which the next call to Suivant overwrites; the values are
        // therefore copied into c.
        auto Champ = [&](std::size_t c) -> const std::string& { return e.champs[static_cast<std::size_t>(place[c])]; };
        for (std::size_t c = 0; c < Colonnes.size(); ++c)
            if (Champ(c).empty()) throw Faute(e.ligne, std::string("le champ « ") + Colonnes[c] + " » est vide");
        ConversionLot c;
        c.ligne = e.ligne;
        c.texteOrigine = Champ(0);
        c.texteDestination = Champ(1);
        c.dossierOrigine = Champ(2);
        c.donnees = Champ(3);
        c.dossier = Champ(4);
        c.origine = IndexOrigine(c.texteOrigine);
        if (c.origine < 0) throw Faute(e.ligne, "origine inconnue « " + c.texteOrigine + " » (dos, windows ou vantorel)");
        c.destination = IndexDestination(c.texteDestination);
        if (c.destination < 0)
            throw Faute(e.ligne, "destination inconnue « " + c.texteDestination + " » (windows, vantorel ou kso)");
        // Both numbers are known to be non-negative by now, which the casts to an index below rely
        // on.
        if (!ui::PaireOfferte(c.origine, c.destination))
            throw Faute(e.ligne, std::string("la conversion de ") + ui::LegendesOrigine[static_cast<std::size_t>(c.origine)] +
                                     " vers " + ui::LegendesDestination[static_cast<std::size_t>(c.destination)] +
                                     " n'est pas proposée");
        // Two conversions into one company folder would race for it; file names ignore case.
        const std::string cle = texte::LCase(fichiers::SansSeparateurFinal(DossierSociete(c)));
        // The key is the final folder, not the dossier field: with the same donnees, "A" to
        // windows and "SocA" to kso collide. emplace leaves the earlier entry in place, so
        // it->second is the line that first used the folder.
        if (auto [it, nouveau] = societes.emplace(cle, e.ligne); !nouveau)
            throw Faute(e.ligne, "le dossier " + DossierSociete(c) + " est déjà celui de la ligne " + std::to_string(it->second));
        liste.push_back(std::move(c));
    }
    return liste;
}

}  // namespace convtol::cli
