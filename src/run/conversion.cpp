// The conversion run; see conversion.h.
#include "run/conversion.h"

#include "contexte/appli.h"
#include "run/catalogue.h"
#include "contexte/formulaire.h"
#include "contexte/reglages.h"
#include "platform/fichiers.h"
#include "run/aiguillage.h"
#include "data/acces.h"
#include "data/bases.h"
#include "run/bases_travail.h"
#include "run/bilan.h"
#include "run/contexte_run.h"
#include "run/estimation.h"
#include "run/etape_dos.h"
#include "run/rejets.h"
#include "run/verification.h"
#include "ui/message.h"

namespace convtol::run {
namespace {

// Step 6: every catalogue row in order, until a stop request. The run's context and what its
// items carry from one to the next live for the whole item loop, the databases open; the values
// are released with it, before the databases close.
void ConvertitElements() {
    ValeursWin valeurs;
    ValeursKso valeursKso;
    const ContexteRun ctx = ContexteProgramme(valeurs, valeursKso);
    auto& op = ctx.op;
    for (int i = 1; i <= run::NbElements; ++i) {
        if (appli::ArretDemande) break;
        Etat().LigneEnCours = i;
        op.LigneCourante(i);
        op.AideLig("Conversion en cours : " + run::Element(i).Libelle + " ...");
        run::SetProgress(0, 0);
        run::NbConvertis(i, 0);
        const long alertesAvant = ui::NbAlertes();
        const auto absentes = LanceElement(ctx, i);
        op.ImageGrille(i, ConclutLigne(i, alertesAvant, absentes));
        // A row whose copy ran within this step is concluded again, keeping its own alerts.
        for (int autre : LignesServies(i)) {
            const long siennes = Etat().Bilans[static_cast<std::size_t>(autre)].alertes;
            op.ImageGrille(autre, ConclutLigne(autre, ui::NbAlertes() - siennes, {}));
        }
    }
    Etat().LigneEnCours = 0;
}

// Step 7: closing and placing; true when the result was placed.
bool Ferme(bool sansPlacer) {
    auto& op = ui::Op();
    op.ValiderActif(true);
    op.Sablier(true);
    op.AideLig("Fermeture des dossiers en cours ...");
    run::SetProgress(0, 0);
    bool place = RangeResultats(sansPlacer);
    run::SetProgress(2, 2);
    op.AideLig("");
    run::SetProgress(0, 0);
    op.Sablier(false);
    return place;
}

}  // namespace

ui::Image ImageIssue(long nbConv, long nbTot) {
    if (nbConv >= nbTot) return ui::Image::Complet;
    if (nbConv == 0) return ui::Image::Aucun;
    return ui::Image::Partiel;
}

std::string MessageFinal(Issue issue) {
    const auto& f = appli::Form();
    switch (issue) {
        case Issue::Interrompue: return "!#La conversion a été interrompue.";
        case Issue::Terminee: {
            const std::string dest = Etat().EtapeArrivee == etape::Windows
                                         ? fichiers::Joint(f.Saisie[1], "Soc" + f.Saisie[2])
                                         : fichiers::Joint(f.Saisie[1], f.Saisie[2]);
            const std::string converti = "@@Le dossier " + f.Saisie[0] + " a été@converti en " + dest;
            if (!Etat().AvecErreurs) return "i#La conversion est terminée." + converti;
            return "!#La conversion est terminée, avec des erreurs." + converti + TexteAVerifier();
        }
        case Issue::Echec: break;
    }
    std::string texte = "!#La conversion a échoué.";
    if (!Etat().RaisonEchec.empty()) texte += "@@" + Etat().RaisonEchec;
    return texte + "@@Aucun dossier n'a été créé dans " + f.NomDestination + ".";
}

Issue LanceConversion() {
    auto& op = ui::Op();
    auto& etat = Etat();
    etat.issue = Issue::Echec;
    etat.DossierCree.clear();
    etat.RaisonEchec.clear();
    etat.NbErreurs = 0;
    etat.LigneEnCours = 0;
    etat.Bilans = {};
    etat.AvecErreurs = false;
    Rejets::Vide();
    const long alertesAvant = ui::NbAlertes();
    try {
        // 1. (A stop request is cleared when its run ends, step 10: one that arrives while the
        // batch command is still checking the fields is honoured before anything is prepared.)
        op.AideLig("Conversion en cours");
        op.Sablier(true);
        // 2. The work databases, once the leftovers of killed runs are gone.
        SupprimeRestesPlacement();
        bool echec = !PrepareBases();
        // 3. The run is under way.
        appli::ConversionEnCours = true;
        op.ValiderActif(false);
        op.AideLig("");
        // 4. The DOS stage fills the Windows work database, which is then opened again.
        if (!echec && etat.EtapeDepart == etape::Dos) {
            op.AideLig("Conversion Tolbrane Dos vers " + appli::Form().NomDestination);
            // The converter is the database's only user while it writes it.
            data::FermeBase(data::BaseSource);
            echec = !EtapeDos() || !RouvreBaseSource();
        }
        // 5. The estimation (reports its own errors).
        if (!echec && etat.EtapeArrivee > etape::Windows) {
            op.AideLig("Estimation du nombre d'éléments à traiter");
            if (!InitGrille(false)) {
                if (etat.RaisonEchec.empty()) etat.RaisonEchec = "L'estimation du nombre d'éléments a échoué.";
                echec = true;
            }
        }
        // 6. The items.
        if (!echec) ConvertitElements();
        // 7. Closing: a failed preparation or a stop places nothing.
        const bool arret = appli::ArretDemande;
        const bool place = Ferme(arret || echec);
        etat.issue = arret ? Issue::Interrompue : (echec || !place) ? Issue::Echec : Issue::Terminee;
        etat.Alertes = ui::NbAlertes() - alertesAvant;
        etat.AvecErreurs = etat.issue == Issue::Terminee && RunAvecErreurs();
        // 8, 9. The final message.
        ui::AfficheMessage(MessageFinal(etat.issue), "Conversion");
    } catch (const std::exception& e) {
        // 11. Anything the steps did not answer themselves.
        etat.LigneEnCours = 0;
        etat.issue = Issue::Echec;
        ui::RapportErreur(std::string(appli::LegendeFenetre) + " - (T)", e);
    }
    // 10. Back to idle; the stop request ends with its run.
    appli::ConversionEnCours = false;
    appli::ArretDemande = false;
    op.Sablier(false);
    op.ValiderActif(true);
    appli::SauveReglages();
    return etat.issue;
}

}  // namespace convtol::run
