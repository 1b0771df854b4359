// What a batch run reports, gathered once at its end and written by every report format (the JSON
// file of --rapport, the HTML page of --rapport-html): the editions, folders, times and outcome,
// the 29 rows with their counts, pictures, messages and rejected records. A new section of the
// report is one more member here and one more paragraph in each writer.
//
// The report holds the first rejects of each row (run::Rejets keeps them); the whole list, past
// those, comes from `suiteRejets` when the run kept it (SuiteRejets), so that a large list never
// sits in memory. The data refers to nothing of the run once gathered, except through that
// function, which must outlive the writing.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cli/montre.h"
#include "run/instantane_origine.h"
#include "run/origine_jet.h"
#include "run/rapprochement.h"
#include "run/rejets.h"

namespace convtol::cli {

class Console;

struct MessageRapport {
    int ligne = 0;      // catalogue row under way when it came, 0 outside the items
    std::string genre;  // "ERREUR", "INFO", "QUESTION", "MESSAGE"
    std::string titre;
    std::string texte;  // its lines joined by "\n"
};

struct LigneRapport {
    int ligne = 0;  // 1..29; 0 for what was named outside the items
    std::string libelle;
    long existants = 0, convertis = 0;
    std::string image;  // "COMPLET", "AUCUN", "PARTIEL", "" when the row did not run
    double secondes = 0;  // the row's time
    long rejetsTotal = 0;
    std::vector<run::Rejet> rejets;  // the first ones kept (run::Rejets::NbGardes at most)
    long ecartes = 0;                // records a rule of the editions left out (run::Ecartes)
    std::vector<std::pair<std::string, long>> reglesEcartes;  // each rule with its count
};

// Calls `chacun` with every rejected record of the row past the ones kept in LigneRapport::rejets,
// in the order they were named.
using SuiteRejets = std::function<void(int ligne, const std::function<void(const run::Rejet&)>& chacun)>;

struct DonneesRapport {
    std::string origine, destination;  // editions, as the window names them
    std::string dossierOrigine, donnees, dossier;
    std::string debut, fin;  // local time, "2027-01-03T08:15:00"
    double dureeSecondes = 0;
    std::string issue;        // run::TexteIssue
    std::string dossierCree;  // "" when nothing was placed
    bool avecErreurs = false;
    std::vector<MessageRapport> messages;  // every message, in the order shown
    long rejetsTotal = 0;
    LigneRapport horsLignes;           // rejects named outside the items
    std::vector<LigneRapport> lignes;  // the 29 rows, in order
    run::LectureJet origineJet;
    run::Instantane origineInstantane;  // the snapshot of the origin the run read
    run::Rapprochement rapprochement;  // the money of the origin and the result, per partner
    SuiteRejets suiteRejets;  // empty: only the kept rejects are known
    bool suiteComplete = true;  // false when the list past the kept ones could not all be written
};

// Gathers the report of the run that just ended from what the front end showed, the form, the
// catalogue and the reject list. The times and outcome are the caller's.
DonneesRapport RassembleRapport(const Montre& montre);
// The same from what the batch's console showed.
DonneesRapport RassembleRapport(const Console& console);

// A duration as the operator reads it: "0,4 s", "12 s", "3 min 05 s", "1 h 02 min".
std::string TexteDuree(double secondes);

// The JSON report (the first rejects of each row, with the count of all of them).
std::string RapportJson(const DonneesRapport& r);

}  // namespace convtol::cli
