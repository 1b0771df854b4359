// The tables the converter makes in a Vantorel destination for due dates, payments and matchings:
// the two renumbering tables, and the payments and matchings a destination from 13000 on lacks.
// Their layouts are the edition schema's.
#include "convert_win/compta.h"
#include "platform/proprietes.h"
#include "run/routines.h"

namespace convtol::convwin {
namespace {

bool Cree(const run::ContexteRun& ctx, std::string_view table) {
    return schema::EssaieCreeTable(ctx.dest.get(), schema::GorvelleVantorel, "Vantor.mdb", table,
                                   ctx.etat.VersionVantorel);
}

}  // namespace

bool CreeTableTmpEch(const run::ContexteRun& ctx) { return Cree(ctx, "Tmp_EchTolbrVantor"); }
bool CreeTableTmpRgt(const run::ContexteRun& ctx) { return Cree(ctx, "Tmp_RgtTolbrVantor"); }
bool CreeTableLien(const run::ContexteRun& ctx) { return Cree(ctx, "Lien"); }
bool CreeTableReglement(const run::ContexteRun& ctx) { return Cree(ctx, "Reglement"); }

CONVTOL_CREATION_TABLE("CreeTableTmpEch", &CreeTableTmpEch);
CONVTOL_CREATION_TABLE("CreeTableTmpRgt", &CreeTableTmpRgt);
CONVTOL_CREATION_TABLE("CreeTableLien", &CreeTableLien);
CONVTOL_CREATION_TABLE("CreeTableReglement", &CreeTableReglement);

}  // namespace convtol::convwin
