// The settings file applied to the main window at start-up; see reglages.h.
#include "app/reglages.h"

#include <cmath>

#include "contexte/reglages.h"
#include "platform/texte.h"

namespace convtol::appli {
namespace {

// The whole number of the text's numeric value; -1 (never an option) when it is out of any range.
int Entier(const std::string& texte) {
    const double v = std::floor(texte::Val(texte));
    return (v >= -1000 && v <= 1000) ? static_cast<int>(v) : -1;
}

}  // namespace

void LitReglages(ui::Menu& menu) {
    const int o = Entier(texte::Trim(LitIni("Logiciel", "Origine")));
    const int d = Entier(LitIni("Logiciel", "Destination"));
    menu.DefinitPaire(o, d);
    auto& f = menu.Donnees();
    f.Saisie[0] = texte::Trim(LitIni("Chemin", "Origine"));
    f.Saisie[1] = texte::Trim(LitIni("Chemin", "Destination"));
    if (f.Saisie[0].empty()) f.Saisie[0] = ui::DossiersDemarrageOrigine[f.OrigineChoisie];
    if (f.Saisie[1].empty()) f.Saisie[1] = ui::DossiersDemarrageDestination[f.DestinationChoisie];
}

}  // namespace convtol::appli
