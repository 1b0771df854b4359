// Vantorel-to-KSO copies of the reference items: company details, VAT rates, payment terms,
// families, journals and payroll rubrics, and the whole-table copy that serves the items whose
// table has the same shape in both editions. Each takes its catalogue row, the Vantorel database
// (source) and the KSO database (destination), and answers true when the item was copied to its
// end (the run does not use the answer). Each registers itself in the run's dispatch table under
// its own name.
#pragma once

#include <string>

#include "copy_kso/course.h"
#include "run/contexte_run.h"

namespace convtol::copiekso {

bool CopieKso_DefSte(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest);           // "Copie Renseignements généraux"
bool CopieKso_Tva(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest);              // "Copie TVA"
bool CopieKso_ModeReglement(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest);    // "Copie Modes de règlement"
bool CopieKso_FamilleArticle(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest);   // "Copie Familles Articles"
bool CopieKso_FamilleOuvrage(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest);   // "Copie Familles Ouvrages"
bool CopieKso_Journaux(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest);         // "Copie Journaux"
bool CopieKso_RubriquePaye(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest);     // "Copie rubriques de paye"

// Creates KSO's table of bank and cash journals "BqRemise" in the run's KSO database, ctx.kso (the
// estimation calls it for a KSO database without journals). True when it was made; false, with no
// report, when anything failed on the way (a table already there included, which is then left
// unchanged).
bool CreeTableBqRemise(const run::ContexteRun& ctx);

// The table copied whole, record by record, into the table of the same name (or `tableDest`). An
// empty table name is a success with nothing done. Failures end the copy without a report.
bool CopieKso_Table(const run::ContexteRun& ctx, const std::string& table, int ligne, const Base& source, const Base& dest,
                    const std::string& tableDest = {});

}  // namespace convtol::copiekso
