// ConvWin_Tva: the VAT rates. The destination's own code 0 stays as the template has it; every
// other code is replaced by the origin's, and the rates of codes 1 to 5 are kept for the
// documents of the run.
#include "convert_win/course.h"
#include "convert_win/reference.h"
#include "convert_win/regles.h"
#include "data/acces.h"
#include "data/bases.h"
#include "data/nombres.h"
#include "run/routines.h"
#include "run/valeurs_win.h"

namespace convtol::convwin {
namespace {

constexpr Correspondance kComptesTva[] = {
    champ::Coupe("CompteTvaCol", "CompteTvaCol"),
    champ::Coupe("CompteTvaDed", "CompteTvaDed"),
};

// The numeric value of the origin field cut to the size of the destination field of that name.
double NombreCoupe(const jet::Recordset& origine, jet::Recordset& dest, std::string_view champ) {
    return data::ValNum(Valeur(Coupe(data::LitChamp(origine, champ), dest, champ)));
}

}  // namespace

void ConvWin_Tva(const run::ContexteRun& ctx, int ligne) {
    Execute(ctx, ligne, "TVA", [](Course& c) {
        auto& origine = c.Origine("Tva");
        auto& dest = c.Destination("Tva");
        c.BaseDest()->Execute("DELETE * from TVA where TVA.Code <> 0");
        c.Contexte().win.RemetTauxTvaAZero();
        c.Parcourt(origine, [&] {
            dest.AddNew();
            const int code = Valeur(NombreCoupe(origine, dest, "Code")).EntierArrondi();
            const double taux = NombreCoupe(origine, dest, "Taux");
            if (code == 0) {
                // The destination keeps its own code 0.
                dest.CancelUpdate();
                return;
            }
            dest.Set("Code", Valeur(code));
            dest.Set("Taux", Valeur(taux));
            // A code outside 1..5 has no rate entry; its record is converted all the same.
            c.Contexte().win.DefinitTauxTva(code, taux);
            Remplit(kComptesTva, origine, dest);
            data::EcritEnreg(dest);
        });
    });
}

CONVTOL_ROUTINE("ConvWin_Tva", &ConvWin_Tva);

}  // namespace convtol::convwin
