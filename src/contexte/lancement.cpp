// The run's entry point as seen from the window; see lancement.h.
#include "contexte/lancement.h"

#include <utility>

namespace convtol::appli {
namespace {

// Function-local statics: the run may plug itself in during static initialisation.
VerificationDossiers& Verification() {
    static VerificationDossiers f;
    return f;
}
ConversionDossiers& Conversion() {
    static ConversionDossiers f;
    return f;
}

}  // namespace

bool DefinitLanceurConversion(VerificationDossiers verifie, ConversionDossiers lance) {
    Verification() = std::move(verifie);
    Conversion() = std::move(lance);
    return true;
}

bool ConversionBranchee() { return static_cast<bool>(Conversion()); }

bool VerifieDossiers(int champ) {
    auto& f = Verification();
    return f ? f(champ) : true;
}

bool LanceConversion() {
    auto& f = Conversion();
    if (!f) return false;
    f();
    return true;
}

}  // namespace convtol::appli
