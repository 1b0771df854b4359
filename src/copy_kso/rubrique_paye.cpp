// CopieKso_RubriquePaye: the payroll rubrics. Vantorel keeps one record per rubric; KSO keeps one
// record of twenty numbered pairs, placed by the Vantorel rubric's order, and a correspondence
// table that names every rubric of KSO (the seven standard ones, then the twenty pairs) with its
// payroll code. TableRubriques keeps the order of each rubric for the labour copy.
#include <string>

#include "copy_kso/copie.h"
#include "copy_kso/reference.h"
#include "copy_kso/rubriques.h"
#include "data/acces.h"
#include "run/routines.h"

namespace convtol::copiekso {
namespace {

struct Rubrique {
    std::string_view code, nom;
};
// KSO's standard rubrics, first in its order.
constexpr Rubrique kStandard[] = {
    {"[HN]", "Heures Normales"}, {"[HA]", "Heures Absences"}, {"[HI]", "Heures Intempéries"},
    {"[H25]", "Heures Sup. 1"},  {"[H50]", "Heures Sup. 2"},  {"[H75]", "Heures Sup. 3"},
    {"[H100]", "Heures Sup. 4"},
};
constexpr int NbPaires = 20;

}  // namespace

bool CopieKso_RubriquePaye(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest) {
    return ExecuteKso(ctx, ligne, source, dest, "Copie rubriques de paye", [&ctx](CourseKso& c) {
        auto& src = c.Source("RubriquePaye");
        src.SetIndex("Ordre");
        c.BaseDest()->Execute("Delete * From RubriquePaye");
        auto& dst = c.Destination("RubriquePaye");
        auto& srcCorres = c.Source("CorresPaye");
        srcCorres.SetIndex("CodeTol");
        c.BaseDest()->Execute("Delete * From CorresPaye");
        auto& dstCorres = c.Destination("CorresPaye");
        auto& ordres = ctx.valeursKso.OrdresRubriques;
        ordres.clear();

        // Every rubric of KSO, named or not, has its place: the standard ones 0 to 6, pair k at
        // 6 + k. The correspondence record of place p has the order p + 1.
        int n = 0;
        auto inscrit = [&](const std::string& code, std::string_view nom) {
            if (!code.empty()) ordres[code] = n;
            ++n;
            dstCorres.AddNew();
            dstCorres.Set("Ordre", Valeur(n));
            dstCorres.Set("CodeTol", Valeur(nom));
            if (!code.empty() && data::Cherche(srcCorres, "=", {Valeur(code)}))
                dstCorres.Set("CodePaye", srcCorres.Get("CodePaye"));
            if (c.Stocke(dstCorres)) c.Compte();
            c.Position();
        };
        for (const auto& r : kStandard) inscrit(std::string(r.code), r.nom);

        dst.AddNew();
        for (int k = 1; k <= NbPaires; ++k) {
            const std::string nom = "Rubrique " + std::to_string(k);
            if (data::Cherche(src, "=", {Valeur(k)})) {
                CopieChamp(src, "libelle", dst, "Rubrique" + std::to_string(k));
                CopieChamp(src, "Valeur", dst, "Valeur" + std::to_string(k));
                inscrit(data::LitChamp(src, "Code").Texte(), nom);
            } else {
                inscrit({}, nom);
            }
        }
        c.Stocke(dst);
        return true;
    });
}

CONVTOL_ROUTINE("CopieKso_RubriquePaye", &CopieKso_RubriquePaye);

}  // namespace convtol::copiekso
