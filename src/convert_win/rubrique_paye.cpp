// ConvWin_RubriquePaye: the payroll rubrics. The origin keeps them as eight numbered pairs of one
// record; the destination has one record per rubric, coded from 0 and ordered from 1 in the
// origin's order, blank pairs left out.
#include <string>

#include "convert_win/course.h"
#include "convert_win/reference.h"
#include "convert_win/regles.h"
#include "data/acces.h"
#include "data/nombres.h"
#include "run/routines.h"

namespace convtol::convwin {
namespace {

constexpr int NbPaires = 8;

}  // namespace

void ConvWin_RubriquePaye(const run::ContexteRun& ctx, int ligne) {
    Execute(ctx, ligne, "Rubr", [](Course& c) {
        auto& origine = c.Origine("Rubriques");
        auto& dest = c.Destination("RubriquePaye");
        if (origine.Eof()) return;
        const auto& defLibelle = dest.FieldDef(dest.FieldPosition("libelle"));
        int n = 0;
        for (int k = 1; k <= NbPaires; ++k) {
            const std::string libelle = Coupe(data::LitChamp(origine, "Rubrique" + std::to_string(k)), defLibelle);
            if (data::EstVide(Valeur(libelle))) continue;
            dest.AddNew();
            dest.Set("Code", Valeur(n));
            dest.Set("libelle", Valeur(libelle));
            dest.Set("Valeur", Valeur(ArrondiA(data::LitChamp(origine, "Valeur" + std::to_string(k)), 2)));
            // Orders count from 1, as the destination edition numbers its rubrics.
            dest.Set("Ordre", Valeur(n + 1));
            data::EcritEnreg(dest);
            ++n;
        }
        // The one origin record is the item's one processed record.
        c.Avance();
    });
}

CONVTOL_ROUTINE("ConvWin_RubriquePaye", &ConvWin_RubriquePaye);

}  // namespace convtol::convwin
