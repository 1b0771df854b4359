// CreeTableLienKso and CreeTableReglementKso: KSO's payments and matchings, made in a KSO
// database that lacks them, with the layouts of the edition schema (both carry the kind of
// document, TypePiece, "F" by default, that Vantorel does not have).
#include "copy_kso/compta.h"
#include "platform/proprietes.h"
#include "run/routines.h"

namespace convtol::copiekso {

bool CreeTableLienKso(const run::ContexteRun& ctx) {
    return schema::EssaieCreeTable(ctx.kso.get(), schema::GorvelleKso, "Gorve.mdb", "Lien", ctx.etat.VersionKso);
}
bool CreeTableReglementKso(const run::ContexteRun& ctx) {
    return schema::EssaieCreeTable(ctx.kso.get(), schema::GorvelleKso, "Gorve.mdb", "Reglement",
                                   ctx.etat.VersionKso);
}

CONVTOL_CREATION_TABLE("CreeTableLienKso", &CreeTableLienKso);
CONVTOL_CREATION_TABLE("CreeTableReglementKso", &CreeTableReglementKso);

}  // namespace convtol::copiekso
