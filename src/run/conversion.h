// The conversion run: after the three fields were accepted (VerifieDossiers with -1, which opened
// the origin) and the operator confirmed, LanceConversion prepares the work databases, estimates
// each row's records, runs the 29 catalogue items in order through their routines, marks each
// row's outcome picture, closes and places the result, tells the operator how it ended and saves
// the settings. A stop request (appli::ArretDemande) is honoured before each item, inside every
// record loop and during the estimation; a stopped run places nothing.
#pragma once

#include "run/etat.h"
#include "ui/operateur.h"

namespace convtol::run {

// The outcome picture of a row from its counters: NbConv ≥ NbTot "COMPLET", NbConv = 0 "AUCUN",
// otherwise "PARTIEL".
ui::Image ImageIssue(long nbConv, long nbTot);

// The buttons of the final message when the run left records out: "Ok", and "Détail", which
// has the operator interface list them (Operateur::DetailRejets); else, when the front end kept
// the run's report, "Ok" and "Rapport…" (Operateur::OuvreRapport).
inline constexpr const char* BoutonsFinalAvecDetail = "-+&Ok;&Détail";
inline constexpr const char* BoutonsFinalAvecRapport = "-+&Ok;&Rapport…";

// The whole run, final message and settings included. Its outcome is also in Etat().issue.
Issue LanceConversion();

// The estimation alone, without a run (the batch's --estimer): the work databases are prepared,
// each row's records counted, then the work folders are emptied again. A failed preparation is
// told to the operator, and so is "Interrompre" while another workstation held a lock. True when
// the counts are complete: prepared, estimated when the destination has items, not stopped.
bool LanceEstimation();

// The final message of the outcome (mini-language), as LanceConversion shows it. A completed run
// with something to check (Etat().AvecErreurs) gets the red icon, "terminée, avec des erreurs"
// and the rows to check; a clean one the information icon and "La conversion est terminée.".
std::string MessageFinal(Issue issue);

}  // namespace convtol::run
