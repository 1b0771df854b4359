// Windows-to-Vantorel routines of the third parties: clients, suppliers and employees. Each takes
// its catalogue row, reads BaseSource and writes BaseDest in the common course (course.h); the
// client and supplier codes written here are the keys the documents refer to. A record whose
// code is already in the destination is refused (Course::RefuseCodeEnDouble) and the routine goes on. Each registers
// itself in the run's dispatch table under its own name.
#pragma once

#include "run/contexte_run.h"

namespace convtol::convwin {

void ConvWin_Client(const run::ContexteRun& ctx, int ligne);       // "Clients", tag "Client"
void ConvWin_Fournisseur(const run::ContexteRun& ctx, int ligne);  // "Fournisseurs", tag "Four"
void ConvWin_Salarie(const run::ContexteRun& ctx, int ligne);      // "Salariés", tag "Sal"; costs raised by the labour overhead

}  // namespace convtol::convwin
