// The "Tolbrane DOS" sample company; see exemple_dos.h.
#include "exemple/exemple_dos.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "convert_dos/cp850.h"
#include "convert_dos/dbf.h"
#include "convert_dos/disposition.h"
#include "exemple/exemple_ecriture.h"
#include "platform/dates.h"
#include "platform/fichiers.h"
#include "platform/valeur.h"

namespace convtol::exemple {
namespace {

// The stored text of a value in a field of the DOS layout.
std::string Stocke(const dos::ChampDos& c, const Valeur& v) {
    // Null and empty values become blank text before the type is looked at, so a missing number is
    // not written as zero.
    if (v.EstNull() || v.EstEmpty()) return "";
    char tampon[64];
    switch (c.type) {
        // Converted before being cut: CP850 uses one byte per character, so the field width in
        // bytes cannot split an accented letter.
        case 'C': return dos::VersCp850(v.Texte()).substr(0, static_cast<std::size_t>(c.largeur));
        // The layout sets the decimals: 12.5 in a field with two is stored as "12.50".
        case 'N': std::snprintf(tampon, sizeof tampon, "%.*f", c.decimales, v.Nombre()); return tampon;
        case 'D': {
            const auto p = dates::Decompose(v.Nombre());
            // Year, month and day without separators: 30 September 2001 becomes "20010930".
            std::snprintf(tampon, sizeof tampon, "%04d%02d%02d", p.annee, p.mois, p.jour);
            return tampon;
        }
        default: return v.Nombre() != 0 ? "T" : "F";
    }
}

// What the DOS edition did not have of the Windows records written into its files: the notes
// (Memo) of clients, suppliers, articles, quotes and invoices, and the VAT code 0 that the Windows
// edition keeps as "no rate". A value given for such a field is not kept; such a record is not
// written.
constexpr std::pair<std::string_view, std::string_view> ChampsAbsents[] = {
    {"Client", "Memo"}, {"Fournisseur", "Memo"}, {"Article", "Memo"}, {"Devis", "Memo"}, {"Facture", "Memo"}};
struct EnregistrementAbsent {
    std::string_view table, champ, stocke;  // the record whose field holds this stored text
};
constexpr EnregistrementAbsent EnregistrementsAbsents[] = {{"TVA", "Code", "0"}};

// What the DOS edition's files hold that the Windows edition never sees: a client removed in the
// DOS edition, still in its file after the others, marked deleted, never converted.
struct EnregistrementSupprime {
    std::string_view table;
    std::pair<std::string_view, std::string_view> champs[2];
};
constexpr EnregistrementSupprime EnregistrementsSupprimes[] = {
    {"Client", {{"Code", "SUPPRIME"}, {"Nom", "Client supprimé"}}}};

// One DOS table being written, its values given by the Windows names of their fields (for a part
// of a line image, the part's name). A value not given leaves the field blank. A métré's text
// ("Lignes") becomes one record per line of it, the other fields repeated.
class TableDos final : public Enregistreur {
public:
    TableDos(const std::string& dossier, const dos::TableDos& t, long& n)
        : t_(t), f_(fichiers::Joint(dossier, t_.ecrit), dos::ChampsDbf(t_)), valeurs_(t_.champs.size()), n_(n) {
        for (const auto& a : EnregistrementsAbsents)
            if (a.table == t_.windows) absent_ = &a;
        if (t_.forme == dos::Forme::Texte)
            for (std::size_t i = 0; i < t_.champs.size(); ++i)
                if (std::strcmp(t_.champs[i].dos, t_.texte) == 0) ligneTexte_ = i;
    }

    void Nouveau() override {}
    void Met(std::string_view champ, const Valeur& v) override {
        if (t_.forme == dos::Forme::Texte && champ == t_.image) {
            texte_ = v.EstNull() || v.EstEmpty() ? std::string() : v.Texte();
            return;
        }
        const std::size_t i = Position(champ);
        if (i != Absent) valeurs_[i] = Stocke(t_.champs[i], v);
    }
    void Ecrit() override {
        if (t_.forme == dos::Forme::Texte) {
            EcritLignes();
        } else if (!absent_ || valeurs_[Position(absent_->champ)] != absent_->stocke) {
            f_.Ajoute(valeurs_);
            ++n_;
        }
        for (auto& v : valeurs_) v.clear();
    }
    void Ferme() override {
        for (const auto& x : EnregistrementsSupprimes) {
            if (x.table != t_.windows) continue;
            for (const auto& [champ, valeur] : x.champs) Met(champ, Valeur(valeur));
            f_.Ajoute(valeurs_);
            f_.SupprimeDernier();
            for (auto& v : valeurs_) v.clear();
        }
        f_.Ferme();
    }

private:
    static constexpr std::size_t Absent = static_cast<std::size_t>(-1);

