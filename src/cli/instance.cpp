// The single-instance hook of the batch command; see instance.h.
#include "cli/instance.h"

namespace convtol::cli {
namespace {

PriseInstance& Prise() {
    static PriseInstance p;
    return p;
}

}  // namespace

bool DefinitPriseInstance(PriseInstance prise) {
    Prise() = std::move(prise);
    return true;
}

std::shared_ptr<void> PrendInstanceUnique(const std::string& dossierProgramme) {
    if (!Prise()) return std::make_shared<int>(0);
    return Prise()(dossierProgramme);
}

}  // namespace convtol::cli
