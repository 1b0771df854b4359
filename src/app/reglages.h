// The settings file "ConvTol.Ini" in the program folder: the chosen editions (section "Logiciel")
// and the two folders (section "Chemin"), read once at start-up and written at the end of every
// run. The profile-file work itself is platform/profil.h (ANSI on disk, keys without regard to
// case); this unit knows the keys and how they map onto the main window's model.
#pragma once

#include <string>

#include "app/menu.h"

namespace convtol::appli {

inline constexpr const char* FichierReglages = "ConvTol.Ini";

// The settings file's path: CheminAppli followed by "ConvTol.Ini".
std::string CheminReglages();

// The key's value (at most 500 characters), "" when the file, the section or the key is missing.
std::string LitIni(const std::string& section, const std::string& cle);
// Writes the key, creating the file, section or key as needed; failures are not reported.
void EcritIni(const std::string& section, const std::string& cle, const std::string& valeur);

// Applies the file to the window's model at start-up: the pair of editions (an index outside
// 0..2, or a pair the window does not offer, gives origin Tolbrane DOS and destination Tolbrane
// Windows), the two folders trimmed, else the start-up defaults of the chosen editions, and the
// labels. Saisie(2) is not touched.
void LitReglages(Menu& menu);
// Writes the four keys from the form (Form() by default): both indexes and the two folders as
// they are in the fields.
void SauveReglages(const Formulaire& form = Form());

}  // namespace convtol::appli
