// ConvertitMetre: a métré text of the origin edition turned into the destination's formula text
// and result text, through the formula language (formula/metre.h). Called for the métrés of métré
// types, quote lines and invoice lines. Owns nothing: each call evaluates in a fresh interpreter,
// so no variable passes from one métré to the next.
#pragma once

#include <string>
#include <string_view>

#include "formula/metre.h"

namespace convtol::data {

// Converts texte for the destination version versionVantorel (the run passes its VersionVantorel;
// 14000, the shipped template's, by default):
//   - a text that is empty or only spaces leaves formule and resultat as they are (returns true);
//   - otherwise every "," becomes "." (decimal commas become points), every LF CR becomes CR LF,
//     and the métré is evaluated with both variable tables emptied and every local variable kept
//     visible; formule receives SortieFormule and resultat SortieResultat;
//   - a métré that cannot be evaluated (a fourth NUL-separated section, more than 501 lines in a
//     section, any failure of the interpreter) sets both to "" and returns false.
// The "#,0.000" figures of the result follow the workstation's formats (platform/poste.h).
bool ConvertitMetre(std::string_view texte, std::string& formule, std::string& resultat,
                    int versionVantorel = formule::VersionParDefaut);

}  // namespace convtol::data
