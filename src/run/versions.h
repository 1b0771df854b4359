// Version numbers of the editions. An edition's ".dat" file is a text file whose second line
// carries its version ("Version : 1.3.02"); the number is major × 10000 + minor × 1000 + release
// (13002), shown as "1.3 R02". The run selects some routines on VersionVantorel ≥ 13000.
#pragma once

#include <string>
#include <string_view>

namespace convtol::run {

// The number of a version text: what follows the first ":" (when there is one), trimmed; without
// a "." its numeric value rounded; else major × 10000, plus minor × 1000 and the release when a
// second "." follows the minor ("1.3" alone gives 10000). Each part is its leading decimal
// number; the total is rounded and kept within 32 bits. An empty text gives 0.
int DecodeVersion(std::string_view texte);

// DecodeVersion of the file's second line; 0 when the file has no second line or cannot be read.
// The file name is found without regard to case.
int LitVersion(const std::string& fichier);

// The version shown to the operator: first digit, ".", second digit, " R", fourth and fifth
// digits of the number's decimal text (13002 -> "1.3 R02").
std::string TexteVersion(int version);

// Reads the templates' versions into Etat(): VersionVantorel from RepModeleVantor "VANTOR.dat",
// VersionKso from RepModeleKso "GORVE.dat". A template that cannot be read is reported under
// "Version des logiciels (GVL)" and counts as version 0; the other one is still read.
void VersionsModeles();

}  // namespace convtol::run
