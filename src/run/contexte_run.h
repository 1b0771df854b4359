// The context of one conversion run, handed to every item routine: the three open databases, the
// run's settings and counters, the operator, the stop request. Owned by the run (ConvertitElements
// builds it once the databases are open, for the whole item loop); a routine reads its databases
// and settings from it rather than from the program-wide values, so that a test, or a second run,
// can hand a routine its own.
//
//   source  the origin ("Tolbrane Windows") database, read by the Windows-to-Vantorel routines
//   dest    the "Gorvelle Vantorel" work database: written by the first stage, read by the second
//   kso     the "Gorvelle KSO" work database
//   etat    stages, versions and folders of the run, its failure count (NbErreurs), the rows'
//           Vantorel tables resolved by the estimation
//   op      the operator the routines report to
//   arret   the stop request, tested before each record
//   win     what lives from one item to the next in the Windows stage: the VAT rates, the
//           company record kept open (run/valeurs_win.h, filled by rows 1 and 3)
//   valeursKso  the same for the KSO stage: the payroll rubric orders (run/valeurs_kso.h,
//           filled by row 9, read by row 26)
#pragma once

#include <atomic>
#include <memory>

#include "platform/jet/jet.h"
#include "run/etat.h"
#include "run/valeurs_kso.h"
#include "run/valeurs_win.h"
#include "ui/operateur.h"

namespace convtol::run {

struct ContexteRun {
    std::shared_ptr<jet::Database> source, dest, kso;
    EtatRun& etat;
    ui::Operateur& op;
    const std::atomic<bool>& arret;
    ValeursWin& win;
    ValeursKso& valeursKso;
};

// The context of the program's run: its open databases (data/bases.h), Etat(), the current
// operator, the stop request and the given item-to-item values (the program's own by default).
ContexteRun ContexteProgramme(ValeursWin& win = ValeursProgramme(),
                              ValeursKso& valeursKso = ValeursKsoProgramme());

}  // namespace convtol::run
