// Small operations of the Vantorel-to-KSO copies: the next free code of a table, the first day of
// a date's week, and a replacement in a text without regard to case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/jet/jet.h"
#include "platform/valeur.h"

namespace convtol::copiekso {

// The next code after `dernier` that no record of the table has, looked up on the recordset's
// current index (through a clone: the caller's position does not move).
//   - an empty table, or a last code "00000000": the first code, as many zeros as `longueur`
//     minus one then "1" for a Text field (8 gives "00000001"), 1 for a numeric field;
//   - otherwise from `dernier` (from "00000001" when none is given, or an empty text), its
//     numeric end plus one with its leading zeros kept ("ABC099" gives "ABC100"), again until a
//     code no record has.
// The empty text when the code ends with a non-digit, when the next code would be longer than
// `longueur`, or on any error.
Valeur NouveauCode(const jet::Recordset& table, std::string_view champ, int longueur,
                   const std::optional<std::string>& dernier = std::nullopt);

// The Monday of the date's week (a serial date), or its Sunday with finSemaine. The time of day
// is kept.
double DebutSemaine(double date, bool finSemaine = false);

// Replaces in `texte`, without regard to case, every occurrence of `quoi` by `par`, the search
// going on after each replacement. An empty `quoi` changes nothing.
void RemplaceTexte(std::string& texte, std::string_view quoi, std::string_view par);

}  // namespace convtol::copiekso
