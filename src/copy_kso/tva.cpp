// CopieKso_Tva: the VAT rates. KSO's own code 0 stays as its template has it; the other codes are
// updated in place or added.
#include "contexte/appli.h"
#include "copy_kso/copie.h"
#include "copy_kso/reference.h"
#include "copy_kso/ste_ini.h"
#include "data/acces.h"
#include "run/etat.h"
#include "run/routines.h"
#include "platform/versions.h"

namespace convtol::copiekso {

bool CopieKso_Tva(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest) {
    return ExecuteKso(ctx, ligne, source, dest, "Copie TVA", [](CourseKso& c) {
        auto& src = c.Source("TVA");
        auto& dst = c.Destination("TVA");
        src.SetIndex("Code");
        dst.SetIndex("Code");
        if (c.SourceVide(src)) return true;
        // The source's code 0 is served by KSO's own: handled, so counted.
        if (data::Cherche(src, "=", {Valeur(0)})) {
            c.Compte();
            c.Position();
        }
        if (data::Cherche(src, ">", {Valeur(0)})) {
            while (!src.Eof() && !appli::ArretDemande) {
                if (data::Cherche(dst, "=", {src.Get("Code")}))
                    dst.Edit();
                else
                    dst.AddNew();
                if (!CopieEnreg(src, dst)) return false;
                if (c.Contexte().etat.VersionVantorel >= versions::VantorelTravaux)
                    dst.Set("CompteF", data::LitChamp(src, "CompteVenteF"));
                if (c.Stocke(dst)) c.Compte();
                c.Position();
                src.MoveNext();
            }
        }
        // The default code is read and written back, so that the company's file carries the key.
        const std::string code = LitSteIni("TVA", "Code par défaut", "0");
        EcritSteIni("TVA", "Code par défaut", code);
        return true;
    });
}

CONVTOL_ROUTINE("CopieKso_Tva", &CopieKso_Tva);

}  // namespace convtol::copiekso
