// Transactions, deletions and lock conflicts. The databases are files that other workstations may
// hold open, so the engine may refuse a change because another one holds a lock (the error numbers
// of jet::EstConflitVerrou). The layer answers such refusals by waiting PauseReprise and retrying,
// without limit, and shows the "Réseau" dialog after every 120 seconds of failed retries; the
// operator chooses "Attendre" (go on retrying) or "Interrompre".
//
// State (run-wide, user-interface thread only):
//   NiveauTrans   transactions begun by DebutTrans and not yet ended by ValideTrans, plus the blocks
//                 bracketed by MonteNiveau/BaisseNiveau; never below 0. While it is above 0 the layer
//                 does not ask the engine to free idle read locks around deletions and during pauses.
//   PauseReprise  seconds waited before each retry: 0.2 by default, or the value of key
//                 "PauseReprise" in section "Reglages" of the program's "ConvTol.Ini" (read at the
//                 first use, "." or "," as decimal point, kept within 0..60), or what the code sets.
//
// Every engine operation: while an AttenteVerrous lives (the whole run), every engine operation
// that meets another workstation's lock waits it out in place, by the rule of AttenteReseau, and
// resumes where it was; no lock reaches a routine. "Interrompre" makes that operation raise
// jet::VerrouAbandonne (and so does every conflict met afterwards, at once, until the guard ends),
// which the run catches to stop as on a stop request.
//
// Interruption, outside such a guard: after "Interrompre" the operation gives up (ValideTrans
// false, SupprimeEnreg 0) and the layer sets appli::ArretDemande so that the run stops after the
// current item, as the message tells the operator; ValideTrans first rolls back the transaction
// it could not commit, so that no later write joins a transaction that will never be committed.
//
// Clock: seconds since midnight (the platform's Timer). Tests inject a clock and a sleep with
// DefinitHorloge so that the 120-second rule runs without waiting; a conflict that spans midnight
// is measured correctly.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/jet/jet.h"

