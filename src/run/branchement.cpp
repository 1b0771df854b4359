// Plugs the run into the main window's entry point (contexte/lancement.h): Valider and the leaving of
// a changed field reach VerifieDossiers, the confirmed Valider reaches LanceConversion.
#include "contexte/lancement.h"
#include "run/conversion.h"
#include "run/verification.h"

namespace {
const bool branche = convtol::appli::DefinitLanceurConversion(
    [](int champ) { return convtol::run::VerifieDossiers(champ); }, [] { convtol::run::LanceConversion(); });
}  // namespace
