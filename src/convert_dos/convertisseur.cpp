// The DOS company's conversion; see convertisseur.h.
#include "convert_dos/convertisseur.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>

#include "convert_dos/cp850.h"
#include "convert_dos/dbf.h"
#include "convert_dos/disposition.h"
#include "convert_dos/etat_convertisseur.h"
#include "platform/dates.h"
#include "platform/fichiers.h"
#include "platform/jet/jet.h"
#include "platform/schema.h"
#include "platform/texte.h"
#include "platform/valeur.h"

namespace convtol::dos {
namespace {

// A failure of the conversion with its state (2: the DOS files, 3: anything else) and the message
// shown to the operator.
struct Echec {
    // Also becomes the exit status: Convertit writes it to the status file and then returns it.
    int etat;
    std::string message;
};

// One record the Windows edition refuses, or whose value cannot be read: named in the report
// file, and the conversion goes on with the next.
struct RefusEnreg {
    std::string raison;
};

// True for an engine error that refuses the record for its own values, not for the disk.
bool RefusDuRecord(const jet::Erreur& e) {
    switch (e.Numero()) {
        case jet::err::ValeurEnDouble: case jet::err::NullDansChampRequis: case jet::err::NullDansIndex:
        case jet::err::NullIncorrect: case jet::err::TexteVideRefuse: case jet::err::RegleValidation:
        case jet::err::ContrainteRefusee: case jet::err::EnregistrementLieRequis: case jet::err::ValeurTropLongue:
        case jet::err::TypeIncompatible: case jet::err::Depassement:
            return true;
        default:
            return false;
    }
}

// A text on one line of the report file: tabs and line breaks become spaces.
std::string SurUneLigne(std::string t) {
    for (char& c : t)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return t;
}

Echec Endommage(const std::string& fichier, const std::string& raison) {
    return {2, "!#Le fichier " + fichier + " est endommagé :@" + raison + "."};
}

// One DOS table, opened and checked, with the positions of its fields in the file.
struct Source {
    // Points into TablesDos() without owning it, so that list must outlive every Source kept in
    // sources_.
    const TableDos* table;
    std::string chemin;
    std::unique_ptr<LecteurDbf> dbf;
    // Parallel to table->champs: positions[i] is where champs[i] stands in this file, whatever
    // order the file keeps its fields in.
    std::vector<int> positions;
};

// Checks each expected field by name and type, so Enregistre can later read by position without
// testing again.
Source Ouvre(const TableDos& t, const std::string& dossier) {
    const auto noms = fichiers::Liste(dossier, t.fichier);
    if (noms.empty())
        throw Echec{2, std::string("!#Le fichier ") + t.fichier + " est introuvable dans le dossier@" + dossier + "."};
    Source s{&t, fichiers::Joint(dossier, noms.front()), nullptr, {}};
    try {
        s.dbf = std::make_unique<LecteurDbf>(s.chemin);
    } catch (const ErreurDbf& e) {
        throw Endommage(s.chemin, e.what());
    }
    for (const auto& c : t.champs) {
        const int p = s.dbf->Champ(c.dos);
        if (p < 0) throw Endommage(s.chemin, std::string("le champ ") + c.dos + " est absent");
        if (s.dbf->Champs()[static_cast<std::size_t>(p)].type != c.type)
            throw Endommage(s.chemin, std::string("le champ ") + c.dos + " n'est pas du type attendu");
        s.positions.push_back(p);
    }
    return s;
}

// The whole text must be consumed: "12.50" gives 12.5, while "12,5" stops at the comma and is
// refused, as is a leading space or plus sign.
bool Nombre(const std::string& s, double& x) {
    auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), x);
    return ec == std::errc() && fin == s.data() + s.size();
}

// Takes eight digits as year, month and day: "19991231" is read as 1999, 12 and 31. serie is set
// only on success.
bool LitDate(const std::string& s, double& serie) {
    if (s.size() != 8) return false;
    int a = 0, m = 0, j = 0;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    std::from_chars(s.data(), s.data() + 4, a);
    std::from_chars(s.data() + 4, s.data() + 6, m);
    std::from_chars(s.data() + 6, s.data() + 8, j);
    if (m < 1 || m > 12 || j < 1 || j > 31) return false;
    serie = dates::Serie(a, m, j);
    return true;
}

