// ConvWin_Lien: the matching of payments against due dates. The origin names a matching's due
// date by document and due-date number and its payment by partner, date and order number; both
// are translated into their destination numbers through the renumbering tables that the due-date
// and payment items filled. A matching that cannot be translated is named in the report.
#include <optional>
#include <string>

#include "convert_win/compta.h"
#include "convert_win/course.h"
#include "convert_win/piece.h"
#include "convert_win/regles.h"
#include "convert_win/table_destination.h"
#include "data/acces.h"
#include "data/bases.h"
#include "data/nombres.h"
#include "data/rejets.h"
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
    data::NommeRejet("Lien",
                     data::TexteCles({{"TypeTiers", Texte(origine, "TypeTiers")},
                                      {"Tiers", Texte(origine, "Tiers")},
                                      {"NumeroPiece", Texte(origine, "NumeroPiece")},
                                      {"NumeroEcheance", Texte(origine, "NumeroEcheance")},
                                      {"DateReglement", Texte(origine, "DateReglement")},
                                      {"NumeroReglement", Texte(origine, "NumeroReglement")}}),
                     raison);
}

// True when a further row of the due-date renumbering has the same origin keys but another
// destination number (two partners' documents under one number).
bool EcheanceAmbigue(jet::Recordset& tmp, const Valeur& typeTiers, const Valeur& piece, const Valeur& numero,
                     const Valeur& numeroVantor) {
    tmp.MoveNext();
    while (!tmp.Eof() && texte::EgalSansCasse(Texte(tmp, "TypeTiers"), typeTiers.Texte()) &&
           texte::EgalSansCasse(Texte(tmp, "Piece"), piece.Texte()) &&
           data::ValNum(data::LitChamp(tmp, "NumeroTolbr")) == numero.Nombre()) {
        if (data::ValNum(data::LitChamp(tmp, "NumeroVantor")) != numeroVantor.Nombre()) return true;
        tmp.MoveNext();
    }
    return false;
}

jet::Recordset& Renumerotation(Course& c, std::string_view table) {
    auto& rs = c.Destination(table);
    rs.SetIndex("NumeroTolbr");
    return rs;
}

}  // namespace

void ConvWin_Lien(int ligne) {
    auto liens = OuvreOuCree("Lien", &CreeTableLien);
    if (!liens) return;
    Execute(ligne, "PointEch", [&](Course& c) {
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
            const Valeur echeance = data::LitChamp(echeances, "NumeroVantor");
            if (EcheanceAmbigue(echeances, typeTiers, numeroPiece, numeroEcheance, echeance))
                return LienNonRepris(origine, "L'échéance pointée est ambiguë : plusieurs tiers ont un document de ce numéro.");
            const Valeur date = data::LitChamp(origine, "DateReglement");
            if (!data::Cherche(reglements, "=", {typeTiers, tiers, date, Entier(origine, "NumeroReglement")}))
                return LienNonRepris(origine, "Le règlement pointé n'a pas été repris.");
            const Valeur reglement = data::LitChamp(reglements, "NumeroVantor");
            const double montant = data::ValNum(data::LitChamp(origine, "Montant Lien"));
            dest.AddNew();
            dest.Set("TypeTiers", Valeur(Coupe(typeTiers, dest.FieldDef(dest.FieldPosition("TypeTiers")))));
            dest.Set("Piece", Valeur(*piece));
            dest.Set("NumeroEcheance", echeance);
            dest.Set("NumeroReglement", reglement);
            dest.Set("Montant", Valeur(montant));
            dest.Set("MontantEuro", Valeur(data::Arrondi(montant / run::FrancsParEuro, 2)));
            data::EcritEnreg(dest);
        });
    });
}

CONVTOL_ROUTINE("ConvWin_Lien", &ConvWin_Lien);

}  // namespace convtol::convwin
