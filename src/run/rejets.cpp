// The reject list of a run; see rejets.h.
#include "run/rejets.h"

#include <array>

#include "platform/valeur.h"
#include "run/catalogue.h"
#include "run/etat.h"

namespace convtol::run {
namespace {

// Keeps, for each catalogue row, the rejects named during a run and the counts of records left out
// by rule. The ways of refusing a record all end in Nomme(int, Rejet), which counts it, shows it
// to the observer and stores it while there is room; Ecartes::Compte adds to the same lists. These
// lists and the observer are function statics that outlast a run, so Vide must come between runs.
// Cle and ClePrimaire build key text for the rejects.
struct ListeLigne {
    long nombre = 0;
    std::vector<Rejet> premiers;
    long ecartes = 0;
    std::vector<std::pair<std::string, long>> regles;  // the rules that left records out
};

// Row 0 holds what was named outside the catalogue's rows.
std::array<ListeLigne, run::NbElements + 1>& Listes() {
    static std::array<ListeLigne, run::NbElements + 1> listes;
    return listes;
}

Rejets::Observateur& ObservateurCourant() {
    static Rejets::Observateur observateur;
    return observateur;
}

std::size_t Index(int ligne) {
    // A row outside 1..NbElements falls on slot 0, which keeps the array index in range.
    return ligne >= 1 && ligne <= run::NbElements ? static_cast<std::size_t>(ligne) : 0;
}

// A value as it reads in a key: texts quoted, numbers and dates in their text form.
std::string TexteValeur(const Valeur& v) {
    if (v.EstNull()) return "Null";
    if (v.EstEmpty()) return "\"\"";
    try {
        std::string t = v.Texte();
        // The quotes let LitCle read back whole a text that holds its field separator: `Nom="A,
        // B"` gives one value, A, B.
        return v.EstTexte() || v.EstDate() ? "\"" + t + "\"" : t;
    } catch (const std::exception&) {
        return Decrit(v);
    }
}

void AjouteChamp(std::string& cle, const jet::Recordset& rs, std::string_view champ) {
    Valeur v;
    try {
        v = rs.Get(champ);
    } catch (const jet::Erreur&) {
        return;  // not a field of this recordset, or no current record
    }
    // Reached only after a successful read, so a field left out leaves no stray separator.
    if (!cle.empty()) cle += ", ";
    cle += std::string(champ) + "=" + TexteValeur(v);
}

}  // namespace

void Rejets::Nomme(int ligne, Rejet rejet) {
    const std::size_t i = Index(ligne);
    ListeLigne& l = Listes()[i];
    ++l.nombre;
    // Must run before the move below, which may empty the reject; the 101st record is still
    // counted and observed, but not stored.
    if (ObservateurCourant()) ObservateurCourant()(static_cast<int>(i), rejet);
    if (l.premiers.size() < NbGardes) l.premiers.push_back(std::move(rejet));
}

void Rejets::Nomme(int ligne, std::string_view table, std::string cle, std::string raison) {
    Nomme(ligne, Rejet{std::string(table), std::move(cle), std::move(raison)});
}

void Refuse(int ligne, Refus refus) { Rejets::Nomme(ligne, std::move(refus)); }

void RefuseLigneEnCours(Refus refus) { Refuse(Etat().LigneEnCours, std::move(refus)); }

std::string TexteCles(std::initializer_list<std::pair<std::string_view, std::string>> cles) {
    std::string t;
    for (const auto& [nom, valeur] : cles) {
        if (!t.empty()) t += ", ";
        t += std::string(nom) + "=" + valeur;
    }
    return t;
}

void Rejets::NommeErreur(int ligne, std::string_view table, std::string cle, const std::exception& erreur) {
    const auto* j = dynamic_cast<const jet::Erreur*>(&erreur);
    Nomme(ligne, Rejet{std::string(table), std::move(cle), TexteErreur(erreur), j ? ChampErreur(j->Description()) : ""});
}

void Rejets::Observe(Observateur observateur) { ObservateurCourant() = std::move(observateur); }

std::string ChampErreur(std::string_view description) {
    constexpr std::string_view debut = "champ '";
    const auto i = description.find(debut);
    if (i == std::string_view::npos) return {};
    const auto fin = description.find('\'', i + debut.size());
    if (fin == std::string_view::npos) return {};
    // In "Le champ 'Nom' ne peut pas", the match is at 3 and the closing quote at 13, so 3
    // characters are taken from 10: Nom.
    return std::string(description.substr(i + debut.size(), fin - i - debut.size()));
}

long Rejets::Nombre(int ligne) { return Listes()[Index(ligne)].nombre; }

long Rejets::Total() {
    long n = 0;
    for (const auto& l : Listes()) n += l.nombre;
    return n;
}

// The reference points into the live list: a later Nomme on the row may reallocate it and Vide
// empties it, so copy what must last.
const std::vector<Rejet>& Rejets::Premiers(int ligne) { return Listes()[Index(ligne)].premiers; }

void Ecartes::Compte(int ligne, std::string_view regle, long passages) {
    ListeLigne& l = Listes()[Index(ligne)];
    // The same amount goes to the row and to its rule, so the counts of Regles add up to Nombre.
    l.ecartes += passages;
    for (auto& [r, n] : l.regles)
        if (r == regle) {
            n += passages;
            return;
        }
    l.regles.emplace_back(std::string(regle), passages);
}

long Ecartes::Nombre(int ligne) { return Listes()[Index(ligne)].ecartes; }

long Ecartes::Total() {
    long n = 0;
    for (const auto& l : Listes()) n += l.ecartes;
    return n;
}

const std::vector<std::pair<std::string, long>>& Ecartes::Regles(int ligne) { return Listes()[Index(ligne)].regles; }

void Rejets::Vide() {
    // Resets the rejects and the rule counts together; the observer is held elsewhere and stays
    // set.
    for (auto& l : Listes()) l = {};
}

std::string TexteErreur(const std::exception& erreur) {
    if (const auto* j = dynamic_cast<const jet::Erreur*>(&erreur))
        return "Erreur " + std::to_string(j->Numero()) + " : " + j->Description();
    return erreur.what();
}

std::string Cle(const jet::Recordset& rs, std::initializer_list<std::string_view> champs) {
    std::string cle;
    for (std::string_view c : champs) AjouteChamp(cle, rs, c);
    return cle;
}

std::string ClePrimaire(jet::Database& base, const jet::Recordset& rs) {
    std::string cle;
    for (const auto& c : ChampsClePrimaire(base, rs)) AjouteChamp(cle, rs, c);
    return cle;
}

std::vector<std::string> ChampsClePrimaire(jet::Database& base, const jet::Recordset& rs) {
    std::vector<std::string> champs;
    try {
        auto defs = base.GetTableDefs();
        for (const auto& i : defs.Item(rs.Name()).Indexes)
            if (i.Primary) {
                champs = i.NomsChamps();
                break;
            }
    } catch (const jet::Erreur&) {
        // Not a table of that database (an SQL text): the first field stands for the record.
    }
    // Also covers a table without a primary index; a recordset with no fields gives an empty list,
    // and so an empty key.
    if (champs.empty() && rs.FieldCount() > 0) champs.push_back(rs.FieldDef(0).Name);
    return champs;
}

}  // namespace convtol::run