// The Windows value of one stored DOS field; false when the bytes are not a value of its type.
bool ValeurWindows(const ChampDos& c, const std::string& brut, convtol::Valeur& v) {
    // A blank text is an empty one; a blank number, date or logical was never typed.
    if (brut.empty()) {
        v = c.type == 'C' ? convtol::Valeur(std::string()) : convtol::Valeur::Null();
        return true;
    }
    // brut holds at least one character from here on, which the 'L' case needs to read brut[0].
    switch (c.type) {
        case 'C': v = convtol::Valeur(DepuisCp850(brut)); return true;
        case 'N': {
            double x = 0;
            if (!Nombre(brut, x)) return false;
            // The count of decimals in the table decides the type: with none, a stored 12.7
            // becomes the integer 12.
            v = c.decimales == 0 ? convtol::Valeur(static_cast<long long>(x)) : convtol::Valeur(x);
            return true;
        }
        case 'D': {
            double serie = 0;
            if (brut == "00000000") {
                v = convtol::Valeur::Null();
                return true;
            }
            if (!LitDate(brut, serie)) return false;
            v = convtol::Valeur::Date(serie);
            return true;
        }
        case 'L': {
            const char l = static_cast<char>(std::toupper(static_cast<unsigned char>(brut[0])));
            // T, Y and O mean true, F and N false, in either case; "?" is a logical left undecided
            // and becomes Null.
            if (brut.size() != 1 || (l != 'T' && l != 'Y' && l != 'O' && l != 'F' && l != 'N' && l != '?')) return false;
            v = l == '?' ? convtol::Valeur::Null() : convtol::Valeur(l == 'T' || l == 'Y' || l == 'O');
            return true;
        }
        default: return false;
    }
}

class Conversion {
public:
    Conversion(const Arguments& a) : a_(a) {}

    void Lance() {
        Etat(0, "Ouverture des fichiers Tolbrane Dos");
        if (!DeuxChiffres(a_.numero)) throw Echec{3, "!#Numéro de dossier incorrect : « " + a_.numero + " »."};
        const auto base = fichiers::Trouve(a_.travail, "tolbr" + a_.numero + ".mdb");
        if (!base) throw Echec{3, "!#La base tolbr" + a_.numero + ".mdb est introuvable dans le dossier@" + a_.travail + "."};
        if (!fichiers::EstDossier(a_.dos)) throw Echec{2, "!#Le dossier " + a_.dos + " est introuvable."};
        // Every file first: a missing or damaged one is found before anything is stored.
        for (const auto& t : TablesDos()) {
            sources_.push_back(Ouvre(t, a_.dos));
            total_ += sources_.back().dbf->NbEnregistrements();
        }
        auto db = jet::DefaultWorkspace().OpenDatabase(*base, false, false, jet::ConnexionTravail);
        jet::DefaultWorkspace().BeginTrans();
        try {
            for (const auto& s : sources_) Copie(s, *db);
            jet::DefaultWorkspace().CommitTrans(jet::dbForceOSFlush);
        } catch (...) {
            jet::DefaultWorkspace().Rollback();
            db->Close();
            throw;
        }
        db->Close();
        EcritSte();
        EcritBilan();
        Etat(-1, "Conversion terminée");
    }

    void Etat(int etat, const std::string& message) { EcritEtat(a_.travail, etat, message, total_, position_); }
    long Total() const { return total_; }
    long Position() const { return position_; }

private:
    static bool DeuxChiffres(const std::string& n) {
        return n.size() == 2 && n[0] >= '0' && n[0] <= '9' && n[1] >= '0' && n[1] <= '9';
    }

    // Where the fields of one DOS table go in its Windows recordset.
    struct Places {
        std::vector<int> positions;     // by DOS field; -1 for one not carried by name
        std::vector<std::size_t> tailles;  // declared size of a Windows text, cut to it
        int image = -1;                 // Ligne and Texte: the field made of several
    };

