// The money check of a run: after the items, the origin's and the result's sums of due dates,
// payments, matchings and document totals including tax are compared per partner (client "C" or
// supplier "F") and in total, the way the company's accountant checks a migration. Each difference
// is either explained by the partner's named rejects (the records of that family that the run
// left out, run/rejets.h) or an error of the run, which then ends "with errors" (exit 3 in batch)
// and names it in its final message. Recalculated documents whose total moved by more than a cent
// are listed with both totals.
//
// Owned by the run: LanceConversion calls RapprocheElements after the items, on every road with
// an item stage (Windows→Vantorel, Windows→KSO, Vantorel→KSO, and the DOS roads through their
// Windows work database), while the databases are still open; the front ends read
// DernierRapprochement() to write their reports. It reads the tables once each (sums kept in
// maps), never the routines.
//
// Amounts are kept in cents of the amounts as the origin stores them (francs for a Windows
// origin), each record's amount rounded to the cent before it is added.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace convtol::run {

using Centimes = std::int64_t;

// A partner whose sums differ.
struct EcartTiers {
    std::string typeTiers;  // "C" or "F"
    std::string code;
    Centimes origine = 0;
    Centimes resultat = 0;
    // Documents only: the result's documents counted with the totals they had before the
    // recalculation (the origin's, for those that came from it). The partner agrees when this sum
    // equals the origin's; `resultat` is after the recalculation.
    Centimes avantRecalcul = 0;
    // The origin amounts of the records of this family that the run named as not carried over.
    Centimes rejete = 0;
    // The difference lies entirely within those records.
    bool expliqueParRejets = false;
};

// One family of sums.
struct FamilleRapprochee {
    std::string nom;      // "echeances", "reglements", "pointages", "devis", "factures"
    std::string libelle;  // "Echéances", "Règlements", "Pointage des échéances", "Devis", "Factures"
    bool documents = false;  // quotes and invoices: totals before and after the recalculation
    Centimes totalOrigine = 0;
    Centimes totalResultat = 0;
    Centimes totalAvantRecalcul = 0;  // documents only
    long tiers = 0;        // partners met on either side
    long concordants = 0;  // of which the sums agree
    std::vector<EcartTiers> ecarts;  // the others, by type and code
    // Rejects of the family beyond those the reject list keeps: a difference they may explain
    // cannot be told from one they do not.
    long rejetsNonDetailles = 0;
};

// A recalculated document whose total including tax moved by more than a cent.
struct DocumentRecalcule {
    std::string famille;  // "devis" or "factures"
    std::string code;
    std::string client;
    Centimes avant = 0;  // the origin's total
    Centimes apres = 0;  // the result's, after the recalculation
};

struct Rapprochement {
    bool fait = false;  // false: the run had no item stage, was stopped or failed before
    std::vector<FamilleRapprochee> familles;
    std::vector<DocumentRecalcule> recalcules;
    double secondes = 0;  // the time it took
    // Partners, over all families, whose difference their rejects do not explain.
    long NonExpliques() const;
};

// The reconciliation of the last run (empty before one, or after OublieRapprochement).
const Rapprochement& DernierRapprochement();
void OublieRapprochement();

// Computes the reconciliation of the run under way from its open databases (Etat() gives the
// road, the reject list the rejects). Engine errors reach the caller.
void Rapproche();

// What the run does after its items: the test hook, then Rapproche; an engine error is reported
// under the tag "Rapprochement" (the run then ends with errors) and leaves no reconciliation.
void RapprocheElements();

// For tests: called by the run between the items and the reconciliation (nullptr: nothing).
using CrochetAvantRapprochement = void (*)();
void DefinitCrochetAvantRapprochement(CrochetAvantRapprochement crochet);
CrochetAvantRapprochement CrochetAvantRapprochementDefini();

// What the final message says of the unexplained differences ("" when there is none):
// mini-language, starting with "@@".
std::string TexteRapprochement();

}  // namespace convtol::run
