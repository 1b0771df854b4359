// ConvWin_MetreType: the métré types, their métré text turned into the destination's formula and
// result texts.
#include <string>

#include "convert_win/course.h"
#include "convert_win/reference.h"
#include "data/acces.h"
#include "data/convertit_metre.h"
#include "run/etat.h"
#include "run/routines.h"

namespace convtol::convwin {
namespace {

constexpr Correspondance kMetreType[] = {
    champ::Coupe("Code", "Code"),
    champ::Coupe("libelle", "Nom"),
};

}  // namespace

void ConvWin_MetreType(const run::ContexteRun& ctx, int ligne) {
    Execute(ctx, ligne, "MType", [](Course& c) {
        auto& origine = c.Origine("Métré Type");
        auto& dest = c.Destination("MetreType");
        c.Parcourt(origine, [&] {
            c.Ajoute(dest, kMetreType, origine, [&] {
                // A blank text or one that cannot be evaluated gives empty formula and result.
                std::string formule, resultat;
                data::ConvertitMetre(data::LitChamp(origine, "Lignes").Texte(), formule, resultat,
                                     c.Contexte().etat.VersionVantorel);
                dest.Set("Formule", Valeur(formule));
                dest.Set("Resultat", Valeur(resultat));
            });
        });
    });
}

CONVTOL_ROUTINE("ConvWin_MetreType", &ConvWin_MetreType);

}  // namespace convtol::convwin
