// Vantorel-to-KSO copies of the third parties, the catalogue and the stock movements. Each takes
// its catalogue row, the Vantorel database (source) and the KSO database (destination), copies
// record by record by field name in the common course (course.h) with the user's supplementary
// fields added to the KSO table first, and answers true when the table was copied to its end.
// A record the KSO table already holds is named in the run's reject list. Each registers itself in the run's
// dispatch table under its own name.
//
// KSO keeps articles and ouvrages in one element table, ElementDef: the articles come first
// (their row precedes the ouvrages' in the catalogue).
#pragma once

#include "copy_kso/course.h"
#include "run/contexte_run.h"

namespace convtol::copiekso {

bool CopieKso_Client(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest);       // "Copie Clients"
bool CopieKso_Fournisseur(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest);  // "Copie Fournisseurs"
bool CopieKso_Salarie(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest);      // "Copie Salariés"
bool CopieKso_Article(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest);      // "Copie Articles"
bool CopieKso_Ouvrage(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest);      // "Copie Ouvrages"
bool CopieKso_MvtStock(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest);     // "Copie Mouvements de stock"

}  // namespace convtol::copiekso