    static Places Place(const Source& s, const jet::Recordset& rs) {
        Places p;
        if (s.table->image) p.image = rs.FieldPosition(s.table->image);
        for (const auto& c : s.table->champs) {
            // A métré's line of text goes into the joined field, whole once gathered.
            const bool ligne = s.table->forme == Forme::Texte && texte::EgalSansCasse(c.dos, s.table->texte);
            const bool parNom = c.windows && c.octet < 0;
            const int pos = ligne ? p.image : parNom ? rs.FieldPosition(c.windows) : -1;
            p.positions.push_back(pos);
            const jet::Field* f = pos >= 0 ? &rs.FieldDef(pos) : nullptr;
            p.tailles.push_back(f && f->Type == jet::dbText && f->Size > 0 ? static_cast<std::size_t>(f->Size) : 65535);
        }
        return p;
    }

    void Copie(const Source& s, jet::Database& db) {
        const std::string nom = fichiers::DernierNom(s.chemin);
        Etat(1, nom);
        auto rs = db.OpenRecordset(s.table->windows, jet::dbOpenTable);
        const Places p = Place(s, *rs);
        Texte enCours;
        const int n = s.dbf->NbEnregistrements();
        for (int r = 0; r < n; ++r) {
            ++position_;
            // A record deleted in the DOS edition is no longer part of the company.
            if (s.dbf->Supprime(r)) {
                ++comptes_[s.table->windows].supprimes;
            } else if (s.table->forme == Forme::Texte) {
                Essaie(s, r, [&] { Accumule(s, r, p, *rs, enCours); });
            } else {
                Essaie(s, r, [&] { Enregistre(s, r, p, *rs, Lit(s, r)); });
            }
            if (position_ % PasEtat == 0) Etat(1, nom);
        }
        if (!enCours.valeurs.empty()) Essaie(s, enCours.premier, [&] { Enregistre(s, enCours.premier, p, *rs, enCours.valeurs); });
        comptes_[s.table->windows];  // a table met, even without records
        rs->Close();
    }

    // The Windows values of one DOS record, by field.
    std::vector<convtol::Valeur> Lit(const Source& s, int r) const {
        std::vector<convtol::Valeur> valeurs;
        for (std::size_t i = 0; i < s.table->champs.size(); ++i) {
            const ChampDos& c = s.table->champs[i];
            std::string brut;
            try {
                brut = s.dbf->Brut(r, s.positions[i]);
            } catch (const ErreurDbf& e) {
                throw Endommage(s.chemin, e.what());
            }
            convtol::Valeur v;
            if (!ValeurWindows(c, brut, v))
                throw RefusEnreg{"valeur illisible « " + DepuisCp850(brut) + " » dans le champ " + std::string(c.dos)};
            valeurs.push_back(std::move(v));
        }
        return valeurs;
    }

    // One Windows record from the values of one DOS record (r: the record named in a refusal).
    void Enregistre(const Source& s, int r, const Places& p, jet::Recordset& rs,
                    const std::vector<convtol::Valeur>& valeurs) {
        const TableDos& t = *s.table;
        std::string image = t.forme == Forme::Ligne ? ImageVide(t) : std::string();
        rs.AddNew();
        for (std::size_t i = 0; i < t.champs.size(); ++i) {
            const ChampDos& c = t.champs[i];
            convtol::Valeur v = valeurs[i];
            if (c.octet >= 0) {
                MetImage(image, c, v);
                continue;
            }
            if (p.positions[i] < 0) continue;
            // Cut by characters to the Windows field, as the Windows edition's own input would.
            if (c.type == 'C' && !v.EstNull()) v = convtol::Valeur(texte::Left(v.Texte(), p.tailles[i]));
            const bool raisonSociale = std::strcmp(t.windows, "DefSte") == 0 && std::strcmp(c.windows, "Nom") == 0;
            if (raisonSociale && !v.EstNull()) raisonSociale_ = v.Texte();
            try {
                rs.Set(p.positions[i], v);
            } catch (const jet::Erreur& e) {
                rs.CancelUpdate();
                if (!RefusDuRecord(e)) throw Refuse(s, std::to_string(r + 1), std::string(c.dos) + " : " + e.Description());
                throw RefusEnreg{std::string(c.dos) + " : " + e.Description()};
            }
        }
        try {
            if (t.forme == Forme::Ligne) {
                MetTotal(image, t.total);
                rs.Set(p.image, convtol::Valeur(texte::DepuisAnsi(image)));
            }
            rs.Update();
        } catch (const jet::Erreur& e) {
            rs.CancelUpdate();
            if (!RefusDuRecord(e)) throw Refuse(s, std::to_string(r + 1), e.Description());
            throw RefusEnreg{e.Description()};
        }
        ++comptes_[t.windows].stockes;
    }

