// The snapshot of the origin database; see instantane_origine.h.
#include "run/instantane_origine.h"

#include "contexte/appli.h"
#include "data/acces.h"
#include "data/bases.h"
#include "platform/fichiers.h"
#include "platform/jet/instantane.h"
#include "run/etat.h"
#include "run/origine_jet.h"

namespace convtol::run {
namespace {

Instantane& Dernier() {
    static Instantane i;
    return i;
}

std::string DossierInstantane() { return fichiers::Joint(appli::Dossiers().CheminAppli, "Instantane"); }

// The run-wide variable holding the origin, nullptr for a DOS origin.
std::shared_ptr<jet::Database>* BaseOrigine() {
    switch (Etat().EtapeDepart) {
        case etape::Windows: return &data::BaseSource;
        case etape::Vantorel: return &data::BaseDest;
        default: return nullptr;
    }
}

}  // namespace

bool PrendInstantaneOrigine() {
    Dernier() = {};
    OublieInstantane();
    auto* base = BaseOrigine();
    if (!base || !*base || DerniereLectureJet().faite) return true;
    const std::string fichier = (*base)->Name();
    try {
        fichiers::CreeDossier(DossierInstantane());
        const std::string copie = fichiers::Joint(DossierInstantane(), fichiers::DernierNom(fichier));
        // The run's reads go to the copy from here: the origin's own connection is not kept.
        data::FermeBase(*base);
        const auto bilan = jet::CopieInstantanee(fichier, copie);
        *base = data::OuvreBase(copie, false, true);
        Dernier() = {true, fichier, bilan.octets, bilan.secondes};
        return true;
    } catch (const jet::Erreur& e) {
        Etat().RaisonEchec = "La base de données " + fichier + " n'a pas pu être copiée : " + e.Description();
    } catch (const fichiers::Erreur& e) {
        Etat().RaisonEchec = "La base de données " + fichier + " n'a pas pu être copiée : " + e.Raison() + " (" +
                             e.Chemin() + ")";
    }
    OublieInstantane();
    return false;
}

const Instantane& DernierInstantane() { return Dernier(); }

void OublieInstantane() {
    if (appli::Dossiers().CheminAppli.empty()) return;
    const std::string dossier = DossierInstantane();
    if (auto* base = BaseOrigine(); base && *base && fichiers::DossierParent((*base)->Name()) == fichiers::SansSeparateurFinal(dossier))
        data::FermeBase(*base);  // read-only: closing it never fails
    try {
        if (fichiers::EstDossier(dossier)) fichiers::SupprimeArbre(dossier);
    } catch (const std::exception&) {
        // A copy that cannot be removed now is removed at the next run's start.
    }
}

}  // namespace convtol::run
