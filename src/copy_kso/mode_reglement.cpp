// CopieKso_ModeReglement: the payment terms of a Vantorel of 13000 or later, each header with its
// lines. (An older Vantorel keeps them in one table, copied whole by CopieKso_Table.)
#include "contexte/appli.h"
#include "copy_kso/copie.h"
#include "copy_kso/reference.h"
#include "data/acces.h"
#include "run/routines.h"

namespace convtol::copiekso {

bool CopieKso_ModeReglement(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest) {
    return ExecuteKso(ctx, ligne, source, dest, "Copie Modes de règlement", [](CourseKso& c) {
        auto& src = c.Source("FinancModeReg");
        auto& dst = c.Destination("FinancModeReg");
        auto& srcLig = c.Source("FinancModeRegLig");
        auto& dstLig = c.Destination("FinancModeRegLig");
        srcLig.SetIndex("CodeLig");
        if (c.SourceVide(src)) return true;
        src.MoveFirst();
        while (!src.Eof() && !appli::ArretDemande) {
            dst.AddNew();
            if (!CopieEnreg(src, dst)) return false;
            if (c.Stocke(dst)) c.Compte();
            const Valeur code = src.Get("Code");
            if (data::Cherche(srcLig, ">=", {code})) {
                while (!srcLig.Eof() && MemeCle(srcLig.Get("Code"), code)) {
                    dstLig.AddNew();
                    if (!CopieEnreg(srcLig, dstLig)) break;
                    c.Stocke(dstLig);
                    srcLig.MoveNext();
                }
            }
            c.Position();
            src.MoveNext();
        }
        return true;
    });
}

CONVTOL_ROUTINE("CopieKso_ModeReglement", &CopieKso_ModeReglement);

}  // namespace convtol::copiekso
