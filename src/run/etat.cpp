// Run-wide values; see etat.h.
#include "run/etat.h"

namespace convtol::run {

const char* TexteIssue(Issue issue) {
    switch (issue) {
        case Issue::Terminee: return "terminée";
        case Issue::Interrompue: return "interrompue";
        case Issue::Echec: break;
    }
    return "échec";
}

EtatRun& Etat() {
    static EtatRun etat;
    return etat;
}

void DefinitFrontal(const Frontal& frontal) {
    Etat().CheminsDansRefus = frontal.cheminsDansRefus;
    Etat().FichierRapport = frontal.fichierRapport;
}

// The origin's stage is excluded and the destination's included: a run from 1 to 3 has stages 2
// and 3, a run from 1 to 2 has stage 2 alone.
bool AEtape(int s, const EtatRun& etat) { return etat.EtapeDepart < s && s <= etat.EtapeArrivee; }

}  // namespace convtol::run
