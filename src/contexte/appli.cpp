// Run-wide values of the program; see appli.h.
#include "contexte/appli.h"

namespace convtol::appli {
namespace {
Chemins chemins;
}

std::atomic<bool> ArretDemande{false};
bool ConversionEnCours = false;

void DefinitCheminAppli(const std::string& dossier) {
    std::string c = dossier;
    // The editions write folders with "\"; on this platform "/" is the native separator, and
    // both are accepted everywhere (platform/fichiers.h).
    char sep = (c.find('\\') != std::string::npos && c.find('/') == std::string::npos) ? '\\' : '/';
    if (!c.empty() && c.back() != '/' && c.back() != '\\') c += sep;
    chemins.CheminAppli = c;
    chemins.RepModeleVantor = c + "DBVantor" + sep;
    chemins.RepModeleTolWin = c + "DBTolWin" + sep;
    chemins.RepModeleKso = c + "DBKso" + sep;
    chemins.RepTravailKso = c + "Kso" + sep;
    chemins.RepTravailVantor = c + "Vantor" + sep;
    chemins.RepTravailTolWin = c + "TolWin" + sep;
}

const Chemins& Dossiers() { return chemins; }

}  // namespace convtol::appli

#include "contexte/formulaire.h"

namespace convtol::appli {
Formulaire& Form() {
    static Formulaire f;
    return f;
}
}  // namespace convtol::appli
