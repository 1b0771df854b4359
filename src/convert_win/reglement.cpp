// ConvWin_Reglement: payments received and made, each recorded in the payment renumbering table
// for the matchings. A payment with a discrepancy gets a second record carrying the discrepancy.
#include <string>

#include "convert_win/compta.h"
#include "convert_win/course.h"
#include "convert_win/monnaie.h"
#include "convert_win/piece.h"
#include "convert_win/regles.h"
#include "convert_win/table_destination.h"
#include "data/acces.h"
#include "data/bases.h"
#include "data/nombres.h"
#include "run/rejets.h"
#include "run/routines.h"
#include "run/valeurs_win.h"

namespace convtol::convwin {
namespace {

constexpr Correspondance kReglement[] = {
    champ::Coupe("Journal", "Journal"),
    champ::Coupe("TypeRgl", "TypeReglement"),
    champ::Coupe("TypeTiers", "TypeTiers"),
    champ::Coupe("Code", "Tiers"),
    champ::Copie("DateR", "Date"),
    champ::Coupe("Libelle", "Libelle"),
    champ::Constante("ModeR", "C"),
    champ::Copie("Montant", "Montant"),
    champ::Copie("MontantPointe", "MontantPointe"),
    champ::Coupe("Domiciliation", "Domiciliation"),
    champ::Constante("CodeBanque", " "),
    champ::Constante("Guichet", " "),
    champ::Constante("CompteBanque", " "),
    champ::Constante("CleRib", " "),
    champ::Constante("HSPlace", " "),
    champ::Copie("Lien", "Pointe"),
    champ::Copie("Remise", "Remise"),
    champ::Coupe("Reference", "Reference"),
    champ::Copie("Acompte", "Acompte"),
    champ::Copie("Transfert", "Transfert"),
    champ::Copie("Impaye", "Impaye"),
    champ::Constante("Acp", " "),
};

std::string Texte(const jet::Recordset& rs, std::string_view champ) { return data::LitChamp(rs, champ).Texte(); }

std::string Cles(const jet::Recordset& origine) {
    return run::TexteCles({{"TypeTiers", Texte(origine, "TypeTiers")},
                            {"Tiers", Texte(origine, "Tiers")},
                            {"Date", Texte(origine, "Date")},
                            {"NumeroOrdre", Texte(origine, "NumeroOrdre")}});
}

// A payment left out: named in the report with its origin keys.
void ReglementNonRepris(const jet::Recordset& origine, const std::string& raison) {
    run::RefuseLigneEnCours({"Reglement", std::string(Cles(origine)), std::string(raison)});
}

// Errors of one record that the destination refuses for that record alone (a key, a required
// value, an empty or too long text): the record is named and the next one follows.
bool RefusDuRecord(int numero) {
    return numero == jet::err::ValeurEnDouble || numero == jet::err::NullDansChampRequis ||
           numero == jet::err::TexteVideRefuse || numero == jet::err::ValeurTropLongue ||
           numero == jet::err::NullDansIndex;
}

// One destination payment from the origin payment, with its renumbering row; the discrepancy
// record keeps the origin document number and the type "E", and carries the discrepancy itself:
// with the payment's own amounts the partner would have paid that payment twice.
void AjouteReglement(jet::Recordset& dest, jet::Recordset& tmp, const jet::Recordset& origine,
                     const std::string& piece, const char* typeEcart) {
    const bool ecart = typeEcart[0] == 'E';
    dest.AddNew();
    Remplit(kReglement, origine, dest);
    dest.Set("Piece", Valeur(piece));
    for (auto [euro, franc] : {std::pair{"MontantEuro", "Montant"}, {"MontantPointeEuro", "MontantPointe"}}) {
        const double montant = data::ValNum(data::LitChamp(origine, ecart ? "EcartReglement" : franc));
        if (ecart) dest.Set(franc, Valeur(montant));
        dest.Set(euro, Valeur(FrancsVersEuros(montant, run::FrancsParEuro)));
    }
    // The destination requires the date the payment was made for; without one, the payment
    // stands for its own date rather than being lost.
    const Valeur echeance = data::LitChamp(origine, "Echeance");
    dest.Set("DateE", data::EstVide(echeance) ? data::LitChamp(origine, "Date") : echeance);
    dest.Set("TypeEcart", Valeur(typeEcart));
    try {
        data::EcritEnreg(dest);
    } catch (const jet::Erreur& e) {
        if (!RefusDuRecord(e.Numero())) throw;
        dest.CancelUpdate();
        ReglementNonRepris(origine, std::string("Règlement refusé par la destination (type ") + typeEcart + ") : " +
                                        e.Description());
        return;
    }
    dest.SetBookmark(dest.LastModified());
    tmp.AddNew();
    tmp.Set("TypeTiers", data::LitChamp(origine, "TypeTiers"));
    tmp.Set("Tiers", data::LitChamp(dest, "Code"));
    tmp.Set("DateR", data::LitChamp(dest, "DateR"));
    tmp.Set("NumeroTolbr", Valeur::Entier(static_cast<int>(data::ValNum(data::LitChamp(origine, "NumeroOrdre")))));
    tmp.Set("NumeroVantor", data::LitChamp(dest, "Numero"));
    data::EcritEnreg(tmp);
}

}  // namespace

void ConvWin_Reglement(const run::ContexteRun& ctx, int ligne) {
    auto reglements = OuvreOuCree(ctx, "Reglement", &CreeTableReglement);
    // Without a table to write into there is nothing to convert, and nothing has failed.
    if (!reglements) return;
    CreeTableTmpRgt(ctx);
    Execute(ctx, ligne, "Rgt", [&](Course& c) {
        auto& dest = c.Garde(std::move(reglements), "Reglement");
        auto& origine = c.Origine("Reglement");
        auto& tmp = c.Destination("Tmp_RgtTolbrVantor");
        auto& ff = c.Destination("FactureFour");
        ff.SetIndex("Reference");
        c.Parcourt(origine, [&] {
            const std::string typeTiers = Texte(origine, "TypeTiers");
            const std::string pieceOrigine = Texte(origine, "Piece");
            const auto piece = ResoutPiece(ff, typeTiers, Texte(origine, "Tiers"), pieceOrigine);
            if (!piece) return ReglementNonRepris(origine, RaisonPieceRefusee(typeTiers));
            AjouteReglement(dest, tmp, origine, *piece, "R");
            if (data::ValNum(data::LitChamp(origine, "EcartReglement")) != 0)
                AjouteReglement(dest, tmp, origine, Coupe(Valeur(pieceOrigine), dest.FieldDef(dest.FieldPosition("Piece"))), "E");
        });
    });
}

CONVTOL_ROUTINE("ConvWin_Reglement", &ConvWin_Reglement);

}  // namespace convtol::convwin
