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
#include "data/transactions.h"
#include "platform/jet/jet.h"
#include "run/bases_travail.h"
#include "run/bilan.h"
#include "run/bilan_dos.h"
#include "run/contexte_run.h"
#include "run/estimation.h"
#include "run/etape_dos.h"
#include "run/instantane_origine.h"
#include "run/rapprochement.h"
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
        // A road that ends at Windows keeps the counts the DOS stage gave the row.
        run::NbConvertis(i, Etat().EtapeArrivee == etape::Windows ? run::NbConv(i) : 0);
        const long alertesAvant = ui::NbAlertes();
        const auto absentes = LanceElement(ctx, i);
        op.ImageGrille(i, ConclutLigne(i, alertesAvant, absentes));
        // A row whose copy ran within this step is concluded again, keeping its own alerts.
        for (int autre : LignesServies(i, ctx.etat)) {
            const long siennes = Etat().Bilans[static_cast<std::size_t>(autre)].alertes;
            op.ImageGrille(autre, ConclutLigne(autre, ui::NbAlertes() - siennes, {}));
        }
    }
    Etat().LigneEnCours = 0;
}

// One step of the run. "Interrompre" while another workstation held a lock stops the run as a
// stop request does, whatever the step was doing: the transactions it left open are undone,
// since nothing of the run is kept. False then.
template <typename F>
bool Etape(F&& pas) {
    try {
        return pas();
    } catch (const jet::VerrouAbandonne&) {
        auto& espace = jet::DefaultWorkspace();
        while (espace.NiveauTransactions() > 0) {
            try {
                espace.Rollback();
            } catch (const jet::Erreur&) {
                break;
            }
        }
        while (data::NiveauTrans() > 0) data::BaisseNiveau();
        Etat().LigneEnCours = 0;
        appli::ArretDemande = true;
        return false;
    }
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

bool LanceEstimation() {
    Etat().NbErreurs = 0;
    Rejets::Vide();
    OublieRapprochement();
    // Other workstations' locks are waited out as in a run; giving up ends the estimation.
    data::AttenteVerrous attente;
    bool ok = false;
    try {
        ok = PrepareBases();
        if (!ok)
            ui::AfficheMessage("!#La préparation des bases de travail a échoué.@@" + Etat().RaisonEchec,
                               "Estimation");
        else if (Etat().EtapeArrivee > etape::Windows)
            ok = InitGrille(false);
    } catch (const jet::VerrouAbandonne&) {
        ok = false;
        ui::AfficheMessage("!#L'estimation a été interrompue.@@" + data::TexteVerrouAbandonne(), "Estimation");
    }
    RangeResultats(true);
    return ok && !appli::ArretDemande;
}

std::string MessageFinal(Issue issue) {
    const auto& f = appli::Form();
    switch (issue) {
        case Issue::Interrompue: {
            // A stop because another workstation kept a database locked says which one.
            const std::string verrou = data::TexteVerrouAbandonne();
            return "!#La conversion a été interrompue." + (verrou.empty() ? std::string() : "@@" + verrou);
        }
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
    OublieRapprochement();
    const long alertesAvant = ui::NbAlertes();
    // Every engine operation of the run waits out other workstations' locks (giving up: Etape).
    data::AttenteVerrous attente;
    try {
        // 1. (A stop request is cleared when its run ends, step 10: one that arrives while the
        // batch command is still checking the fields is honoured before anything is prepared.)
        op.AideLig("Conversion en cours");
        op.Sablier(true);
        // 2. The origin's snapshot and the work databases, once the leftovers of killed runs are
        // gone.
        SupprimeRestesPlacement();
        bool echec = !Etape(PrendInstantaneOrigine) || !Etape(PrepareBases);
        // 3. The run is under way.
        appli::ConversionEnCours = true;
        op.ValiderActif(false);
        op.AideLig("");
        // 4. The DOS stage fills the Windows work database, which is then opened again.
        if (!echec && etat.EtapeDepart == etape::Dos) {
            op.AideLig("Conversion Tolbrane Dos vers " + appli::Form().NomDestination);
            // The converter is the database's only user while it writes it.
            echec = !Etape([] {
                data::FermeBase(data::BaseSource);
                if (!EtapeDos() || !RouvreBaseSource()) return false;
                // The records the DOS stage refused are named; no item routine follows on a road
                // that ends at Windows, so its rows show what the DOS stage carried.
                if (auto b = LitBilanDos(fichiers::Joint(appli::Dossiers().RepTravailTolWin, FichierBilanDos)))
                    PorteBilanDos(*b, Etat().EtapeArrivee == etape::Windows);
                return true;
            });
        }
        // 5. The estimation (reports its own errors).
        if (!echec && etat.EtapeArrivee > etape::Windows) {
            op.AideLig("Estimation du nombre d'éléments à traiter");
            if (!Etape([] { return InitGrille(false); })) {
                if (etat.RaisonEchec.empty()) etat.RaisonEchec = "L'estimation du nombre d'éléments a échoué.";
                echec = true;
            }
        }
        // 6. The items, then the money check of what they wrote.
        if (!echec) Etape([] {
                ConvertitElements();
                return true;
            });
        if (!echec && !appli::ArretDemande) Etape([] {
                RapprocheElements();
                return true;
            });
        // 7. Closing: a failed preparation or a stop places nothing.
        bool arret = appli::ArretDemande;
        const bool place = Ferme(arret || echec);
        // A stop asked during the final copy abandons it (nothing placed): a stopped run. Once the
        // new folder is in place, a stop comes too late to undo it and the run ends as done.
        arret = arret || (!place && appli::ArretDemande);
        etat.issue = arret ? Issue::Interrompue : (echec || !place) ? Issue::Echec : Issue::Terminee;
        etat.Alertes = ui::NbAlertes() - alertesAvant;
        etat.AvecErreurs = etat.issue == Issue::Terminee && RunAvecErreurs();
        // 8, 9. The final message; with records left out, its "Détail" lists them and the
        // message comes back; without, it may offer the run's report.
        const std::string final = MessageFinal(etat.issue);
        op.FinConversion();
        if (Rejets::Total() > 0 && op.DetailDisponible())
            while (ui::AfficheMessage(final, "Conversion", BoutonsFinalAvecDetail) == 2) op.DetailRejets();
        else if (op.RapportDisponible())
            while (ui::AfficheMessage(final, "Conversion", BoutonsFinalAvecRapport) == 2) op.OuvreRapport();
        else
            ui::AfficheMessage(final, "Conversion");
    } catch (const std::exception& e) {
        // 11. Anything the steps did not answer themselves.
        etat.LigneEnCours = 0;
        etat.issue = Issue::Echec;
        ui::RapportErreur(std::string(appli::LegendeFenetre) + " - (T)", e);
    }
    // 10. Back to idle; the stop request ends with its run. The origin's snapshot goes however the
    // run ended.
    OublieInstantane();
    appli::ConversionEnCours = false;
    appli::ArretDemande = false;
    op.Sablier(false);
    op.ValiderActif(true);
    appli::SauveReglages();
    return etat.issue;
}

}  // namespace convtol::run
