// RecalculDocument: a converted document's header and postes recomputed from its lines; see
// recalcul.h.
#include "convert_win/recalcul.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "convert_win/monnaie.h"
#include "convert_win/repartit.h"
#include "data/acces.h"
#include "data/nombres.h"
#include "data/transactions.h"
#include "platform/texte.h"
#include "run/valeurs_win.h"
#include "platform/versions.h"

namespace convtol::convwin {
namespace {

// At most five postes per document.
constexpr long PostesMax = 5;
// The stored total including tax stands when it implies a tax within 5 cents of the computed one.
constexpr double EcartTvaAdmis = 0.05;

double R2(double x) { return data::Arrondi(x, 2); }
// Sums and differences of amounts kept to the engine's currency precision.
double R4(double x) { return data::Arrondi(x, 4); }

// Rounding the sum to four decimals drops the binary residue of repeated additions, so totals can
// be compared and subtracted cleanly.
double Somme(std::span<const double> v) { return R4(std::accumulate(v.begin(), v.end(), 0.0)); }

double Champ(const jet::Recordset& rs, std::string_view nom) { return data::ValNum(data::LitChamp(rs, nom)); }
std::string ChampN(std::string_view nom, int n) { return std::string(nom) + std::to_string(n); }

// An amount of one currency in both.
std::array<double, 2> DeuxDevises(double montant, bool enEuros) {
    // Index 0 is francs and index 1 euros, as in Devise. The given amount is kept untouched on its
    // own side and only the other side is converted.
    if (enEuros) return {EurosVersFrancs(montant, run::FrancsParEuro), montant};
    return {montant, FrancsVersEuros(montant, run::FrancsParEuro)};
}

// A discount or surcharge line. With choixPC the percentage is the input and the amounts are
// derived from it; otherwise the amount is the input and the percentage is derived. montant is
// indexed by Devise.
struct Poste {
    std::string libelle;
    bool choixPC = false;
    double pourCent = 0;
    std::array<double, 2> montant{};
};

// The previous invoice of a situation invoice, in both currencies.
struct Precedente {
    std::array<double, 2> pv{}, ht{};
    std::array<ParCode, 2> htParCode{};
};

// Returns false, leaving p untouched, when there is no previous code or no such header. The seek
// moves entete off the document being recomputed, so the caller has to find its own header again
// before editing it.
bool LitPrecedente(jet::Recordset& entete, const std::string& code, Precedente& p) {
    if (code.empty() || !data::Cherche(entete, "=", {Valeur(code)})) return false;
    const bool euros = data::LitChamp(entete, "CalculEuro").Vrai();
    const auto pv = DeuxDevises(Champ(entete, "TotalPV"), euros);
    const auto ht = DeuxDevises(Champ(entete, "TotalHT"), euros);
    for (int d = 0; d < 2; ++d) p.pv[d] = pv[d], p.ht[d] = ht[d];
    for (int n = 0; n < NbCodesTva; ++n) {
        const auto v = DeuxDevises(Champ(entete, ChampN("HT", n)), euros);
        for (int d = 0; d < 2; ++d) p.htParCode[d][static_cast<std::size_t>(n)] = v[d];
    }
    return true;
}

std::vector<Poste> LitPostes(jet::Recordset& postes, std::string_view code) {
    std::vector<Poste> v;
    postes.SetIndex("CodeNumLig");
    if (!data::Cherche(postes, ">=", {Valeur(code)})) return v;
    for (; !postes.Eof(); postes.MoveNext()) {
        if (!texte::EgalSansCasse(data::LitChamp(postes, "Code").Texte(), code)) break;
        const double numlig = Champ(postes, "Numlig");
        // A number outside 1 to 5 is skipped, not treated as the end, because valid postes may
        // still follow it.
        if (numlig < 1 || numlig > PostesMax) continue;
        Poste p;
        p.libelle = data::LitChamp(postes, "libelle").Texte();
        p.choixPC = data::LitChamp(postes, "ChoixPC").Vrai();
        p.pourCent = Champ(postes, "PourCent");
        p.montant[0] = Champ(postes, "Montant");  // in the document's currency until valued
        v.push_back(std::move(p));
    }
    return v;
}

// The index of the largest gross amount, the lowest code on a tie.
std::size_t PlusGrand(const ParCode& brut) {
    // Starting at code 0 also settles the case where every gross amount is 0: a fixed surcharge
    // then lands on code 0 and bears no tax.
    std::size_t k = 0;
    for (std::size_t n = 1; n < brut.size(); ++n)
        if (brut[n] > brut[k]) k = n;
    return k;
}

// Net amounts per VAT code after the postes, in one currency.
ParCode AppliquePostes(const ParCode& brut, double net, const std::vector<Poste>& postes, int devise) {
    // Every share is computed from brut, not from the running result, so postes do not compound:
    // two discounts of 10% on 100 give 80, not 81.
    ParCode r = brut;
    double totalPostes = 0;
    for (const auto& p : postes) {
        const double montant = p.montant[static_cast<std::size_t>(devise)];
        totalPostes += montant;
        if (montant == 0) continue;
        // Percentages and fixed discounts are spread over the codes in proportion to their gross.
        // With gross 100 and 300, a fixed -40 has a derived rate of -10%, giving 90 and 270.
        if (p.choixPC || montant < 0) {
            const double avant = Somme(r);
            for (std::size_t n = 0; n < r.size(); ++n) r[n] = R2(r[n] + brut[n] * p.pourCent / 100);
            // A fixed discount must take off exactly its amount, but its rate is rounded, so the
            // target total is passed on to absorb the difference.
            if (!p.choixPC) RepartitEcart(R4(avant + montant), r);
        } else {
            // A fixed surcharge is not spread: it goes whole to the code with the largest gross.
            const std::size_t k = PlusGrand(brut);
            r[k] = R2(r[k] + montant);
        }
    }
    // Rounding each code to cents can drift from the document's total, so the codes are finally
    // reconciled with net plus all postes.
    RepartitEcart(R4(net + totalPostes), r);
    return r;
}

void EcritPostes(jet::Recordset& postes, std::string_view code, const std::vector<Poste>& v, int devise) {
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Poste& p = v[i];
        // Postes are renumbered from 1 without gaps, in the order they were read.
        const int numero = static_cast<int>(i + 1);
        const bool trouve = data::Cherche(postes, "=", {Valeur(code), Valeur(numero)});
        if (trouve) {
            // On an existing record the kind and its input value are left as stored; only the
            // label and the derived value are rewritten below.
            postes.Edit();
        } else {
            postes.AddNew();
            // A poste moved to a free number keeps its kind and its other value.
            postes.Set("ChoixPC", Valeur(p.choixPC));
            postes.Set(p.choixPC ? "PourCent" : "Montant",
                       Valeur(p.choixPC ? p.pourCent : p.montant[static_cast<std::size_t>(devise)]));
        }
        postes.Set("Code", Valeur(code));
        postes.Set("Numlig", Valeur::Entier(numero));
        postes.Set("libelle", Valeur(p.libelle));
        if (p.choixPC)
            postes.Set("Montant", Valeur(p.montant[static_cast<std::size_t>(devise)]));
        else
            postes.Set("PourCent", Valeur(p.pourCent));
        data::EcritEnreg(postes);
    }
    // Removes the numbers left over by the renumbering. If postes 1 and 4 were read, they are
    // written as 1 and 2, and 4 is deleted here.
    for (long n = static_cast<long>(v.size()) + 1; n <= PostesMax; ++n) {
        if (!data::Cherche(postes, "=", {Valeur(code), Valeur(static_cast<int>(n))})) continue;
        postes.Delete();
    }
}

}  // namespace

