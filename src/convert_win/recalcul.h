// The recalculation of a converted quote or invoice in the destination: its header brought into
// line with its lines the way the destination edition computes documents (section totals, net
// amounts per VAT code, alternative total, working time, discount and surcharge lines, taxes,
// reconciliation with the stored total, a situation invoice's deduction of the previous one) and,
// for invoices and credit notes, the client's turnover and balance. The lines are only read; the
// header, the postes and the client are rewritten.
//
// Who owns what: the caller owns the open recordsets of TablesRecalcul (the conversion keeps them
// open for its whole item); RecalculDocument only moves their positions and current indexes.
// Errors (engine errors) reach the caller, whose per-document handling treats the document as
// failed. Every loop ends on every input.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/jet/jet.h"
#include "run/contexte_run.h"

namespace convtol::convwin {

// Document types.
inline constexpr std::string_view DevisClient = "DEVCLI";
inline constexpr std::string_view FactureClient = "FACCLI";
inline constexpr std::string_view AvoirClient = "AVOIRCLI";

// The destination tables of one kind of document, table-type, and the destination clients.
struct TablesRecalcul {
    jet::Recordset& entete;   // "Devis" or "Facture"
    jet::Recordset& lignes;   // "DevisLigne" or "FactureLigne"
    jet::Recordset& postes;   // "DevisPoste" or "FacturePoste"
    jet::Recordset& clients;  // "Client"
};

struct LigneCalcul;
// Recomputes the document of that type and code (nothing when its header is absent), by the
// run's Vantorel version. The coefficient gives the header's Actua: (coefficient - 1) x 100.
// ecrites: the document's lines as its caller has just stored them, in storing order
// (LitLigneCalcul on each buffer before its Update); the lines are read from the table when null
// or when that order is not Numlig's.
void RecalculDocument(const run::ContexteRun& ctx, TablesRecalcul& t, std::string_view type, std::string_view code,
                      double coefficient, const std::vector<LigneCalcul>* ecrites = nullptr);
// The same on tables of the run's Vantorel database (ctx.dest) opened for this one call.
void RecalculDocument(const run::ContexteRun& ctx, std::string_view type, std::string_view code, double coefficient);

// ---- The line totalling ------------------------------------------------------------------------

inline constexpr int NbCodesTva = 6;  // VAT codes 0 to 5; 0 bears no tax
using ParCode = std::array<double, NbCodesTva>;
enum Devise { Francs = 0, Euros = 1 };

// One destination line as the totalling reads it.
struct LigneCalcul {
    long numlig = 0;
    char type = ' ';
    int nivTr = 0, nivOuv = 0;
    bool variante = false;
    double qte = 0, deb = 0, pr = 0, pv = 0, pvEuro = 0, pvNet = 0, pvNetEuro = 0, temps = 0;
    int tva = 0;
    double PvNet(int devise) const { return devise == Euros ? pvNetEuro : pvNet; }
};

// A block's totals for one unit of its line.
struct TotauxBloc {
    double qte = 0;
    std::array<double, 3> temps{};             // supplies and free lines, labour, machinery
    std::array<ParCode, 2> net{};              // net amounts per VAT code, francs and euros
    std::array<double, 2> variante{};          // alternative total, francs and euros
};

// A document's totals.
struct TotauxDocument {
    double deb = 0, pr = 0;
    std::array<double, 2> pv{}, net{};
    std::array<ParCode, 2> netParCode{};
    std::array<double, 2> variante{};
    double temps = 0;
};

// Rates of the header by VAT code (index 0 is 0).
using TauxParCode = ParCode;

// The positions of the fields the totalling reads in a line table.
struct ChampsLigneCalcul {
    explicit ChampsLigneCalcul(const jet::Recordset& lignes);
    int code, numlig, type, nivTr, nivOuv, variante, qte, deb, pr, pv, pvEuro, pvNet, pvNetEuro, temps, tva;
};
// The line the recordset holds: its current record, or the record being added or edited.
LigneCalcul LitLigneCalcul(const jet::Recordset& lignes, const ChampsLigneCalcul& champs);
// The lines of a document in Numlig order, read from the line table (index "CodeNumLig").
std::vector<LigneCalcul> LitLignesDocument(jet::Recordset& lignes, std::string_view code);

// Totals the block of lines[indice] (indice < 0: the whole document) with the alternative flag
// inherited from its enclosing block; returns the index of the last line consumed (for the whole
// document, the last line walked, or -1).
long TotaliseBloc(std::span<const LigneCalcul> lignes, const TauxParCode& taux, long indice, bool varianteHeritee,
                  TotauxBloc& totaux);

// The document's totals: the whole walk, then the sums of its level-1 sections.
TotauxDocument RecalculLignes(std::span<const LigneCalcul> lignes, const TauxParCode& taux);

// The client's turnover (CA) and balance (Solde) moved by the change of a document's total
// including tax (the opposite way for a credit note), in the client's own currency. Only kind "C"
// (clients) exists. Nothing when the change is 0 or the client is absent.
void MajCompteTiers(jet::Recordset& clients, std::string_view genre, std::string_view code, double ancienTotal,
                    double nouveauTotal, bool documentEnEuros, bool avoir);

}  // namespace convtol::convwin
