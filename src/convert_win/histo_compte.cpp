// ConvWin_HistoCompte: the history of accounting transfers, account by account.
#include "convert_win/course.h"
#include "convert_win/reference.h"
#include "convert_win/regles.h"
#include "data/acces.h"
#include "run/routines.h"

namespace convtol::convwin {
namespace {

constexpr Correspondance kHistoCompte[] = {
    champ::Coupe("Code", "Code"),
    champ::Copie("Cumul", "Cumul"),
};

bool EstTexteVide(const Valeur& v) { return v.EstTexte() && v.BrutTexte().empty(); }

}  // namespace

void ConvWin_HistoCompte(const run::ContexteRun& ctx, int ligne) {
    Execute(ctx, ligne, "TransfCmpt", [](Course& c) {
        auto& origine = c.Origine("Historique Compte");
        auto& dest = c.Destination("HistoCompte");
        c.Parcourt(origine, [&] {
            dest.AddNew();
            Remplit(kHistoCompte, origine, dest);
            // The account is taken whole: a longer one than the destination holds fails the item.
            const std::string compte = data::LitChamp(origine, "Compte").Texte();
            if (EstCompte(compte)) dest.Set("Compte", Valeur(compte));
            try {
                data::EcritEnreg(dest);
            } catch (const jet::Erreur& e) {
                if (e.Numero() != jet::err::TexteVideRefuse) throw;
                // The destination refuses an empty text: an empty account becomes a single space,
                // an empty code is left unset, and the record is stored (a further refusal fails
                // the item by the common rule).
                if (EstTexteVide(dest.Get("Compte"))) dest.Set("Compte", Valeur(" "));
                if (EstTexteVide(dest.Get("Code"))) dest.Set("Code", Valeur::Null());
                data::EcritEnreg(dest);
            }
        });
    });
}

CONVTOL_ROUTINE("ConvWin_HistoCompte", &ConvWin_HistoCompte);

}  // namespace convtol::convwin
