// Vantorel-to-KSO copies of payments and their matchings against due dates, and the tables made
// in a KSO database that lacks them. KSO keeps one amount per payment or matching, with the flag
// CalculEuro telling whether it was computed in euros; the copies take Vantorel's euro amount or
// its franc amount by that flag. A payment keeps its Vantorel number, which the matchings name.
// A record a copy cannot store is named in the report (run::RefuseLigneEnCours) and the next follows.
#pragma once

#include "copy_kso/course.h"
#include "run/contexte_run.h"

namespace convtol::copiekso {

bool CopieKso_Reglement(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest);  // "Copie Règlements"
bool CopieKso_Lien(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest);       // "Copie Pointage des échéances"

// Tables made in the run's KSO database, ctx.kso (the estimation calls them for a KSO database
// without them). True when made; false, without a report, when anything failed (a table already
// there included).
bool CreeTableLienKso(const run::ContexteRun& ctx);
bool CreeTableReglementKso(const run::ContexteRun& ctx);

// Supplier orders (with their lines and site assignments) and supplier invoices (with their lines).
bool CopieKso_CmdFou(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest);       // "Copie Commandes fournisseur"
bool CopieKso_FactureFour(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest);  // "Copie Factures fournisseur"

}  // namespace convtol::copiekso
