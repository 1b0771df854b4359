// ConvWin_LettreType: the letter types, their text kept whole.
#include "convert_win/course.h"
#include "convert_win/reference.h"
#include "run/routines.h"

namespace convtol::convwin {
namespace {

// Each entry names the destination field first, then the origin field: Nom feeds libelle.
constexpr Correspondance kLettreType[] = {
    champ::Coupe("Code", "Code"),
    champ::Copie("libelle", "Nom"),
};

}  // namespace

void ConvWin_LettreType(const run::ContexteRun& ctx, int ligne) {
    Execute(ctx, ligne, "LType", [](Course& c) {
        auto& origine = c.Origine("Lettre Type");
        auto& dest = c.Destination("LettreType");
        // No callback sets further fields here, unlike conversions that compute some, so
        // kLettreType alone decides what a letter type carries over.
        c.Parcourt(origine, [&] { c.Ajoute(dest, kLettreType, origine); });
    });
}

CONVTOL_ROUTINE("ConvWin_LettreType", &ConvWin_LettreType);

}  // namespace convtol::convwin
