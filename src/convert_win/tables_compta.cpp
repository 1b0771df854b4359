// The tables the converter makes in a Vantorel destination for due dates, payments and matchings:
// the two renumbering tables, and the payments and matchings a destination from 13000 on lacks.
// Their layouts are the edition schema's.
#include "convert_win/compta.h"
#include "data/bases.h"
#include "platform/proprietes.h"
#include "run/etat.h"
#include "run/routines.h"

namespace convtol::convwin {
namespace {

bool Cree(std::string_view table) {
    return schema::EssaieCreeTable(data::BaseDest.get(), schema::GorvelleVantorel, "Vantor.mdb", table,
                                   run::Etat().VersionVantorel);
}

}  // namespace

bool CreeTableTmpEch() { return Cree("Tmp_EchTolbrVantor"); }
bool CreeTableTmpRgt() { return Cree("Tmp_RgtTolbrVantor"); }
bool CreeTableLien() { return Cree("Lien"); }
bool CreeTableReglement() { return Cree("Reglement"); }

CONVTOL_CREATION_TABLE("CreeTableTmpEch", &CreeTableTmpEch);
CONVTOL_CREATION_TABLE("CreeTableTmpRgt", &CreeTableTmpRgt);
CONVTOL_CREATION_TABLE("CreeTableLien", &CreeTableLien);
CONVTOL_CREATION_TABLE("CreeTableReglement", &CreeTableReglement);

}  // namespace convtol::convwin
