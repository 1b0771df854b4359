// The families of money as each edition stores them; see rapprochement_lecture.h.
#include "run/rapprochement_lecture.h"

#include <cmath>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>

#include "data/acces.h"
#include "data/nombres.h"
#include "platform/texte.h"
#include "run/etat.h"

namespace convtol::run::rappro {
namespace {

// Partner and document codes are Text 8 in every destination table read here.
constexpr std::size_t TailleCode = 8;

// How the amount of a record is made.
enum class Montant {
    Champ,            // the field `montant`
    ChampPlusEcart,   // `montant` + `ecart` (a Windows payment and its discrepancy)
    SelonCalculEuro,  // `euro` when `CalculEuro` is true, else `montant` (what KSO keeps of Vantorel)
};

// How the partner of a record is found.
enum class Partenaire {
    Champs,          // `type` and `code`
    TypeDocument,    // `type` holds "FC" (client) or "FF" (supplier), `code` the partner
    Client,          // a client document: type "C", `code` the client
    NumeroReglement, // `code` holds a payment number, found in the payments' map
};

struct Description {
    Famille famille;
    Edition edition;
    int depuis, avant;  // Vantorel versions it applies to (0: no bound)
    std::string_view table;
    Partenaire partenaire;
    std::string_view type, code;
    Montant montant;
    std::string_view champMontant, champEcart, champEuro;
    std::string_view document;  // the document's code field, for quotes and invoices
};

constexpr Description kDescriptions[] = {
    // Due dates: the Windows table, then the layouts of Vantorel (copied as they are into KSO).
    {Famille::Echeances, Edition::Windows, 0, 0, "Echeance", Partenaire::Champs, "TypeTiers", "CodeTiers",
     Montant::Champ, "Montant", {}, {}, {}},
    {Famille::Echeances, Edition::Vantorel, 0, VersionVantorelFinanc, "Echeance", Partenaire::Champs, "TypeTiers",
     "Code", Montant::Champ, "Montant", {}, {}, {}},
    {Famille::Echeances, Edition::Vantorel, VersionVantorelFinanc, 0, "FinancEcheancier", Partenaire::TypeDocument,
     "TypeDoc", "CodeTiers", Montant::Champ, "MontantEcheance", {}, {}, {}},
    {Famille::Echeances, Edition::Kso, 0, VersionVantorelFinanc, "Echeance", Partenaire::Champs, "TypeTiers", "Code",
     Montant::Champ, "Montant", {}, {}, {}},
    {Famille::Echeances, Edition::Kso, VersionVantorelFinanc, 0, "FinancEcheancier", Partenaire::TypeDocument,
     "TypeDoc", "CodeTiers", Montant::Champ, "MontantEcheance", {}, {}, {}},
    // Payments: a Windows payment with a discrepancy becomes a payment and a discrepancy record.
    {Famille::Reglements, Edition::Windows, 0, 0, "Reglement", Partenaire::Champs, "TypeTiers", "Tiers",
     Montant::ChampPlusEcart, "Montant", "EcartReglement", {}, {}},
    {Famille::Reglements, Edition::Vantorel, 0, 0, "Reglement", Partenaire::Champs, "TypeTiers", "Code",
     Montant::SelonCalculEuro, "Montant", {}, "MontantEuro", {}},
    {Famille::Reglements, Edition::Kso, 0, 0, "Reglement", Partenaire::Champs, "TypeTiers", "Code", Montant::Champ,
     "Montant", {}, {}, {}},
    // Matchings: Vantorel and KSO name the payment by its number.
    {Famille::Pointages, Edition::Windows, 0, 0, "Lien", Partenaire::Champs, "TypeTiers", "Tiers", Montant::Champ,
     "Montant Lien", {}, {}, {}},
    {Famille::Pointages, Edition::Vantorel, 0, 0, "Lien", Partenaire::NumeroReglement, {}, "NumeroReglement",
     Montant::SelonCalculEuro, "Montant", {}, "MontantEuro", {}},
    {Famille::Pointages, Edition::Kso, 0, 0, "Lien", Partenaire::NumeroReglement, {}, "NumeroReglement",
     Montant::Champ, "Montant", {}, {}, {}},
    // Documents including tax.
    {Famille::Devis, Edition::Windows, 0, 0, "Historique Devis", Partenaire::Client, {}, "Client", Montant::Champ,
     "TotalTTC", {}, {}, "Code"},
    {Famille::Devis, Edition::Vantorel, 0, 0, "Devis", Partenaire::Client, {}, "CodeClient", Montant::Champ,
     "TotalTTC", {}, {}, "Code"},
    {Famille::Devis, Edition::Kso, 0, 0, "Devis", Partenaire::Client, {}, "CodeClient", Montant::Champ, "TotalTTC",
     {}, {}, "Code"},
    {Famille::Factures, Edition::Windows, 0, 0, "Historique Facture", Partenaire::Client, {}, "Client",
     Montant::Champ, "TotalTTC", {}, {}, "Code"},
    {Famille::Factures, Edition::Vantorel, 0, 0, "Facture", Partenaire::Client, {}, "CodeClient", Montant::Champ,
     "TotalTTC", {}, {}, "Code"},
    {Famille::Factures, Edition::Kso, 0, 0, "Facture", Partenaire::Client, {}, "CodeClient", Montant::Champ,
     "TotalTTC", {}, {}, "Code"},
};

const Description* Trouve(Famille f, Edition e, int version) {
    for (const auto& d : kDescriptions)
        if (d.famille == f && d.edition == e && (d.depuis == 0 || version >= d.depuis) &&
            (d.avant == 0 || version < d.avant))
            return &d;
    return nullptr;
}

Centimes EnCentimes(double x) { return std::isfinite(x) ? static_cast<Centimes>(std::llround(x * 100)) : 0; }

int Position(const jet::Recordset& rs, std::string_view champ) {
    return champ.empty() ? -1 : rs.ChercheChamp(champ);
}

// A table of that name that lacks a field of the description is not the edition's table.
bool ChampsPresents(const jet::Recordset& rs, const Description& d) {
    for (std::string_view c : {d.type, d.code, d.champMontant, d.champEcart, d.champEuro, d.document})
        if (!c.empty() && rs.ChercheChamp(c) < 0) return false;
    return d.montant != Montant::SelonCalculEuro || rs.ChercheChamp("CalculEuro") >= 0;
}

double Nombre(const jet::Recordset& rs, int position) { return data::ValNum(data::LitChamp(rs, position)); }
std::string Texte(const jet::Recordset& rs, int position) { return data::LitChamp(rs, position).Texte(); }

// The client of each Windows invoice that has its detail record: the converted invoice takes it
// from there rather than from its history.
std::unordered_map<std::string, std::string> ClientsDetailFactures(const std::shared_ptr<jet::Database>& base) {
    std::unordered_map<std::string, std::string> clients;
    if (!base->GetTableDefs().Contient("Facture")) return clients;
    auto rs = data::OuvreTable(base, "Facture", jet::dbOpenSnapshot);
    const int code = rs->ChercheChamp("Code"), client = rs->ChercheChamp("Client");
    if (code >= 0 && client >= 0 && !data::AucunEnreg(*rs))
        for (; !rs->Eof(); rs->MoveNext())
            clients.emplace(CodeDestination(Texte(*rs, code)), CodeDestination(Texte(*rs, client)));
    rs->Close();
    return clients;
}

}  // namespace

std::string CodeDestination(const std::string& code) { return texte::RTrim(texte::Left(code, TailleCode)); }

std::string TableFamille(Famille f, Edition e, int versionVantorel) {
    const Description* d = Trouve(f, e, versionVantorel);
    return d ? std::string(d->table) : std::string();
}

bool Parcourt(const std::shared_ptr<jet::Database>& base, Famille f, Edition e, int versionVantorel,
              NumerosReglements* numeros, const Visite& visite) {
    const Description* d = Trouve(f, e, versionVantorel);
    if (!d || !base || !base->GetTableDefs().Contient(d->table)) return false;
    auto rs = data::OuvreTable(base, d->table, jet::dbOpenSnapshot);
    if (!ChampsPresents(*rs, *d)) {
        rs->Close();
        return false;
    }
    std::optional<std::unordered_map<std::string, std::string>> detail;
    if (f == Famille::Factures && e == Edition::Windows) detail = ClientsDetailFactures(base);
    const int type = Position(*rs, d->type), code = Position(*rs, d->code), montant = Position(*rs, d->champMontant);
    const int ecart = Position(*rs, d->champEcart), euro = Position(*rs, d->champEuro);
    const int calculEuro = d->montant == Montant::SelonCalculEuro ? rs->ChercheChamp("CalculEuro") : -1;
    const int document = Position(*rs, d->document);
    const int numero = numeros && f == Famille::Reglements && e != Edition::Windows ? rs->ChercheChamp("Numero") : -1;
    Releve r;
    const bool vide = data::AucunEnreg(*rs);
    for (; !vide && !rs->Eof(); rs->MoveNext()) {
        switch (d->partenaire) {
            case Partenaire::Champs:
                r.typeTiers = Texte(*rs, type);
                r.code = CodeDestination(Texte(*rs, code));
                break;
            case Partenaire::TypeDocument: {
                const std::string t = Texte(*rs, type);
                r.typeTiers = t == "FC" ? "C" : t == "FF" ? "F" : t;
                r.code = CodeDestination(Texte(*rs, code));
                break;
            }
            case Partenaire::Client:
                r.typeTiers = "C";
                r.code = CodeDestination(Texte(*rs, code));
                break;
            case Partenaire::NumeroReglement: {
                r.typeTiers.clear();
                r.code.clear();
                if (numeros) {
                    const auto i = numeros->find(static_cast<std::int64_t>(Nombre(*rs, code)));
                    if (i != numeros->end()) std::tie(r.typeTiers, r.code) = i->second;
                }
                break;
            }
        }
        const bool enEuros = d->montant == Montant::SelonCalculEuro && data::LitChamp(*rs, calculEuro).Vrai();
        r.montant = EnCentimes(Nombre(*rs, enEuros ? euro : montant));
        // Rounded apart, as the result keeps them in two records.
        if (d->montant == Montant::ChampPlusEcart) r.montant += EnCentimes(Nombre(*rs, ecart));
        if (document >= 0) {
            r.document = CodeDestination(Texte(*rs, document));
            if (detail)
                if (const auto i = detail->find(r.document); i != detail->end()) r.code = i->second;
        }
        if (numero >= 0) (*numeros)[static_cast<std::int64_t>(Nombre(*rs, numero))] = {r.typeTiers, r.code};
        visite(*rs, r);
    }
    rs->Close();
    return true;
}

}  // namespace convtol::run::rappro
