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

// champ -1: checks all three fields, fixes the run's stages, folders and versions, opens the
// origin database and clears the grid's counters; 0 or 1: checks that field only; 2: checks
// nothing (the grid is still cleared). True when accepted. A refusal shows its "!#" message,
// titled after the field, and sets Form().ChampFocus.
bool VerifieDossiers(int champ);

}  // namespace convtol::run
