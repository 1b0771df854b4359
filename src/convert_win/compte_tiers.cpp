// MajCompteTiers: a client's turnover and balance moved by the change of a document's total; see
// recalcul.h.
#include "convert_win/monnaie.h"
#include "convert_win/recalcul.h"
#include "data/acces.h"
#include "data/nombres.h"
#include "run/valeurs_win.h"

namespace convtol::convwin {

void MajCompteTiers(jet::Recordset& clients, std::string_view genre, std::string_view code, double ancienTotal,
                    double nouveauTotal, bool documentEnEuros, bool avoir) {
    // Clients are the only third parties whose account a customer document moves.
    if (genre != "C") return;
    double delta = data::Arrondi(nouveauTotal - ancienTotal, 2);
    if (avoir) delta = -delta;
    if (delta == 0) return;
    clients.SetIndex("Code");
    if (!data::Cherche(clients, "=", {Valeur(code)})) return;
    clients.Edit();
    if (data::LitChamp(clients, "CalculEuro").Vrai() != documentEnEuros)
        delta = documentEnEuros ? EurosVersFrancs(delta, run::FrancsParEuro) : FrancsVersEuros(delta, run::FrancsParEuro);
    const Monnaie d = Monnaie::De(delta);
    for (const char* champ : {"CA", "Solde"}) {
        const Monnaie v = Monnaie::De(data::ValNum(data::LitChamp(clients, champ))) + d;
        clients.Set(champ, Valeur(data::Arrondi(v.EnDouble(), 2)));
    }
    data::EcritEnreg(clients);
}

}  // namespace convtol::convwin
