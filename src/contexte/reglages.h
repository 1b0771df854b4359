// The settings file "ConvTol.Ini" in the program folder: the chosen editions (section "Logiciel")
// and the two folders (section "Chemin"), read once at start-up (app/reglages.h puts them in the
// main window) and written at the end of every run, and the section "Reglages" the data layer
// reads. The profile-file work itself is platform/profil.h (ANSI on disk, keys without regard to
// case); this unit knows the file, its keys and how the form is written into it.
#pragma once

#include <string>

#include "contexte/formulaire.h"

namespace convtol::appli {

inline constexpr const char* FichierReglages = "ConvTol.Ini";

// The settings file's path: CheminAppli followed by "ConvTol.Ini".
std::string CheminReglages();

// The key's value (at most 500 characters), "" when the file, the section or the key is missing.
std::string LitIni(const std::string& section, const std::string& cle);
// Writes the key, creating the file, section or key as needed; failures are not reported.
void EcritIni(const std::string& section, const std::string& cle, const std::string& valeur);

// Writes the four keys from the form (Form() by default): both indexes and the two folders as
// they are in the fields.
void SauveReglages(const Formulaire& form = Form());

}  // namespace convtol::appli
