// How engine values sit in the SQLite file: the declared column type of each field type (chosen
// so that SQLite's affinity never changes a value), binding a value in its storage form, reading a
// column back as a value of the field's type, the field type of a column that has no catalog entry,
// and the value of a field's DefaultValue expression. Internal to jet/.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/jet/jet.h"
#include "platform/valeur.h"

namespace convtol::jet {

class Instruction;

// The column definition of a field for CREATE TABLE / ALTER TABLE ADD COLUMN, without its name.
// rowid: the field is the table's auto-increment key held in SQLite's rowid.
std::string DeclarationColonne(const Field& champ, bool rowid);
// Byte size the engine reports for a field type (0 for Memo); a Text field keeps its own size.
int TailleDuType(int type);
bool TypeConnu(int type);
bool EstTexte(int type);  // Text or Memo

// Binds v, already of the field's type (Valeur::VersType), in its storage form: Boolean -1/0 and
// whole numbers as INTEGER, Single/Double/Currency as REAL, Date as "YYYY-MM-DD HH:MM:SS", texts as
// TEXT, Null and Empty as NULL.
void LieValeur(Instruction& ins, int i, const Valeur& v);
// The column i of the current row as a value of the field type.
Valeur LitColonne(sqlite3_stmt* stmt, int i, int type);
// Field type of a column known only by its declared SQLite type (files written by other tools).
int TypeDepuisDeclaration(std::string_view declaration);

// The fields of an index in order, each with true when it is descending ("-Nom").
std::vector<std::pair<std::string, bool>> ColonnesIndex(const Index& index);

// The value a new record receives from a DefaultValue expression (`""`, `"texte"`, `0`, `=0`,
// `-1,5`, `Vrai`, `Null`, `Date()`, `Now()`), converted to the field type; Null when the text is
// empty or not an expression of that form.
Valeur ValeurParDefaut(const Field& champ);

}  // namespace convtol::jet
