// ConvWin_MvtStock: stock movements. Inventory movements ("I") are counts, not movements, and are
// not carried; a movement without an article cannot be placed and is named in the report.
#include "convert_win/achats.h"
#include "convert_win/course.h"
#include "data/acces.h"
#include "data/nombres.h"
#include "run/rejets.h"
#include "platform/texte.h"
#include "run/routines.h"
#include "run/valeurs_win.h"

namespace convtol::convwin {
namespace {

constexpr Correspondance kMouvement[] = {
    champ::Coupe("CodeElem", "Code"),
    champ::Constante("Provenance", "M"),
    champ::Copie("Date", "Date"),
    champ::Arrondi("PA", "PrixAchat", 2),
    champ::Coupe("Fournisseur", "Fourni"),
    champ::Copie("Info", "Commentaire"),
};

constexpr std::string_view RegleInventaire = "mouvement d'inventaire (type I) : un comptage, pas un mouvement";

// The movement's type: the first character of the trimmed text, upper-cased; a space when empty.
std::string TypeMouvement(const Valeur& v) {
    const std::string t = texte::UCase(texte::Left(texte::Trim(v.Texte()), 1));
    return t.empty() ? " " : t;
}

}  // namespace

void ConvWin_MvtStock(const run::ContexteRun& ctx, int ligne) {
    Execute(ctx, ligne, "MvtStock", [](Course& c) {
        auto& origine = c.Origine("Entree Sortie Stock");
        auto& dest = c.Destination("ElementMvtStock");
        c.Parcourt(origine, [&] {
            const std::string type = TypeMouvement(data::LitChamp(origine, "Type"));
            const std::string code = data::LitChamp(origine, "Code").Texte();
            if (type == "I") {
                c.EcartePar(RegleInventaire);
                return;
            }
            if (code.empty()) {
                run::Refuse(c.Ligne(), {"Entree Sortie Stock",
                                         run::TexteCles({{"Numero", data::LitChamp(origine, "Numero").Texte()}}),
                                         "Mouvement de stock sans article."});
                return;
            }
            c.Ajoute(dest, kMouvement, origine, [&] {
                dest.Set("TypeMvt", Valeur(type));
                dest.Set("Quantite", Valeur(data::Arrondi(data::ValNum(data::LitChamp(origine, "Quantite")), run::DecimalesQuantite)));
                // Supplier 0 is the origin's "no supplier": as a text "0" it would name a supplier
                // that does not exist, and the KSO copy would mark the movement as a delivery.
                if (data::ValNum(data::LitChamp(origine, "Fourni")) == 0) dest.Set("Fournisseur", Valeur::Null());
            });
        });
    });
}

CONVTOL_ROUTINE("ConvWin_MvtStock", &ConvWin_MvtStock);

}  // namespace convtol::convwin
