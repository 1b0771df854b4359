// CreeTableLienKso and CreeTableReglementKso: KSO's payments and matchings, made in a KSO
// database that lacks them, with the layouts of the edition schema (both carry the kind of
// document, TypePiece, "F" by default, that Vantorel does not have).
#include "copy_kso/compta.h"
#include "data/bases.h"
#include "platform/proprietes.h"
#include "run/etat.h"
#include "run/routines.h"

namespace convtol::copiekso {

bool CreeTableLienKso() {
    return schema::EssaieCreeTable(data::BaseKso.get(), schema::GorvelleKso, "Gorve.mdb", "Lien", run::Etat().VersionKso);
}
bool CreeTableReglementKso() {
    return schema::EssaieCreeTable(data::BaseKso.get(), schema::GorvelleKso, "Gorve.mdb", "Reglement",
                                   run::Etat().VersionKso);
}

CONVTOL_CREATION_TABLE("CreeTableLienKso", &CreeTableLienKso);
CONVTOL_CREATION_TABLE("CreeTableReglementKso", &CreeTableReglementKso);

}  // namespace convtol::copiekso
