// CreeTableBqRemise: KSO's table of bank and cash journals, made in a KSO database that lacks it so
// that the journals can be copied into it (CopieKso_Journaux).
#include "copy_kso/reference.h"
#include "platform/proprietes.h"
#include "run/routines.h"

namespace convtol::copiekso {

bool CreeTableBqRemise(const run::ContexteRun& ctx) {
    return schema::EssaieCreeTable(ctx.kso.get(), schema::GorvelleKso, "Gorve.mdb", "BqRemise",
                                   ctx.etat.VersionKso);
}

CONVTOL_CREATION_TABLE("CreeTableBqRemise", &CreeTableBqRemise);

}  // namespace convtol::copiekso
