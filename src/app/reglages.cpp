// The settings file "ConvTol.Ini"; see reglages.h.
#include "app/reglages.h"

#include <cmath>

#include "app/appli.h"
#include "platform/profil.h"
#include "platform/texte.h"

namespace convtol::appli {
namespace {

// The whole number of the text's numeric value; -1 (never an option) when it is out of any range.
int Entier(const std::string& texte) {
    const double v = std::floor(texte::Val(texte));
    return (v >= -1000 && v <= 1000) ? static_cast<int>(v) : -1;
}

}  // namespace

std::string CheminReglages() { return Dossiers().CheminAppli + FichierReglages; }

std::string LitIni(const std::string& section, const std::string& cle) {
    return profil::LitCle(CheminReglages(), section, cle, "", profil::TailleLectureDefaut);
}

void EcritIni(const std::string& section, const std::string& cle, const std::string& valeur) {
    profil::EcritCle(CheminReglages(), section, cle, valeur);
}

void LitReglages(Menu& menu) {
    const int o = Entier(texte::Trim(LitIni("Logiciel", "Origine")));
    const int d = Entier(LitIni("Logiciel", "Destination"));
    menu.DefinitPaire(o, d);
    auto& f = menu.Donnees();
    f.Saisie[0] = texte::Trim(LitIni("Chemin", "Origine"));
    f.Saisie[1] = texte::Trim(LitIni("Chemin", "Destination"));
    if (f.Saisie[0].empty()) f.Saisie[0] = DossiersDemarrageOrigine[f.OrigineChoisie];
    if (f.Saisie[1].empty()) f.Saisie[1] = DossiersDemarrageDestination[f.DestinationChoisie];
}

void SauveReglages(const Formulaire& form) {
    EcritIni("Logiciel", "Origine", std::to_string(form.OrigineChoisie));
    EcritIni("Logiciel", "Destination", std::to_string(form.DestinationChoisie));
    EcritIni("Chemin", "Origine", form.Saisie[0]);
    EcritIni("Chemin", "Destination", form.Saisie[1]);
}

}  // namespace convtol::appli
