// The registry of the item routines and of the table-creating functions the estimation calls.
// The run's dispatch table (aiguillage.h) names routines; each routine registers itself under
// that name from its own source file, so the run never depends on the routines' units and an item
// whose routine is not part of the program is simply not dispatched.
//
//   Windows-to-Vantorel routine  ConvWin_…(ctx, int ligne): reads ctx.source, writes ctx.dest.
//   Vantorel-to-KSO routine      CopieKso_…(ctx, int ligne, source, dest): source is ctx.dest,
//                                dest ctx.kso, both passed by the run.
//   The table copy               CopieKso_Table(ctx, table, int ligne, source, dest).
// ctx is the run's context (contexte_run.h); each routine gets its own copy of the row number.
//   Table creation               CreeTable…(ctx): creates a missing destination table in ctx.dest
//                                or ctx.kso; true when it was created.
// A routine handles its own errors (it reports them and counts them in ctx.etat.NbErreurs) and
// returns normally; a value it returns is ignored.
//
// Registration, from the routine's own file (during static initialisation):
//   CONVTOL_ROUTINE("ConvWin_Tva", &ConvWin_Tva);
//   CONVTOL_CREATION_TABLE("CreeTableJournaux", &CreeTableJournaux);
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/jet/jet.h"
#include "run/contexte_run.h"

namespace convtol::run {

using Base = std::shared_ptr<jet::Database>;
using RoutineWin = std::function<void(const ContexteRun& ctx, int ligne)>;
using RoutineKso = std::function<void(const ContexteRun& ctx, int ligne, const Base& source, const Base& dest)>;
using RoutineKsoTable =
    std::function<void(const ContexteRun& ctx, const std::string& table, int ligne, const Base& source, const Base& dest)>;
using CreationTable = std::function<bool(const ContexteRun& ctx)>;

// Registers a routine under its name; a second registration of a name replaces the first.
// Returns true, so that it can initialise a static.
bool EnregistreRoutine(const std::string& nom, RoutineWin routine);
bool EnregistreRoutine(const std::string& nom, RoutineKso routine);
bool EnregistreRoutine(const std::string& nom, RoutineKsoTable routine);
bool EnregistreCreationTable(const std::string& nom, CreationTable creation);

// The routine of that name and kind, or nullptr when none is registered.
const RoutineWin* TrouveRoutineWin(const std::string& nom);
const RoutineKso* TrouveRoutineKso(const std::string& nom);
const RoutineKsoTable* TrouveRoutineKsoTable(const std::string& nom);
const CreationTable* TrouveCreationTable(const std::string& nom);
// True when a routine of any kind is registered under the name.
bool RoutineEnregistree(const std::string& nom);

// Calls the table-creating function of that name on the run's databases; false when it is not
// registered.
bool CreeTable(const ContexteRun& ctx, const std::string& nom);

// Removes a registration (tests replace routines by recording doubles, then restore).
void RetireRoutine(const std::string& nom);

}  // namespace convtol::run

#define CONVTOL_RUN_CONCAT_(a, b) a##b
#define CONVTOL_RUN_CONCAT(a, b) CONVTOL_RUN_CONCAT_(a, b)
#define CONVTOL_ROUTINE(nom, routine)                                  \
    static const bool CONVTOL_RUN_CONCAT(convtol_routine_, __LINE__) = \
        ::convtol::run::EnregistreRoutine(nom, routine)
#define CONVTOL_CREATION_TABLE(nom, creation)                                 \
    static const bool CONVTOL_RUN_CONCAT(convtol_creation_table_, __LINE__) = \
        ::convtol::run::EnregistreCreationTable(nom, creation)
