// Windows-to-Vantorel routines of what a company is owed and owes: due dates, payments and the
// matching of payments against due dates, with the tables the converter makes in the destination.
//
// Due dates and payments get new numbers in the destination. The due-date and payment items
// record, in two renumbering tables ("Tmp_EchTolbrVantor", "Tmp_RgtTolbrVantor"), which origin
// number became which destination number; the matching item translates every matching through
// them, so it runs after both (catalogue order), and both after the supplier invoices, whose
// destination numbers the supplier documents are resolved to (piece.h).
//
// A record left out — a supplier document of another supplier, a due date or payment the
// destination refuses, a matching whose due date or payment was not converted — is named in the
// report (run::RefuseLigneEnCours) with its origin keys; nothing is dropped without a word.
#pragma once

#include "run/contexte_run.h"

namespace convtol::convwin {

void ConvWin_Echeance(const run::ContexteRun& ctx, int ligne);          // "Echéances", destination before 13000, tag "Ech"
void ConvWin_FinancEcheancier(const run::ContexteRun& ctx, int ligne);  // "Echéances", destination from 13000 on, tag "Ech"
void ConvWin_Reglement(const run::ContexteRun& ctx, int ligne);         // "Règlements", tag "Rgt"
void ConvWin_Lien(const run::ContexteRun& ctx, int ligne);              // "Pointage des échéances", tag "PointEch"

// Tables made in the run's Vantorel database (ctx.dest). True when the table was made; false,
// without a report, when anything failed (a table of that name already there included, which is
// then left unchanged).
bool CreeTableTmpEch(const run::ContexteRun& ctx);     // "Tmp_EchTolbrVantor": due-date renumbering
bool CreeTableTmpRgt(const run::ContexteRun& ctx);     // "Tmp_RgtTolbrVantor": payment renumbering
bool CreeTableLien(const run::ContexteRun& ctx);       // "Lien", which a destination from 13000 on lacks
bool CreeTableReglement(const run::ContexteRun& ctx);  // "Reglement", idem

}  // namespace convtol::convwin
