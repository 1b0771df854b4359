// The item dispatch of a run: for each catalogue row, the routines that convert it, in the order
// they run, each with its stage (2: Windows to Vantorel, 3: Vantorel to KSO) and its condition.
// The calls are part of the items' description (elements.h); LanceElement walks the row's calls and runs those whose
// stage is part of the run and whose condition holds, through the routine registered under the
// call's name and kind (routines.h). A call whose routine the program lacks is not a silent
// no-op: LanceElement names it, and the run marks the row (message, "PARTIEL").
#pragma once

#include <span>
#include <string>
#include <vector>

#include "run/contexte_run.h"
#include "run/elements.h"

namespace convtol::run {

// The calls of row 1..29 in run order (empty for a row outside the catalogue).
std::span<const Appel> AppelsLigne(int ligne);

// True when the call's stage is part of the run (etat: its stages, versions and rows' Vantorel
// tables) and its condition holds now.
bool AppelRetenu(int ligne, const Appel& appel, const EtatRun& etat = Etat());
// The table argument of a call in the run ("" when it takes none).
std::string TableAppel(int ligne, const Appel& appel, const EtatRun& etat = Etat());

// True when a routine of the call's kind (Windows, KSO, KSO table copy) is registered under its name.
bool RoutineDisponible(const Appel& appel);

// Runs the routines of row `ligne` for the stages of the context's run (see above), each given
// that context. Returns the names of
// the retained calls whose routine is not registered (nothing ran for them), in call order.
std::vector<std::string> LanceElement(const ContexteRun& ctx, int ligne);

// The other rows whose routines ran within row `ligne`'s step in the run (their pictures are
// shown again once the step has run).
std::vector<int> LignesServies(int ligne, const EtatRun& etat = Etat());

}  // namespace convtol::run