namespace convtol::data {

// ---- Clock ---------------------------------------------------------------------------------

struct Horloge {
    std::function<double()> maintenant;    // seconds since midnight
    std::function<void(double)> attend;    // sleeps this many seconds
};
// Installs a clock; a member left empty takes the real one (dates::Timer, a thread sleep).
void DefinitHorloge(Horloge h);
// The layer's clock: seconds since midnight. Routines that retry a conflict themselves take the
// first conflict's time from here before calling AttenteReseau.
double Maintenant();

// ---- Settings ------------------------------------------------------------------------------

// Seconds waited before each retry (see the header comment for where the value comes from).
double PauseReprise();
// Sets it from the code (kept within 0..60); the settings file is not read afterwards.
void DefinitPauseReprise(double secondes);
// Forgets a value set by the code; the next PauseReprise() reads the settings file again.
void RelitPauseReprise();

// Seconds without success before the "Réseau" dialog is shown (again).
inline constexpr double DelaiDialogueReseau = 120.0;

// ---- Nesting level -------------------------------------------------------------------------

int NiveauTrans();
// Raises NiveauTrans by 1.
void MonteNiveau();
// Lowers NiveauTrans by 1 (not below 0), then asks the engine to free idle locks.
void BaisseNiveau();

// ---- Transactions and deletion -------------------------------------------------------------

// Begins a transaction in the engine's default workspace and raises NiveauTrans by 1. A lock
// conflict (the engine takes the write lock here) is waited on and retried as in ValideTrans;
// any other engine error, or "Interrompre", leaves no transaction open and is not reported (the
// following ValideTrans then finds none and returns false).
void DebutTrans();

// Commits the default workspace's transaction forcing the write to disk (dbForceOSFlush),
// retrying lock conflicts; then BaisseNiveau. Returns
//   true   committed, or no transaction was open (3034);
//   false  not committed: the transaction is rolled back, its writes are gone. "Interrompre"
//          (outside an AttenteVerrous; inside one it raises jet::VerrouAbandonne after the
//          rollback), or any other failure, after, unless sansMessage:
//          3022  "!# Les données ont été mises à jour par une autre tâche." titled "Mise à jour"
//          3167  "!# Les données à mettre à jour@ont été effacées par une autre tâche." titled
//                "Mise à jour"
//          other ui::RapportErreur under appli::TitreApplication + " (T_CA)".
bool ValideTrans(bool sansMessage = false);

// Deletes the current record of rs, retrying lock conflicts (idle locks freed before and after
// the deletion while NiveauTrans is 0). Returns 0 when it is deleted, when it was deleted already
// (3167) or when the operator chose "Interrompre"; 1 after any other failure, reported (unless
// sansMessage) with ui::RapportErreur under appli::TitreApplication + " (T_DA)".
int SupprimeEnreg(jet::Recordset& rs, bool sansMessage = false);

// ---- Waiting on a conflict -----------------------------------------------------------------

// Called after a lock conflict; t0 is the time (Maintenant()) of the operation's first conflict.
// Waits PauseReprise (freeing idle locks at every turn of the wait while NiveauTrans is 0); then
//   - less than 120 s since t0: true (retry now);
//   - otherwise shows, titled "Réseau" with buttons "+&Attendre;-&Interrompre", the message
//     "!#Temps de réponse anormalement élevé : le logiciel attend@la fin des traitements effectués "
//     followed by "par un ou plusieurs autres postes." when no description is given, else
//     "par le poste NAME." (NAME: the text of the description between "ordinateur '" and the next
//     "'", trimmed) or "par un autre poste." when there is no such name, then
//     "@@Pour poursuivre normalement le traitement en cours vous@pouvez choisir d'attendre que ces
//     traitements se terminent.@@Si vous choisissez d'interrompre le traitement en cours,@vous
//     perdrez les données non enregistrées."
//     Answer 1 ("Attendre"): the window is repainted, the pointer shows busy, t0 = now (the next
//     dialog comes 120 s later), true.
//     Any other answer (Escape, no box shown): shows "!#Le traitement va être interrompu.@@Si le
//     problème persiste, veuillez faire sortir tous les@utilisateurs et détruisez le fichier
//     TacheRes.Dat@du répertoire " + appli::Dossiers().CheminAppli, titled "Interrompre", sets
//     appli::ArretDemande; false.
bool AttenteReseau(double& t0, const std::optional<std::string>& description = std::nullopt);

// For an operator that answers the "Réseau" dialog by itself (the batch front end answers
// "Attendre" until a limit, then "Interrompre"): the seconds elapsed since the first conflict of
// the operation now waiting, counted from the t0 first passed to AttenteReseau and not restarted
// by "Attendre". Read it from within the dialog (ui::Operateur::Message titled "Réseau"); 0 when
// no conflict is under way.
double DureeConflit();

// ---- Every engine operation ----------------------------------------------------------------

// While it lives, the engine asks AttenteReseau (with the time of the operation's first conflict
// and the engine's description, which names the holder when the system tells it) whenever an
// operation has waited its own short while in vain. Guards nest: the outermost one counts.
class AttenteVerrous {
public:
    AttenteVerrous();
    ~AttenteVerrous();
    AttenteVerrous(const AttenteVerrous&) = delete;
    AttenteVerrous& operator=(const AttenteVerrous&) = delete;

private:
    jet::RegleAttente precedente_;
    bool exterieure_;
};

// The conflict the operator gave up waiting on under the current (or last) guard, if any.
const std::optional<jet::ConflitVerrou>& VerrouAbandonneCourant();
// For the final message: "La base de données NOM est restée verrouillée par le poste X." (or
// "par un autre poste.", as AttenteReseau names it); "" when nothing was given up.
std::string TexteVerrouAbandonne();

}  // namespace convtol::data
