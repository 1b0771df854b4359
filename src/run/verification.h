// The checks of the main window's three fields before a run (and when the operator leaves a
// changed field): the origin company folder must be one of the chosen edition, the destination
// data folder an installation of the chosen edition recent enough for the shipped templates, the
// folder to create a new one. Checking all three also fixes the run's stages and folders
// (etat.h) and opens the origin database, read-only.
//
// Works on appli::Form(): reads the choices and the fields, rewrites a field typed with a final
// separator without it, and after a refusal sets Form().ChampFocus to the field that must take
// the focus back.
#pragma once

#include <string>

namespace convtol::run {

// True when the path names an existing folder or file (found without regard to case); any error
// gives false.
bool DossierExiste(const std::string& chemin);

// The program folder a run may use: an existing folder holding the three template folders
// ("DBTolWin", "DBVantor", "DBKso", found without regard to case), so that a folder given by
// mistake never has its subfolders emptied. A refusal shows its "!#" message naming the folder
// and what it lacks, and touches nothing.
bool VerifieDossierProgramme(const std::string& dossier);

// champ -1: checks all three fields, fixes the run's stages, folders and versions, opens the
// origin database and clears the grid's counters; before opening anything it also creates and
// removes a file in the destination data folder and in the program folder, so that a folder
// that cannot receive files is refused at once, not when the result is placed; 0 or 1: checks that field only; 2: checks
// nothing (the grid is still cleared). True when accepted. A refusal shows its "!#" message,
// titled after the field, and sets Form().ChampFocus.
bool VerifieDossiers(int champ);

}  // namespace convtol::run
