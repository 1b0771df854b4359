// ConvWin_Lien: the matching of payments against due dates. The origin names a matching's due
// date by document and due-date number and its payment by partner, date and order number; both
// are translated into their destination numbers through the renumbering tables that the due-date
// and payment items filled. A matching that cannot be translated is named in the report.
#include <optional>
#include <string>

#include "convert_win/compta.h"
#include "convert_win/course.h"
#include "convert_win/monnaie.h"
#include "convert_win/piece.h"
#include "convert_win/regles.h"
#include "convert_win/table_destination.h"
#include "data/acces.h"
#include "data/bases.h"
#include "data/corrige_dates.h"
#include "data/nombres.h"
#include "run/rejets.h"
#include "platform/texte.h"
#include "run/routines.h"
#include "run/valeurs_win.h"

namespace convtol::convwin {
namespace {

std::string Texte(const jet::Recordset& rs, std::string_view champ) { return data::LitChamp(rs, champ).Texte(); }
Valeur Entier(const jet::Recordset& rs, std::string_view champ) {
    return Valeur::Entier(static_cast<int>(data::ValNum(data::LitChamp(rs, champ))));
}

// A matching left out: named in the report with its origin keys.
void LienNonRepris(const jet::Recordset& origine, const std::string& raison) {
    run::RefuseLigneEnCours({"Lien",
                             run::TexteCles({{"TypeTiers", Texte(origine, "TypeTiers")},
                                             {"Tiers", Texte(origine, "Tiers")},
                                             {"NumeroPiece", Texte(origine, "NumeroPiece")},
                                             {"NumeroEcheance", Texte(origine, "NumeroEcheance")},
                                             {"DateReglement", Texte(origine, "DateReglement")},
                                             {"NumeroReglement", Texte(origine, "NumeroReglement")}}),
                             raison});
}

// The destination number of the matching's due date among the renumbering rows of its origin
// keys (the index is positioned on the first): the row of the matching's partner; without a
// partner on the rows, their one number. nullopt when the rows give several numbers and none is
// the partner's: the origin keys do not tell which due date is meant.
std::optional<Valeur> NumeroEcheance(jet::Recordset& tmp, const Valeur& typeTiers, const Valeur& piece,
                                     const Valeur& numero, const Valeur& tiers) {
    std::optional<Valeur> seul;
    bool plusieurs = false;
    while (!tmp.Eof() && texte::EgalSansCasse(Texte(tmp, "TypeTiers"), typeTiers.Texte()) &&
           texte::EgalSansCasse(Texte(tmp, "Piece"), piece.Texte()) &&
           data::ValNum(data::LitChamp(tmp, "NumeroTolbr")) == numero.Nombre()) {
        const Valeur v = data::LitChamp(tmp, "NumeroVantor");
        if (texte::EgalSansCasse(Texte(tmp, "Tiers"), tiers.Texte())) return v;
        if (!seul) seul = v;
        else if (seul->Nombre() != v.Nombre()) plusieurs = true;
        tmp.MoveNext();
    }
    if (plusieurs) return std::nullopt;
    return seul;
}

jet::Recordset& Renumerotation(Course& c, std::string_view table) {
    auto& rs = c.Destination(table);
    rs.SetIndex("NumeroTolbr");
    return rs;
}

}  // namespace

void ConvWin_Lien(const run::ContexteRun& ctx, int ligne) {
    auto liens = OuvreOuCree(ctx, "Lien", &CreeTableLien);
    if (!liens) return;
    Execute(ctx, ligne, "PointEch", [&](Course& c) {
        auto& dest = c.Garde(std::move(liens), "Lien");
        auto& origine = c.Origine("Lien");
        auto& ff = c.Destination("FactureFour");
        ff.SetIndex("Reference");
        auto& echeances = Renumerotation(c, "Tmp_EchTolbrVantor");
        auto& reglements = Renumerotation(c, "Tmp_RgtTolbrVantor");
        c.Parcourt(origine, [&] {
            const Valeur typeTiers = data::LitChamp(origine, "TypeTiers");
            const Valeur tiers = data::LitChamp(origine, "Tiers");
            const Valeur numeroPiece = data::LitChamp(origine, "NumeroPiece");
            const auto piece = ResoutPiece(ff, typeTiers.Texte(), tiers.Texte(), numeroPiece.Texte());
            if (!piece) return LienNonRepris(origine, RaisonPieceRefusee(typeTiers.Texte()));
            const Valeur numeroEcheance = Entier(origine, "NumeroEcheance");
            if (!data::Cherche(echeances, "=", {typeTiers, numeroPiece, numeroEcheance}))
                return LienNonRepris(origine, "L'échéance pointée n'a pas été reprise.");
            const auto numero = NumeroEcheance(echeances, typeTiers, numeroPiece, numeroEcheance, tiers);
            if (!numero)
                return LienNonRepris(origine, "L'échéance pointée est ambiguë : plusieurs tiers ont un document de ce numéro.");
            const Valeur echeance = *numero;
            // The payment renumbering had its early dates moved to the 2000s like the payments.
            const Valeur date = data::LitChamp(origine, "DateReglement");
            const Valeur dateR = date.EstDate() ? Valeur::Date(data::DateCorrigee(date.SerieDate())) : date;
            if (!data::Cherche(reglements, "=", {typeTiers, tiers, dateR, Entier(origine, "NumeroReglement")}))
                return LienNonRepris(origine, "Le règlement pointé n'a pas été repris.");
            const Valeur reglement = data::LitChamp(reglements, "NumeroVantor");
            const double montant = data::ValNum(data::LitChamp(origine, "Montant Lien"));
            dest.AddNew();
            dest.Set("TypeTiers", Valeur(Coupe(typeTiers, dest.FieldDef(dest.FieldPosition("TypeTiers")))));
            dest.Set("Piece", Valeur(*piece));
            dest.Set("NumeroEcheance", echeance);
            dest.Set("NumeroReglement", reglement);
            dest.Set("Montant", Valeur(montant));
            dest.Set("MontantEuro", Valeur(FrancsVersEuros(montant, run::FrancsParEuro)));
            data::EcritEnreg(dest);
        });
    });
}

CONVTOL_ROUTINE("ConvWin_Lien", &ConvWin_Lien);

}  // namespace convtol::convwin
