// CopieKso_Table: a table copied whole into the KSO table of the same shape.
#include "copy_kso/reference.h"
#include "run/routines.h"

namespace convtol::copiekso {

bool CopieKso_Table(const run::ContexteRun& ctx, const std::string& table, int ligne, const Base& source, const Base& dest,
                    const std::string& tableDest) {
    if (table.empty()) return true;
    return CopieCommune(ctx, ligne, source, dest, {.tag = {}, .source = table, .destination = tableDest});
}

CONVTOL_ROUTINE("CopieKso_Table", run::RoutineKsoTable([](const run::ContexteRun& ctx, const std::string& table, int ligne,
                                                           const Base& source, const Base& dest) {
                    CopieKso_Table(ctx, table, ligne, source, dest);
                }));

}  // namespace convtol::copiekso
