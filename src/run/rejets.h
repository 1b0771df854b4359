// The reject list of a run: every record that an item routine passed over by its rule or could
// not store, named with its catalogue row, its table, its key fields and the reason. The row's
// counters keep their own rules; this list is what tells the operator which records are missing
// from the new company (the grid's "Rejetés" column, the report's "rejets").
//
// The one path of a refused record is Refuse (within a course, Course::Refuse, which also moves
// the counters by the common rule); an item routine calls, at the place it drops the record:
//
//   run::Refuse(ligne, {"Famille Article", run::Cle(origine, {"CodeFmt", "Code", "Nom"}),
//                       "famille sans code (CodeFmt et Code vides)"});
//   run::Rejets::NommeErreur(ligne, "ClientDef", run::ClePrimaire(*dest, rs), erreur);  // the engine's text
//
// The run empties the list when it starts (LanceConversion); the front ends read it at the end.
// Each row keeps its first NbGardes records and the count of all of them; an observer sees every
// one of them as it is named. One list for the
// program, on the user-interface thread.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/jet/jet.h"

namespace convtol::run {

struct Rejet {
    std::string table;   // the table the record comes from (or was meant for)
    std::string cle;     // its key fields as text: Code="A12", Libelle="Maçonnerie"
    std::string raison;  // the rule that passed it over, or the engine's error text
    std::string champ = {};   // the field at fault, when the rule or the engine's error names one
    std::string valeur = {};  // its value as text
};

// A record refused: what names it in the reject list.
using Refus = Rejet;

// The one path of a refused record: named under row `ligne` (1..29; any other value under row 0).
// Every refusal of every routine goes through it, and the list is the only place that names
// records: a box per record would stop the operator at each of them.
void Refuse(int ligne, Refus refus);
// The same for the row under way (Etat().LigneEnCours), for helpers that do not carry the row.
void RefuseLigneEnCours(Refus refus);

// "TypeTiers=F, Tiers=12, Piece=FA001": key fields given as pairs, as the report shows them.
std::string TexteCles(std::initializer_list<std::pair<std::string_view, std::string>> cles);

class Rejets {
public:
    // Records kept per row (the count goes on past it).
    static constexpr std::size_t NbGardes = 100;

    // Names one record of row `ligne` (1..29; any other value is kept under row 0, outside the
    // items); Refuse is the same with the field at fault and the announcement.
    static void Nomme(int ligne, std::string_view table, std::string cle, std::string raison);
    static void Nomme(int ligne, Rejet rejet);
    // The same with the error that refused it: "Erreur 3022 : <the engine's description>".
    static void NommeErreur(int ligne, std::string_view table, std::string cle, const std::exception& erreur);

    // Records named for the row, all of them; over the whole run.
    static long Nombre(int ligne);
    static long Total();
    // The first NbGardes records named for the row, in the order they were named.
    static const std::vector<Rejet>& Premiers(int ligne);

    // Forgets everything, the records left out by rule included (the start of a run).
    static void Vide();

    // Called with every record as it is named, the ones past NbGardes included (its row as kept:
    // 0 outside the items), for a front end that reports the whole list; empty removes it.
    using Observateur = std::function<void(int ligne, const Rejet& rejet)>;
    static void Observe(Observateur observateur);
};

// Records a rule of the editions leaves out on purpose (an inventory movement, the tranche of an
// invoice-based tracking header): counted per row with the rule, never named one by one and
// never a reason to check the row ("Écartés" on the grid, `ecartes` in the report).
class Ecartes {
public:
    // One record of row `ligne` (as Rejets::Nomme places it) left out by `regle`, counted `passages`
    // times: a record an earlier stage leaves out never reaches the later stages of the run, whose
    // passages the row's estimate counts too (one per stage, as its processed count does).
    static void Compte(int ligne, std::string_view regle, long passages = 1);
    static long Nombre(int ligne);
    static long Total();
    // The rules of the row with their counts, in the order each rule first left a record out.
    static const std::vector<std::pair<std::string, long>>& Regles(int ligne);
};

// The field an engine error text names ("Le champ 'Nom' ne peut pas …" gives "Nom"), or "".
std::string ChampErreur(std::string_view description);

// The text of an error for a reject: an engine error as "Erreur N : description", else its text.
std::string TexteErreur(const std::exception& erreur);

// The named fields of the record (the pending buffer during AddNew/Edit) as key text,
// `Nom="valeur"` joined by ", "; Null shows as Null, a field the recordset lacks is left out.
std::string Cle(const jet::Recordset& rs, std::initializer_list<std::string_view> champs);
// The fields of the primary index of the recordset's table in `base` as key text; a table without
// a primary index gives its first field.
std::string ClePrimaire(jet::Database& base, const jet::Recordset& rs);
// The names of those fields (the first field for a table without a primary index).
std::vector<std::string> ChampsClePrimaire(jet::Database& base, const jet::Recordset& rs);

}  // namespace convtol::run
