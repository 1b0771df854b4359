// Windows-to-Vantorel routines of the reference items: company details, VAT rates, payment terms,
// article and ouvrage families, métré types, letter types, payroll rubrics, journals and the
// history of accounting transfers. Each takes its catalogue row, reads BaseSource and writes
// BaseDest in the common course (course.h); success or failure shows only in the row's counters,
// in run::NbErreurs and in the error report. Each registers itself in the run's dispatch table
// under its own name.
#pragma once

#include "run/contexte_run.h"

namespace convtol::convwin {

void ConvWin_DefSte(const run::ContexteRun& ctx, int ligne);          // "Renseignements généraux", tag "CRS"
void ConvWin_Tva(const run::ContexteRun& ctx, int ligne);             // "Taux de T.V.A.", tag "TVA"
void ConvWin_ModeReglement(const run::ContexteRun& ctx, int ligne);   // "Modes de règlement", tag "MRgt"
void ConvWin_FamilleArticle(const run::ContexteRun& ctx, int ligne);  // "Familles d'articles", tag "FamArt"
void ConvWin_FamilleOuvrage(const run::ContexteRun& ctx, int ligne);  // "Familles d'ouvrages", tag "FamOuv"
void ConvWin_MetreType(const run::ContexteRun& ctx, int ligne);       // "Métrés-type", tag "MType"
void ConvWin_LettreType(const run::ContexteRun& ctx, int ligne);      // "Lettres-type", tag "LType"
void ConvWin_RubriquePaye(const run::ContexteRun& ctx, int ligne);    // "Rubriques de paye", tag "Rubr"
void ConvWin_Journaux(const run::ContexteRun& ctx, int ligne);        // "Journaux", tag "Journaux"
void ConvWin_HistoCompte(const run::ContexteRun& ctx, int ligne);     // "Historique des transferts en comptabilité", tag "TransfCmpt"

// Creates the table "Journaux" in the run's Vantorel database, ctx.dest (the destination editions
// before 13000 have it; the later ones may not). True when it was made; false, with no report,
// when anything failed on the way (a table of that name already there included, which is then
// left unchanged).
bool CreeTableJournaux(const run::ContexteRun& ctx);

}  // namespace convtol::convwin
