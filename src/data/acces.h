// The database access layer: opening and closing databases and recordsets, reading a field with
// the fixed treatment of Null, storing a record, the indexed seek and the empty-recordset tests.
// Every conversion routine goes through these small operations rather than the engine directly
// wherever one exists.
//
// Errors: OuvreBase, OuvreTable, LitChamp and EcritEnreg let the engine's jet::Erreur reach the
// caller (whose handler reports it under its own tag, ui::RapportErreur); FermeBase raises only
// the failed last commit of a written database; FermeTable, AucunEnreg and TableVide swallow
// every error; Cherche reports its own under "Tache (SA)". A lock wait the operator gave up
// (jet::VerrouAbandonne, which stops the run) goes through AucunEnreg, TableVide and Cherche.
// A null database or recordset given where one is needed raises jet::Erreur 91 ("Variable objet
// ou variable de bloc With non définie"), as the platform does for an unset object variable.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/jet/jet.h"
#include "platform/valeur.h"

namespace convtol::data {

// Error number for an unset database or recordset variable.
inline constexpr int ErrObjetNonDefini = 91;
// Raises that error, as the platform does on the use of an unset object variable.
[[noreturn]] void ObjetNonDefini();

// ---- Opening and closing -------------------------------------------------------------------

// Opens a database in the engine's default workspace from one to four values, in the order of the
// engine's call: file name (text), exclusive flag, read-only flag (truth values), connection text.
// Then asks the engine to free idle locks (jet::Idle with dbFreeLocks).
// Returns nullptr, opening nothing, when the list is empty or holds more than four values.
// Engine errors (3024 missing file, 3343/3344 foreign file, …) reach the caller.
std::shared_ptr<jet::Database> OuvreBase(const std::vector<Valeur>& valeurs);
// The same with typed arguments (never nullptr: it raises instead).
std::shared_ptr<jet::Database> OuvreBase(const std::string& fichier, bool exclusive = false,
                                         bool lectureSeule = false, const std::string& connexion = {});

// Closes the database and resets the variable; nothing when it is already null. The variable is
// reset in every case. A database opened for writing whose last commit fails raises that error
// (jet::Erreur: 3026 full disk, 3043 input/output error …; jet::VerrouAbandonne when the wait for
// another workstation's lock was given up): its last stores are not in the file.
// Every other error is ignored. Recordsets still open on it must not be used afterwards.
void FermeBase(std::shared_ptr<jet::Database>& base);

// Opens a recordset on base from one to three values: table name or SQL text, recordset type
// (jet::TypeRecordset), options. Only the values given are passed on; with the name alone the
// engine's default applies (table-type for a table of the database, dynaset for an SQL text).
// Returns nullptr, opening nothing, when the list is empty or holds more than three values.
// Engine errors (3078 unknown table, 3075 SQL syntax, …) reach the caller; a null base raises 91.
std::unique_ptr<jet::Recordset> OuvreTable(const std::shared_ptr<jet::Database>& base,
                                           const std::vector<Valeur>& valeurs);
// The same with typed arguments (never nullptr: it raises instead).
std::unique_ptr<jet::Recordset> OuvreTable(const std::shared_ptr<jet::Database>& base, std::string_view source,
                                           int type = jet::dbOpenDefault, int options = 0);

// Closes the recordset and resets the variable; nothing when it is already null. Every error is
// ignored.
void FermeTable(std::unique_ptr<jet::Recordset>& rs);

// ---- Reading and writing -------------------------------------------------------------------

// The field's value in the current record (or in the pending AddNew/Edit buffer), with a Null
// replaced by the field's type: Boolean to Double (types 1 to 7) give the number 0 (a Long 0),
// Date (8) gives the empty value (Valeur::Vide()), any other type the empty text "".
// Errors reach the caller: 3021 without a current record, 3265 for an unknown field.
// Positions are 0-based, in field order.
//
// While a watcher is installed (DefinitSurveillance: the record course of the run installs one),
// a reading also checks what it found: a field the table lacks gives the empty value instead of
// 3265, and a value that does not fit the field's type (a text in a number, a text that is not a
// date, as a copy damaged by another tool can hold) gives the field's replacement for Null; the
// watcher is told either way, and may raise to refuse the record.
Valeur LitChamp(const jet::Recordset& rs, std::string_view champ);
Valeur LitChamp(const jet::Recordset& rs, int position);

// What a watched reading met: `absent` for a field the recordset lacks (`lue` is then empty),
// else a value of the field that does not fit its type, as read.
struct Inadaptee {
    const jet::Recordset& rs;
    std::string_view champ;
    const Valeur& lue;
    bool absent;
};
using Surveillance = std::function<void(const Inadaptee&)>;
// Installs the watcher (empty: none); returns the one it replaces.
Surveillance DefinitSurveillance(Surveillance s);
// Tells the watcher, when there is one, of a value of the field that its destination refused
// for its type (a copy by name that cannot carry it); the watcher may raise to refuse the record.
void SignaleInadaptee(const jet::Recordset& rs, std::string_view champ, const Valeur& lue);
// True when the value can be stored in a field of that engine type as it is (Null included).
bool ConvientAuType(const Valeur& v, int type);

// Stores the pending new or edited record (the engine's Update). Errors reach the caller
// (3022 duplicate key, 3314 missing required value, 3315 empty text refused, lock conflicts…).
void EcritEnreg(jet::Recordset& rs);

// ---- Seeking and emptiness -----------------------------------------------------------------

// Seeks on the current index of a table-type recordset with comparison ("=", ">=", ">", "<=",
// "<") and one to eight key values, in the index's field order. True when a record was found; the
// recordset is then positioned on it.
// More than eight values: shows "!#Nombre d'arguments incorrect !" (default title and button) and
// seeks nothing; the result then reflects the previous seek (not NoMatch).
// Any error: reported with ui::RapportErreur under "Tache (SA)"; the result is false.
bool Cherche(jet::Recordset& rs, std::string_view comparaison, const std::vector<Valeur>& cles);

// Moves to the first record; true when there is none (the move fails or the recordset sits on
// its beginning-of-file mark). Errors are swallowed.
bool AucunEnreg(jet::Recordset& rs);

// True when the recordset has no record; then, when a title is given, shows
// "i#La table est vide.@Aucun traitement n'est possible" under that title. False otherwise, with
// the current record put back where it was (when there was one). Errors are swallowed: they
// never reach the caller nor the current error (ui::Err()).
bool TableVide(jet::Recordset& rs, const std::optional<std::string>& titre = std::nullopt);

}  // namespace convtol::data