// Stored header values are read first, because they are overwritten later. Line totals then lose
// the previous invoice's share, postes are valued on what remains, and tax is computed per code in
// both currencies. Only the document's own currency is written back, to the header, then the
// postes, then the client's account.
void RecalculDocument(const run::ContexteRun& ctx, TablesRecalcul& t, std::string_view type, std::string_view code,
                      double coefficient, const std::vector<LigneCalcul>* ecrites) {
    const int version = ctx.etat.VersionVantorel;
    jet::Recordset& entete = t.entete;
    entete.SetIndex("Code");
    if (!data::Cherche(entete, "=", {Valeur(code)})) return;

    const bool euros = data::LitChamp(entete, "CalculEuro").Vrai();
    const int dd = euros ? Euros : Francs;  // the document's currency
    // Differing stored taxes mean the retained tax was not the computed one; only then is the
    // stored total considered below.
    const bool tvaModifiee = Champ(entete, "TotalTva") != Champ(entete, "TvaReelle");
    const double ttcStocke = Champ(entete, "TotalTTC");
    const double acompte = Champ(entete, "Acompte");
    const std::string client = data::LitChamp(entete, "CodeClient").Texte();
    std::string facPrec = type == FactureClient ? texte::Trim(data::LitChamp(entete, "FacPrec").Texte()) : "";
    // An invoice that names itself as its previous one has nothing before it to deduct.
    if (texte::EgalSansCasse(facPrec, code)) facPrec.clear();
    TauxParCode taux{};
    for (int n = 1; n < NbCodesTva; ++n) taux[static_cast<std::size_t>(n)] = Champ(entete, ChampN("Taux", n));

    // Lines stored in Numlig order are the table's lines in its index order: not read again.
    const bool dansLOrdre = ecrites && std::is_sorted(ecrites->begin(), ecrites->end(), [](const LigneCalcul& a, const LigneCalcul& b) {
        return a.numlig < b.numlig;
    });
    // lues stays empty when the caller's lines can be used. It must outlive lignes, which may
    // refer to it.
    const std::vector<LigneCalcul> lues = dansLOrdre ? std::vector<LigneCalcul>() : LitLignesDocument(t.lignes, code);
    const std::vector<LigneCalcul>& lignes = dansLOrdre ? *ecrites : lues;
    TotauxDocument tot = RecalculLignes(lignes, taux);
    // A coefficient of 1.05 gives 5.
    const double actua = data::Arrondi((coefficient - 1) * 100, 4);

    // A situation invoice bills what its previous invoice did not.
    Precedente prec;
    const bool avecPrecedente = LitPrecedente(entete, facPrec, prec);
    // Copied before the deduction, since TotalPV is stored with the previous invoice included.
    const std::array<double, 2> pvBrut = tot.pv;
    if (avecPrecedente) {
        for (std::size_t d = 0; d < 2; ++d) {
            tot.pv[d] = R4(tot.pv[d] - prec.pv[d]);
            tot.net[d] = R4(tot.net[d] - prec.ht[d]);
            for (std::size_t n = 0; n < NbCodesTva; ++n)
                tot.netParCode[d][n] = R4(tot.netParCode[d][n] - prec.htParCode[d][n]);
            // Brings the codes back into agreement with the net total after the separate
            // subtractions.
            RepartitEcart(tot.net[d], tot.netParCode[d]);
        }
    }

    std::vector<Poste> postes = LitPostes(t.postes, code);
    for (auto& p : postes) {
        if (p.choixPC) {
            // Percentages apply to the net after the deduction: 10% of a remaining 500 is 50.
            for (std::size_t d = 0; d < 2; ++d) p.montant[d] = R2(tot.net[d] * p.pourCent / 100);
        } else {
            p.montant = DeuxDevises(p.montant[0], euros);
            // With a zero net no rate can be derived, so the stored percentage is kept and a
            // division by zero avoided.
            if (tot.net[Francs] != 0) p.pourCent = data::Arrondi(p.montant[Francs] / tot.net[Francs] * 100, 4);
        }
    }

    std::array<ParCode, 2> netApres{};
    std::array<ParCode, 2> tva{};
    std::array<double, 2> htNet{}, tvaCalculee{};
    for (std::size_t d = 0; d < 2; ++d) {
        netApres[d] = AppliquePostes(tot.netParCode[d], tot.net[d], postes, static_cast<int>(d));
        htNet[d] = Somme(netApres[d]);
        // Code 0 bears no tax, so the loop starts at 1 and tva[d][0] stays 0.
        for (std::size_t n = 1; n < NbCodesTva; ++n)
            tva[d][n] = R2(netApres[d][n] * R2(taux[n]) / 100);
        tvaCalculee[d] = Somme(tva[d]);
    }
    const std::size_t ud = static_cast<std::size_t>(dd);
    double tvaRetenue = tvaCalculee[ud];
    if (tvaModifiee) {
        // With a net of 1000.00, a computed tax of 196.00 and a stored total of 1196.03, the
        // implied tax is 196.03. The gap of 0.03 is admitted and the total stays 1196.03; a stored
        // 1196.10 would be dropped for 1196.00.
        const double implicite = R2(ttcStocke - htNet[ud]);
        // The tiny margin lets a gap of exactly 5 cents pass despite binary rounding.
        if (std::fabs(R2(implicite - tvaCalculee[ud])) <= EcartTvaAdmis + 1e-9) {
            tvaRetenue = implicite;
            // The retained tax is shared among codes 1 to 5 only, leaving out the untaxed code 0.
            RepartitEcart(implicite, std::span<double>(tva[ud]).subspan(1));
        }
    }
    const double ttc = R4(htNet[ud] + tvaRetenue);

    // The header is rewritten before the client's account moves, so that a failure on the way leaves
    // the account as it was.
    if (!data::Cherche(entete, "=", {Valeur(code)})) return;
    entete.Edit();
    if (version >= versions::VantorelTravaux) entete.Set("Temps", Valeur(tot.temps));
    entete.Set("TotalDeb", Valeur(R4(tot.deb)));
    entete.Set("TotalPR", Valeur(R4(tot.pr)));
    entete.Set("Actua", Valeur(actua));
    entete.Set("TotalPV", Valeur(R4(pvBrut[ud])));
    // The deduction is added back, so the stored figure is cumulative. With lines of 1500 after a
    // previous 1000, 500 is billed but 1500 is stored, which is what the next situation invoice
    // will deduct. TotalHTNet holds only the billed part, after postes.
    entete.Set("TotalHT", Valeur(avecPrecedente ? R4(tot.net[ud] + prec.ht[ud]) : tot.net[ud]));
    entete.Set("TotalHTNet", Valeur(htNet[ud]));
    entete.Set("TotalTva", Valeur(tvaRetenue));
    entete.Set("TvaReelle", Valeur(tvaCalculee[ud]));
    entete.Set("TotalTTC", Valeur(ttc));
    entete.Set("Variante", Valeur(R4(tot.variante[ud])));
    for (std::size_t n = 0; n < NbCodesTva; ++n) {
        const int c = static_cast<int>(n);
        // Cumulative per code too, because LitPrecedente reads these HT fields for the next
        // invoice.
        const double ht = tot.netParCode[ud][n] + (avecPrecedente ? prec.htParCode[ud][n] : 0);
        entete.Set(ChampN("HT", c), Valeur(R4(ht)));
        entete.Set(ChampN("HTNet", c), Valeur(netApres[ud][n]));
        entete.Set(ChampN("TVA", c), Valeur(n == 0 ? 0.0 : tva[ud][n]));
    }
    // Before 13000 the header has no amount due.
    if (version >= versions::VantorelFinanc) entete.Set("NetAPayer", Valeur(R2(ttc - acompte)));
    data::EcritEnreg(entete);

    EcritPostes(t.postes, code, postes, dd);

    // Quotes never touch the account. Only the move from the old total to the new one is passed,
    // so recomputing an unchanged document leaves the account alone.
    if (type != DevisClient) MajCompteTiers(t.clients, "C", client, ttcStocke, ttc, euros, type == AvoirClient);
}

void RecalculDocument(const run::ContexteRun& ctx, std::string_view type, std::string_view code, double coefficient) {
    const bool devis = type == DevisClient;
    auto ouvre = [&ctx](std::string_view table) {
        auto rs = data::OuvreTable(ctx.dest, table, jet::dbOpenTable);
        // Optimistic locking: a page is locked while the update is written, not from Edit onwards.
        rs->SetLockEdits(false);
        return rs;
    };
    // The openings are one block for the lock handling: idle locks are freed once, after it.
    data::MonteNiveau();
    // Lowers the level even if an opening throws. Being declared before the recordsets, it is
    // destroyed after them.
    struct Fin {
        ~Fin() { data::BaisseNiveau(); }
    } fin;
    auto entete = ouvre(devis ? "Devis" : "Facture");
    auto lignes = ouvre(devis ? "DevisLigne" : "FactureLigne");
    auto postes = ouvre(devis ? "DevisPoste" : "FacturePoste");
    auto clients = ouvre("Client");
    TablesRecalcul t{*entete, *lignes, *postes, *clients};
    RecalculDocument(ctx, t, type, code, coefficient);
    for (auto* rs : {&entete, &lignes, &postes, &clients}) data::FermeTable(*rs);
}

}  // namespace convtol::convwin
