// Run-wide values of the conversion run: the stage numbers of the origin and the destination, the
// editions' version numbers, the failure count of the Windows-to-Vantorel routines, the company
// number and the folders of the run, and how the last run ended.
//
// Set by the folder checks (VerifieDossiers: stages, versions, folders) and by the run
// (LanceConversion: current row, outcome); read by the routines (VersionVantorel, NbErreurs) and
// the front ends. One instance for the program, on the user-interface thread.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "run/catalogue.h"
#include "run/etapes.h"
#include "ui/operateur.h"

namespace convtol::run {

// How a run ended.
enum class Issue {
    Terminee,     // completed and placed in the destination folder
    Interrompue,  // stopped by the operator (or by "Interrompre"): nothing placed
    Echec,        // a preparation step or the placing failed: nothing placed
};
// "terminée", "interrompue", "échec".
const char* TexteIssue(Issue issue);

// What one catalogue row showed during the last run.
struct BilanLigne {
    // Messages with the red icon its routines showed.
    long alertes = 0;
    // Routines of its dispatch that the program lacks (nothing ran for them).
    std::vector<std::string> routinesAbsentes;
    // It had records to convert, converted none, and its routines said nothing of it.
    bool rienConverti = false;
    // Its outcome picture (Aucune until the row has run).
    ui::Image image = ui::Image::Aucune;
};

struct EtatRun {
    int EtapeDepart = etape::Windows;   // stage of the origin, 0..2
    int EtapeArrivee = etape::Vantorel;  // stage of the destination, 1..3
    // Edition versions, major × 10000 + minor × 1000 + release: the Vantorel template's (the origin
    // folder's when the origin is Gorvelle Vantorel) and the KSO template's.
    int VersionVantorel = 0;
    int VersionKso = 0;
    // Failures reported by the Windows-to-Vantorel routines during this run (each adds 1).
    int NbErreurs = 0;

    // Folders fixed by the last accepted check of all three fields, each with its final separator:
    // the origin company folder, the destination data folder, the company folder to create.
    std::string DossierOrigine;
    std::string DossierDonnees;
    std::string DossierCible;

    // The Vantorel table of each row for this run (index 1..29; 0 unused), resolved by the KSO
    // estimation from the items' description: the table the row's KSO copy reads, "" when the
    // Vantorel database has none for it.
    std::array<std::string, run::NbElements + 1> TablesVantor{};

    // Catalogue row whose routines are running, 0 outside the item loop.
    int LigneEnCours = 0;
    // The end of the last run: its outcome, the folder it created ("" unless placed) and, for a
    // failure, what failed (shown in the final message).
    Issue issue = Issue::Terminee;
    std::string DossierCree;
    std::string RaisonEchec;
    // The rows of the last run (index 1..29; 0 unused), the red messages shown during the whole
    // run (rows, estimation, placing), and whether a completed run has something to check: a red
    // message, a Windows-stage failure, a "PARTIEL" row or a record in the reject list.
    std::array<BilanLigne, run::NbElements + 1> Bilans{};
    long Alertes = 0;
    bool AvecErreurs = false;

    // Set by the batch front end through DefinitFrontal: every refusal of a folder names the
    // path it refused (the window's field takes the focus instead), and the final message names
    // the report file ("" without one).
    bool CheminsDansRefus = false;
    std::string FichierRapport;
};

EtatRun& Etat();

// What a front end tells the run of itself before it runs. The window's are the defaults; the
// batch has no field to give the focus to, and may write a report.
struct Frontal {
    bool cheminsDansRefus = false;  // a refused folder is named by its path
    std::string fichierRapport;     // named by the final message; "" without one
};
// Sets the front end's settings of the program's run (Frontal{} gives back the window's).
void DefinitFrontal(const Frontal& frontal);

// True when the run has stage s (2: Windows to Vantorel, 3: Vantorel to KSO; 1: the DOS stage).
bool AEtape(int s, const EtatRun& etat = Etat());

}  // namespace convtol::run