    // Runs the storing of record r; a record refused alone is kept for the report file.
    void Essaie(const Source& s, int r, const std::function<void()>& stocke) {
        try {
            stocke();
        } catch (const RefusEnreg& e) {
            ++comptes_[s.table->windows].refuses;
            refus_.push_back("R\t" + std::string(s.table->windows) + "\t" + fichiers::DernierNom(s.chemin) + "\t" +
                             std::to_string(r + 1) + "\t" + SurUneLigne(e.raison));
        }
    }

    // The report file beside the status file: per Windows table, the records stored, refused and
    // left out (deleted in the DOS edition), then each refused record.
    void EcritBilan() {
        std::string t;
        for (const auto& [table, n] : comptes_)
            t += "T\t" + table + "\t" + std::to_string(n.stockes) + "\t" + std::to_string(n.refuses) + "\t" +
                 std::to_string(n.supprimes) + "\r\n";
        for (const auto& r : refus_) t += r + "\r\n";
        EcritFichierTravail(a_.travail, FichierBilan, t);
    }

    // A text being gathered from the records that follow one another with the same key.
    struct Texte {
        std::vector<std::string> cle;        // the stored bytes of the key fields
        std::vector<convtol::Valeur> valeurs;  // the first record's values, the text in the joined field
        int premier = 0;
    };

    void Accumule(const Source& s, int r, const Places& p, jet::Recordset& rs, Texte& enCours) {
        const TableDos& t = *s.table;
        std::vector<convtol::Valeur> valeurs = Lit(s, r);
        std::vector<std::string> cle;
        std::size_t ligne = 0;
        for (std::size_t i = 0; i < t.champs.size(); ++i) {
            if (t.champs[i].windows) cle.push_back(s.dbf->Brut(r, s.positions[i]));
            else if (texte::EgalSansCasse(t.champs[i].dos, t.texte)) ligne = i;
        }
        if (!enCours.valeurs.empty() && cle == enCours.cle) {
            convtol::Valeur& v = enCours.valeurs[ligne];
            v = convtol::Valeur(v.Texte() + "\r\n" + valeurs[ligne].Texte());
            return;
        }
        if (!enCours.valeurs.empty()) Enregistre(s, enCours.premier, p, rs, enCours.valeurs);
        enCours = {std::move(cle), std::move(valeurs), r};
    }

    static std::string ImageVide(const TableDos& t) {
        std::string image(TailleImage, '\0');
        for (const auto& c : t.champs)
            if (EstTexteImage(c))
                image.replace(static_cast<std::size_t>(c.octet), static_cast<std::size_t>(c.taille),
                              static_cast<std::size_t>(c.taille), ' ');
        return image;
    }

    static void Octets(std::string& image, int debut, int taille, std::uint64_t u) {
        for (int k = 0; k < taille; ++k)
            image[static_cast<std::size_t>(debut + k)] = static_cast<char>((u >> (8 * k)) & 0xFF);
    }

    static double Reel(const std::string& image, int debut) {
        std::uint64_t u = 0;
        for (int k = 7; k >= 0; --k)
            u = (u << 8) | static_cast<unsigned char>(image[static_cast<std::size_t>(debut + k)]);
        return std::bit_cast<double>(u);
    }

    // A value into its place of the line image: a text in Windows-1252 (one byte a character, so
    // that the cut is by characters), a whole number little-endian, a number with decimals as a double.
    static void MetImage(std::string& image, const ChampDos& c, const convtol::Valeur& v) {
        if (c.type == 'C') {
            const std::string ansi = texte::VersAnsi(v.EstNull() ? std::string() : v.Texte());
            const auto taille = static_cast<std::size_t>(c.taille);
            image.replace(static_cast<std::size_t>(c.octet), std::min(ansi.size(), taille), ansi, 0, taille);
        } else if (c.decimales == 0) {
            const double x = v.EstNull() ? 0 : v.Nombre();
            Octets(image, c.octet, c.taille, static_cast<std::uint64_t>(std::llround(x)));
        } else {
            Octets(image, c.octet, 8, std::bit_cast<std::uint64_t>(v.EstNull() ? 0.0 : v.Nombre()));
        }
    }

