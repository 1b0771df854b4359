// The one entry point from the main window (or the batch front end) into the run: the window
// never calls the run layer directly (the run stands above it), the run plugs its two operations
// in here once, at start-up, and the window calls them through VerifieDossiers / LanceConversion.
//
// Both operations work on the program's form, appli::Form() (formulaire.h): the window mirrors its
// controls into it before a call and reads it back after (a check may rewrite a field, and sets
// Form().ChampFocus to the field that must take the focus back after a refusal).
//
// Until the run is plugged in, VerifieDossiers accepts everything and LanceConversion returns
// false without doing anything, so that Valider shows its confirmation and stops there.
//
// Plugging in from the run layer, during static initialisation of one of its files:
//   static const bool branche = convtol::appli::DefinitLanceurConversion(&VerifieDossiers, &LanceConversion);
#pragma once

#include <functional>

namespace convtol::appli {

// Checks field `champ` of Form() (0, 1 or 2) when the operator leaves it after a change, or all
// three (-1) when Valider is pressed, which also prepares the run. True when accepted. A refusal
// has shown its own message.
using VerificationDossiers = std::function<bool(int champ)>;
// The run itself, from PrepareBases to the final message and SauveReglages. Called after the
// operator has confirmed and the grid's counters were cleared (InitGrille with true).
using ConversionDossiers = std::function<void()>;

// Installs both operations (either may be empty to leave that one unplugged). Returns true, so
// that it can initialise a static. Replaces any earlier installation.
bool DefinitLanceurConversion(VerificationDossiers verifie, ConversionDossiers lance);
// True once a run operation has been plugged in.
bool ConversionBranchee();

// What the window calls. VerifieDossiers: the plugged check, true when none is plugged.
bool VerifieDossiers(int champ);
// The plugged run; false (nothing done) when none is plugged, true after the run returned.
bool LanceConversion();

}  // namespace convtol::appli
