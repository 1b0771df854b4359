// The settings file "ConvTol.Ini"; see reglages.h.
#include "contexte/reglages.h"

#include "contexte/appli.h"
#include "platform/profil.h"

namespace convtol::appli {

// Formed again at each call from CheminAppli, so DefinitCheminAppli must have run first; before it
// the folder is empty and the path is the bare file name.
std::string CheminReglages() { return Dossiers().CheminAppli + FichierReglages; }

std::string LitIni(const std::string& section, const std::string& cle) {
    return profil::LitCle(CheminReglages(), section, cle, "", profil::TailleLectureDefaut);
}

void EcritIni(const std::string& section, const std::string& cle, const std::string& valeur) {
    profil::EcritCle(CheminReglages(), section, cle, valeur);
}

// The indexes are stored as decimal text, and each key is a separate EcritIni call.
void SauveReglages(const Formulaire& form) {
    EcritIni("Logiciel", "Origine", std::to_string(form.OrigineChoisie));
    EcritIni("Logiciel", "Destination", std::to_string(form.DestinationChoisie));
    EcritIni("Chemin", "Origine", form.Saisie[0]);
    EcritIni("Chemin", "Destination", form.Saisie[1]);
}

}  // namespace convtol::appli