    static void MetTotal(std::string& image, const TableDos::Produit& total) {
        if (total.octet < 0) return;
        const double produit = Reel(image, total.facteur1) * Reel(image, total.facteur2);
        Octets(image, total.octet, 8, std::bit_cast<std::uint64_t>(produit));
    }

    static Echec Refuse(const Source& s, const std::string& numero, const std::string& raison) {
        const bool point = !raison.empty() && raison.back() == '.';
        return {2, "!#L'enregistrement " + numero + " du fichier " + s.chemin + "@ne peut pas être converti :@" +
                       raison + (point ? "" : ".")};
    }

    // The company's text file of the Windows edition: its name, then its version line.
    void EcritSte() {
        const int version = schema::Integree(schema::TolbraneWindows).version;
        const std::string chemin = fichiers::Natif(fichiers::Joint(a_.travail, "Ste" + a_.numero + ".dat"));
        // Binary mode keeps the \r\n written below as it is; text mode on Windows would turn it
        // into \r\r\n.
        std::ofstream out(chemin, std::ios::binary | std::ios::trunc);
        out << texte::VersAnsi(raisonSociale_ + "\r\nVersion : " + schema::TexteVersion(version) + "\r\n");
        // flush forces the buffered text out, so a failed opening or a full disk shows here and
        // not silently in the destructor.
        if (!out.flush()) throw Echec{3, "!#Le fichier " + chemin + " ne peut pas être écrit."};
    }

    struct Comptes {
        long stockes = 0, refuses = 0, supprimes = 0;
    };
    Arguments a_;
    std::map<std::string, Comptes> comptes_;  // by Windows table
    std::vector<std::string> refus_;          // the report file's lines of refused records
    std::vector<Source> sources_;
    long total_ = 0;
    long position_ = 0;
    std::string raisonSociale_;
};

// valeur is touched only when the prefix matches, so LitArguments can try the three in turn.
bool Prefixe(const std::string& arg, const char* prefixe, std::string& valeur) {
    const std::string p = prefixe;
    if (arg.size() < p.size() || !texte::EgalSansCasse(arg.substr(0, p.size()), p)) return false;
    valeur = arg.substr(p.size());
    return true;
}

}  // namespace

bool LitArguments(const std::vector<std::string>& args, Arguments& a) {
    int vus[3] = {0, 0, 0};
    for (const auto& arg : args) {
        if (Prefixe(arg, "DOS:::", a.dos)) ++vus[0];
        else if (Prefixe(arg, "Win:::", a.travail)) ++vus[1];
        else if (Prefixe(arg, "SOC:::", a.numero)) ++vus[2];
        else return false;
    }
    // "SOC:::" with nothing after it passes: the work folder is then known, and Lance refuses the
    // number through the status file.
    return vus[0] == 1 && vus[1] == 1 && vus[2] == 1 && !a.dos.empty() && !a.travail.empty();
}

int Convertit(const std::vector<std::string>& args, std::ostream& erreurs) {
    Arguments a;
    if (!LitArguments(args, a)) {
        erreurs << "convert.ex : usage : convert.ex DOS:::DOSSIER Win:::DOSSIER_TRAVAIL SOC:::NN\n";
        return 4;
    }
    // Built outside the try, so its counters are still there for the status written after a
    // failure.
    Conversion c(a);
    Echec echec{0, ""};
    try {
        c.Lance();
        return 0;
    } catch (const Echec& e) {
        echec = e;
    } catch (const jet::Erreur& e) {
        echec = {3, "!#La conversion Tolbrane Dos a échoué :@erreur " + std::to_string(e.Numero()) + " : " + e.Description() + "."};
    } catch (const fichiers::Erreur& e) {
        echec = {3, "!#La conversion Tolbrane Dos a échoué :@" + e.Raison() + " (" + e.Chemin() + ")."};
    } catch (const std::exception& e) {
        echec = {3, std::string("!#La conversion Tolbrane Dos a échoué :@") + e.what() + "."};
    }
    // Writing the status can itself fail; both messages then go to erreurs, and the exit status
    // stays that of the first failure.
    try {
        c.Etat(echec.etat, echec.message);
    } catch (const std::exception& e) {
        erreurs << "convert.ex : " << echec.message << "\nconvert.ex : état impossible à écrire : " << e.what() << '\n';
    }
    return echec.etat;
}

}  // namespace convtol::dos
