// ConvWin_HistoCompte: the history of accounting transfers, account by account.
#include "convert_win/course.h"
#include "convert_win/reference.h"
#include "run/routines.h"
#include "convert_win/regles.h"
#include "data/acces.h"

namespace convtol::convwin {
namespace {

constexpr Correspondance kHistoCompte[] = {
    champ::Coupe("Code", "Code"),
    champ::Copie("Cumul", "Cumul"),
};

}  // namespace

void ConvWin_HistoCompte(int ligne) {
    Execute(ligne, "TransfCmpt", [](Course& c) {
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
                // A destination that refuses an empty account gets a single space instead. A
                // record still refused (its code is the empty text) is passed over, as the
                // destination cannot hold it.
                dest.Set("Compte", Valeur(" "));
                try {
                    data::EcritEnreg(dest);
                } catch (const jet::Erreur& e2) {
                    if (e2.Numero() != jet::err::TexteVideRefuse) throw;
                    dest.CancelUpdate();
                }
            }
        });
    });
}

CONVTOL_ROUTINE("ConvWin_HistoCompte", &ConvWin_HistoCompte);

}  // namespace convtol::convwin
