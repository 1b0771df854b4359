// ConvWin_Echeance and ConvWin_FinancEcheancier: the due dates of client and supplier invoices,
// into the older table "Echeance" (destination before 13000) or the schedule "FinancEcheancier"
// (from 13000 on), each due date recorded in the renumbering table for the matchings.
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "convert_win/compta.h"
#include "convert_win/course.h"
#include "convert_win/monnaie.h"
#include "convert_win/piece.h"
#include "convert_win/regles.h"
#include "data/acces.h"
#include "data/bases.h"
#include "data/nombres.h"
#include "run/rejets.h"
#include "platform/dates.h"
#include "platform/texte.h"
#include "run/routines.h"
#include "run/valeurs_win.h"
#include "ui/message.h"

namespace convtol::convwin {
namespace {

constexpr Correspondance kEcheance[] = {
    champ::Coupe("Code", "CodeTiers"),
    champ::Copie("TypeTiers", "TypeTiers"),
    champ::Coupe("libelle", "Libelle Echeance"),
    champ::Copie("Montant", "Montant"),
    champ::Copie("MontantRegle", "MontantRegle"),
    champ::Copie("Lien", "Pointe"),
    champ::Constante("typeModeR", "C"),
    champ::Copie("Relance", "Relance"),
};

constexpr Correspondance kEcheancier[] = {
    champ::Coupe("CodeTiers", "CodeTiers"),
    champ::Copie("MontantEcheance", "Montant"),
    champ::Constante("CodeDevise", "F"),
    champ::Coupe("LibelleEcheance", "Libelle Echeance"),
    champ::Constante("ModeDeReglement", "C"),
    champ::Copie("Ech_MontantRegle", "MontantRegle"),
    champ::Copie("Ech_Lien", "Pointe"),
    champ::Copie("Ech_Relance", "Relance"),
};

// Number of the due date that carries the retention guarantee in the older layout.
constexpr int NumeroRetenueGarantie = 4;

std::string Texte(const jet::Recordset& rs, std::string_view champ) { return data::LitChamp(rs, champ).Texte(); }
int Entier(const jet::Recordset& rs, std::string_view champ) {
    return static_cast<int>(data::ValNum(data::LitChamp(rs, champ)));
}

// The origin date, or today when it is empty.
Valeur DateOuAujourdhui(const jet::Recordset& origine, std::string_view champ) {
    const Valeur v = data::LitChamp(origine, champ);
    return data::EstVide(v) ? Valeur::Date(dates::Aujourdhui()) : v;
}

// A due date left out: named in the report with its origin keys.
void EcheanceNonReprise(const jet::Recordset& origine, const std::string& raison) {
    run::RefuseLigneEnCours({"Echeance",
                             run::TexteCles({{"TypeTiers", Texte(origine, "TypeTiers")},
                                             {"CodeTiers", Texte(origine, "CodeTiers")},
                                             {"NumeroPiece", Texte(origine, "NumeroPiece")},
                                             {"Numero", Texte(origine, "Numero")}}),
                             raison});
}

// The due dates stored after an empty text was given a space, counted per field in the order the
// fields were first met: a corrected record arrives, so it is no reject, and the row says once
// how many were corrected instead of once per record.
class Corrections {
public:
    void Compte(const std::string& champ) {
        for (auto& [nom, n] : champs_)
            if (nom == champ) return void(++n);
        champs_.emplace_back(champ, 1);
    }
    // One message for the row ("3 échéances sans libellé ont reçu un libellé vide"), not an alert:
    // nothing is missing from the new company. Nothing when no record was corrected.
    void Annonce() const {
        if (champs_.empty()) return;
        std::string texte;
        for (const auto& [nom, n] : champs_) {
            if (!texte.empty()) texte += "@";
            const bool un = n == 1;
            const std::string quoi = EstLibelle(nom) ? "libellé" : "« " + nom + " »";
            texte += std::to_string(n) + (un ? " échéance sans " : " échéances sans ") + quoi +
                     (un ? " a reçu un " : " ont reçu un ") + quoi + " vide";
        }
        ui::AfficheMessage("i#" + texte + ".", "Ech");
    }

private:
    static bool EstLibelle(const std::string& champ) { return texte::LCase(champ).find("libelle") != std::string::npos; }
    std::vector<std::pair<std::string, long>> champs_;
};

// Stores the pending due date; false when the destination refused it as a duplicate, which is
// named in the reject list by its origin keys, `doublon` and the engine's text. An empty text
// refused by a field gets a single space in every such field, counted in `corrections`, and the
// record is stored again.
bool StockeEcheance(jet::Recordset& dest, const jet::Recordset& origine, const std::string& doublon,
                    Corrections& corrections) {
    try {
        data::EcritEnreg(dest);
        return true;
    } catch (const jet::Erreur& e) {
        if (e.Numero() == jet::err::ValeurEnDouble) {
            dest.CancelUpdate();
            EcheanceNonReprise(origine, doublon + " : " + run::TexteErreur(e));
            return false;
        }
        if (e.Numero() != jet::err::TexteVideRefuse) throw;
        std::vector<std::string> vides;
        for (int i = 0; i < dest.FieldCount(); ++i) {
            const jet::Field& f = dest.FieldDef(i);
            if ((f.Type == jet::dbText || f.Type == jet::dbMemo) && !f.AllowZeroLength && data::EstVide(dest.Get(i))) {
                dest.Set(i, Valeur(" "));
                vides.push_back(f.Name);
            }
        }
        if (vides.empty()) throw;
        if (!StockeEcheance(dest, origine, doublon, corrections)) return false;
        for (const auto& nom : vides) corrections.Compte(nom);
        return true;
    }
}

// The renumbering row of a due date that was stored: origin document and number to the
// destination number. A refused due date gets none, so that its matchings cannot land on the due
// date that holds its key.
void AjouteRenumerotation(jet::Recordset& tmp, const jet::Recordset& origine, int numeroVantor) {
    tmp.AddNew();
    tmp.Set("TypeTiers", data::LitChamp(origine, "TypeTiers"));
    tmp.Set("Piece", data::LitChamp(origine, "NumeroPiece"));
    tmp.Set("NumeroTolbr", Valeur::Entier(Entier(origine, "Numero")));
    tmp.Set("NumeroVantor", Valeur::Entier(numeroVantor));
    tmp.Set("Tiers", Valeur(Coupe(data::LitChamp(origine, "CodeTiers"), tmp.FieldDef(tmp.FieldPosition("Tiers")))));
    data::EcritEnreg(tmp);
}

// Why a due date whose destination key is taken is not converted: the key it would have had.
std::string RaisonDouble(const jet::Recordset& dest, std::string_view champCode, const std::string& piece) {
    return "Une échéance de ce numéro existe déjà pour " + Texte(dest, champCode) + ", pièce " + piece;
}

jet::Recordset& FacturesFour(Course& c) {
    auto& ff = c.Destination("FactureFour");
    ff.SetIndex("Reference");
    return ff;
}

// A whole number written in a text ("1042"), as the key of a numeric index; nullopt otherwise.
std::optional<Valeur> CleNumerique(const std::string& t) {
    const std::string s = texte::Trim(t);
    if (s.empty() || s.size() > 9) return std::nullopt;
    for (char ch : s)
        if (ch < '0' || ch > '9') return std::nullopt;
    return Valeur::EntierLong(std::stoi(s));
}

jet::Recordset& SourceIndexee(Course& c, std::string_view table, std::string_view index) {
    auto& rs = c.Garde(data::OuvreTable(c.BaseSource(), table, jet::dbOpenTable));
    rs.SetIndex(index);
    rs.SetLockEdits(false);
    return rs;
}

// The share of its document a due date stands for, and whether it was set by hand.
struct Part {
    double pourcentage = 100;
    bool manuelle = true;
};

// A client due date: the retention guarantee's rate, or the share of the invoice's payment
// terms its number names (1 cash, 2 and 3 the instalments).
Part PartClient(const std::string& doc, int numero, bool retenue, jet::Recordset& factures, jet::Recordset& historique) {
    Part p;
    const auto cle = CleNumerique(doc);
    if (!cle) return p;
    if (retenue) {
        if (data::Cherche(historique, "=", {*cle})) p = {data::ValNum(data::LitChamp(historique, "RetGar")), false};
        return p;
    }
    if (!data::Cherche(factures, "=", {*cle})) return p;
    static constexpr std::string_view kParts[] = {"Comptant", "Ech1", "Ech2"};
    if (numero >= 1 && numero <= 3)
        p = {data::ValNum(data::LitChamp(factures, kParts[numero - 1])), false};
    return p;
}

// A supplier due date: its amount in the invoice's instalments over the invoice's total.
Part PartFournisseur(const std::string& tiers, const std::string& doc, int numero, jet::Recordset& entFou) {
    Part p;
    const auto cle = CleNumerique(tiers);
    if (!cle || !data::Cherche(entFou, "=", {*cle, Valeur(doc)})) return p;
    static constexpr std::string_view kMontants[] = {"Montant Comptant", "Montant Echeance1", "Montant Echeance2"};
    double m = 0;
    if (numero >= 1 && numero <= 3) {
        m = data::ValNum(data::LitChamp(entFou, kMontants[numero - 1]));
        p.manuelle = false;
    }
    const double ttc = data::ValNum(data::LitChamp(entFou, "Total TTC"));
    if (m != 0 && ttc != 0) p.pourcentage = m / ttc * 100;
    return p;
}

}  // namespace

void ConvWin_Echeance(const run::ContexteRun& ctx, int ligne) {
    CreeTableTmpEch(ctx);
    Execute(ctx, ligne, "Ech", [](Course& c) {
        auto& origine = c.Origine("Echeance");
        auto& dest = c.Destination("Echeance");
        auto& tmp = c.Destination("Tmp_EchTolbrVantor", false);
        auto& ff = FacturesFour(c);
        Corrections corrections;
        c.Parcourt(origine, [&] {
            const std::string typeTiers = Texte(origine, "TypeTiers");
            const auto piece = ResoutPiece(ff, typeTiers, Texte(origine, "CodeTiers"), Texte(origine, "NumeroPiece"));
            if (!piece) return EcheanceNonReprise(origine, RaisonPieceRefusee(typeTiers));
            const int numero = data::LitChamp(origine, "RetGar").Vrai() ? NumeroRetenueGarantie : Entier(origine, "Numero");
            dest.AddNew();
            Remplit(kEcheance, origine, dest);
            dest.Set("Piece", Valeur(*piece));
            dest.Set("DateP", DateOuAujourdhui(origine, "DatePiece"));
            dest.Set("DateE", DateOuAujourdhui(origine, "DateEcheance"));
            for (auto [euro, franc] : {std::pair{"MontantEuro", "Montant"}, {"MontantRegleEuro", "MontantRegle"}})
                dest.Set(euro, Valeur(FrancsVersEuros(data::ValNum(data::LitChamp(origine, franc)), run::FrancsParEuro)));
            dest.Set("Numero", Valeur::Entier(numero));
            if (StockeEcheance(dest, origine, RaisonDouble(dest, "Code", *piece), corrections))
                AjouteRenumerotation(tmp, origine, numero);
        });
        corrections.Annonce();
    });
}

void ConvWin_FinancEcheancier(const run::ContexteRun& ctx, int ligne) {
    CreeTableTmpEch(ctx);
    Execute(ctx, ligne, "Ech", [](Course& c) {
        auto& origine = SourceIndexee(c, "Echeance", "Facture");
        auto& factures = SourceIndexee(c, "Facture", "Code");
        auto& historique = SourceIndexee(c, "Historique Facture", "Code");
        auto& entFou = SourceIndexee(c, "EntFou", "Cle Principale");
        auto& dest = c.Destination("FinancEcheancier");
        auto& tmp = c.Destination("Tmp_EchTolbrVantor");
        c.Destination("Facture").SetIndex("Code");
        auto& ff = FacturesFour(c);
        if (data::AucunEnreg(origine)) return;

        // Lines are numbered within their document: one partner's document, so that two
        // suppliers' invoices under one number (which the index brings in turns) keep their own
        // numbering 1, 2, 3.
        std::map<std::tuple<std::string, std::string, std::string>, int> lignes;
        Corrections corrections;
        c.Parcourt(origine, [&] {
            const std::string typeTiers = Texte(origine, "TypeTiers");
            const std::string tiers = Texte(origine, "CodeTiers");
            const std::string doc = Texte(origine, "NumeroPiece");
            const int numero = Entier(origine, "Numero");
            const int n = texte::Trim(doc).empty() ? 1 : ++lignes[{typeTiers, tiers, doc}];
            const bool retenue = data::LitChamp(origine, "RetGar").Vrai();
            const bool client = typeTiers == "C";
            const Part p = client ? PartClient(doc, numero, retenue, factures, historique)
                                  : PartFournisseur(tiers, doc, numero, entFou);

            const auto piece = ResoutPiece(ff, typeTiers, tiers, doc);
            if (!piece) return EcheanceNonReprise(origine, RaisonPieceRefusee(typeTiers));
            dest.AddNew();
            Remplit(kEcheancier, origine, dest);
            dest.Set("TypeDoc", Valeur(client ? "FC" : "FF"));
            dest.Set("NumeroDoc", Valeur(*piece));
            dest.Set("NLigne", Valeur::Entier(n));
            dest.Set("PourcentageEcheance", Valeur(p.pourcentage));
            dest.Set("DateEcheance", DateOuAujourdhui(origine, "DateEcheance"));
            dest.Set("EcheanceManuelle", Valeur(p.manuelle));
            dest.Set("FlRG", Valeur(retenue));
            dest.Set("Ech_NumeroEcheance", Valeur::Entier(n));
            dest.Set("Ech_DateP", DateOuAujourdhui(origine, "DatePiece"));
            if (StockeEcheance(dest, origine, RaisonDouble(dest, "CodeTiers", *piece), corrections))
                AjouteRenumerotation(tmp, origine, n);
        });
        corrections.Annonce();
    });
}

CONVTOL_ROUTINE("ConvWin_Echeance", &ConvWin_Echeance);
CONVTOL_ROUTINE("ConvWin_FinancEcheancier", &ConvWin_FinancEcheancier);

}  // namespace convtol::convwin
