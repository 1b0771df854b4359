// The conversion rules of the Windows-to-Vantorel routines: how an origin value (already read
// through data::LitChamp, so a Null is 0, no date or "") becomes the value of a destination
// field. One function per rule; the mapping tables (correspondance.h) name them.
//
// The destination field's definition gives the size a text is cut to: its length in characters
// for a text field, its storage size in bytes for a number (2 for an Integer, 4 for a Long, 8 for
// a Double), as the destination edition declares it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/jet/jet.h"
#include "platform/valeur.h"

namespace convtol::convwin {

// Default labels given to an empty origin label.
inline constexpr std::string_view LibelleADefinir = "Libellé à définir";
inline constexpr std::string_view RaisonADefinir = "Raison à définir";
inline constexpr std::string_view NomADefinir = "Nom à définir";

// The size a text is cut to for this destination field (see the header comment).
std::size_t TailleCoupe(const jet::Field& destination);
// The definition of a field of a recordset, by name (3265 when absent).
const jet::Field& DefinitionChamp(const jet::Recordset& rs, std::string_view champ);

// cut: the value's text, cut to the destination field's size (the engine turns it back into a
// number when the field is numeric).
std::string Coupe(const Valeur& v, const jet::Field& destination);
// The same, to the size of field `champ` of the destination recordset.
std::string Coupe(const Valeur& v, const jet::Recordset& destination, std::string_view champ);
// cut, "0" excepted: a document reference of the origin, where 0 means none, cut as above; "0"
// gives the empty text.
std::string CoupeSaufZero(const Valeur& v, const jet::Field& destination);
// label: the value's text, or `defaut` when that is the empty text; then cut.
std::string Libelle(const Valeur& v, std::string_view defaut, const jet::Field& destination);
// round n: the value as a number (data::ValNum) rounded half up to n decimals (data::Arrondi).
double ArrondiA(const Valeur& v, int decimales);
// account: the text cut as above, when it is longer than 2 characters; nullopt otherwise (the
// destination field is then left unset).
std::optional<std::string> Compte(const Valeur& v, const jet::Field& destination);
// The account test alone, on an already prepared text: more than 2 characters.
bool EstCompte(std::string_view texte);

}  // namespace convtol::convwin
