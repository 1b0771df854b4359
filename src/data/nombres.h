// Emptiness, number conversion and rounding of values, as every conversion routine applies them
// to origin fields.
#pragma once

#include "platform/arrondi.h"

#include "platform/valeur.h"

namespace convtol::data {

// True for Null, for the empty value and for the text ""; a number (0 included) or a date is
// never empty, nor is a text of spaces.
bool EstVide(const Valeur& v);

// The value as a double: its direct numeric conversion (Valeur::Nombre, which reads a text by the
// workstation's number format, poste::Actuels()); when that fails, the leading number of its text
// read with "." as decimal point (texte::Val); when that fails too (Null), 0.
// Under a decimal comma both "12,5" and "12.5" give 12.5; "abc" and Null give 0.
double ValNum(const Valeur& v);

// Arrondi(x, n): x rounded to n decimals, halves up (platform/arrondi.h):
//   Arrondi(2.345, 2) = 2.35, Arrondi(-2.345, 2) = -2.34, Arrondi(2.5, 0) = 3, Arrondi(-2.5, 0) = -2.
using convtol::Arrondi;

}  // namespace convtol::data
