// Small value helpers shared by the conversion routines: the dotted family codes of the
// destination edition and their level, the writing of one key of the destination edition's
// settings file "Vantor.INI", and the splitting of a file path.
// (The métré conversion ConvertitMetre has its own unit, convertit_metre.h.)
//
// Where "Vantor.INI" is written: the destination edition reads that file from the folder its
// platform keeps such settings files in, which the converter cannot know; the file is therefore
// written into DossierIniVantor(): the folder of key "DossierIniVantor" of section "Reglages" of
// the program's "ConvTol.Ini" when that key is set, else the program folder
// (appli::Dossiers().CheminAppli). It is never one of the work folders, which every run empties.
// DefinitDossierIniVantor overrides it (tests, a front end).
#pragma once

#include <string>
#include <string_view>

#include "platform/valeur.h"

namespace convtol::data {

// The dotted destination form of a "Tolbrane Windows" family code: "-" removed, then cut into
// slices of three characters (at most four slices, characters beyond 12 dropped), the first slice
// trimmed on the right, the others on both sides, each slice kept followed by ".":
//   up to 3 characters: 1 slice; 4 to 6: 2; 7 to 9: 3; 10 or more: 4.
//   "ABC-DEF" -> "ABC.DEF.", "A" -> "A.", "" -> ".".
std::string CodeFamille(std::string_view code);

// The level of a dotted code: its number of "." (0 to 255; more are counted as 255).
int NiveauFamille(std::string_view code);

// The folder "Vantor.INI" is written into, ending with a separator.
std::string DossierIniVantor();
// Overrides it ("" restores the setting or the program folder).
void DefinitDossierIniVantor(const std::string& dossier);

// Writes valeur (converted to text; Null and Empty give "") under cle in section of
// DossierIniVantor() + "Vantor.INI", creating the file, the section or the key as needed.
// Returns false when the file could not be written (nothing is reported: the run goes on).
bool EcritIniVantor(std::string_view section, std::string_view cle, const Valeur& valeur);

// The parts of a file path; "\" and "/" both separate folders.
struct PartiesChemin {
    std::string dossier;    // with its final separator, or empty
    std::string nom;        // without extension
    std::string extension;  // without the ".", or empty
};
//   "C:\Data\Soc1.mdb" -> "C:\Data\", "Soc1", "mdb";  "C:\Data\Soc1" -> "C:\Data\", "Soc1", "";
//   "a.b.c" -> "", "a.b", "c";  "C:\Data\" -> "C:\Data\", "", "".
PartiesChemin DecoupeChemin(std::string_view chemin);
// The same into three texts.
void DecoupeChemin(std::string_view chemin, std::string& dossier, std::string& nom, std::string& extension);

}  // namespace convtol::data