    // CR LF ends a line of a métré.
    void EcritLignes() {
        std::size_t debut = 0;
        for (;;) {
            const std::size_t fin = texte_.find("\r\n", debut);
            const std::string_view ligne =
                std::string_view(texte_).substr(debut, fin == std::string::npos ? fin : fin - debut);
            valeurs_[ligneTexte_] = Stocke(t_.champs[ligneTexte_], Valeur(ligne));
            f_.Ajoute(valeurs_);
            ++n_;
            if (fin == std::string::npos) break;
            debut = fin + 2;
        }
        texte_.clear();
    }

    // Records are filled in field order mostly: the search starts after the last field found.
    std::size_t Position(std::string_view champ) {
        const std::size_t n = t_.champs.size();
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t i = (curseur_ + k) % n;
            const auto& c = t_.champs[i];
            if (c.windows && champ == c.windows) {
                curseur_ = i + 1;
                return i;
            }
        }
        for (const auto& [table, absent] : ChampsAbsents)
            if (table == t_.windows && absent == champ) return Absent;
        throw std::logic_error(std::string("champ Dos inconnu : ") + t_.windows + "." + std::string(champ));
    }

    const dos::TableDos& t_;
    dos::EcrivainDbf f_;
    std::vector<std::string> valeurs_;
    std::size_t curseur_ = 0;
    const EnregistrementAbsent* absent_ = nullptr;
    std::size_t ligneTexte_ = 0;
    std::string texte_;
    long& n_;
};

// The DOS company folder, in the layout the external converter reads.
class EditionDos final : public Edition {
public:
    EditionDos(const std::string& dossier, long& n) : dossier_(dossier), n_(n) {}
    std::unique_ptr<Enregistreur> Ouvre(std::string_view table) override {
        for (const auto& t : dos::TablesDos())
            if (table == t.windows) return std::make_unique<TableDos>(dossier_, t, n_);
        throw std::logic_error("table Dos inconnue : " + std::string(table));
    }
    // The parts of the line image, each in its field.
    void MetLigne(Enregistreur& t, const LigneDoc& l) override {
        t.Met("IdTranche", l.idTranche);
        t.Met("NivOuv", Valeur::Entier(l.nivOuv));
        t.Met("Type", std::string(1, l.type));
        t.Met("CodeElement", l.code);
        t.Met("Libelle", l.libelle);
        t.Met("Drapeaux", l.drapeaux);
        t.Met("Qte", l.qte);
        t.Met("QteInit", l.qteInit);
        t.Met("DebF", l.debF);
        t.Met("DebM", l.debM);
        t.Met("DebA", l.debA);
        t.Met("FgF", l.fgF);
        t.Met("FgM", l.fgM);
        t.Met("Ben", l.ben);
        t.Met("PrF", l.prF);
        t.Met("PrMA", l.prMA);
        t.Met("Pv", l.pv);
        t.Met("PvInit", l.pvInit);
        t.Met("PvNet", l.pvNet);
        t.Met("Tva", std::string(1, l.tva));
        t.Met("Compte", l.compte);
        t.Met("Unite", l.unite);
        t.Met("Metre", Valeur::Entier(l.metre));
        t.Met("SsTrait", Valeur::EntierLong(l.ssTrait));
        t.Met("Temps", l.temps);
    }

private:
    std::string dossier_;
    long& n_;
};

}  // namespace

void EcritDos(const Societe& s, const std::string& dossier, long& n) {
    EditionDos e(dossier, n);
    EcritSociete(s, e);
    EcritTiers(s, e);
    EcritCatalogue(s, e);
    EcritDocuments(s, e);
    EcritAchats(s, e);
    EcritCompta(s, e);
    EcritSuivi(s, e);
}

}  // namespace convtol::exemple
