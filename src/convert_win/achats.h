// Windows-to-Vantorel routines of the purchasing items: supplier orders with their lines and the
// quantities still to be received, supplier invoices with their lines, stock movements. Each takes
// its catalogue row, reads BaseSource and writes BaseDest in the common course (course.h), and
// registers itself in the run's dispatch table under its own name. The orders look articles up
// in the destination catalogue, so the articles are converted before them in a run.
#pragma once

#include "run/contexte_run.h"

namespace convtol::convwin {

void ConvWin_CmdFou(const run::ContexteRun& ctx, int ligne);       // "Commandes fournisseurs", tag "Cmde"
void ConvWin_FactureFour(const run::ContexteRun& ctx, int ligne);  // "Factures fournisseurs", tag "FactureFour"
void ConvWin_MvtStock(const run::ContexteRun& ctx, int ligne);     // "Mouvements de stocks", tag "MvtStock"

}  // namespace convtol::convwin
