// Windows-to-Vantorel routines of the catalogue: the articles with their stock and purchase-price
// records, the ouvrages with their composition lines, and the recomputation of an ouvrage's
// prices from its components in the destination. ConvWin_DefSte must have run before (the
// article reads the destination overhead rates from DefSteDest), and the articles before the
// ouvrages (the recomputation looks its components up among them).
//
// Who owns what: ConvWin_Ouvrage keeps its three destination recordsets (ElementOuv, ElementArt,
// ElementCompo) open for its whole loop and lends them to RecalculOuvrage, which moves them and
// leaves them open; ValeurSousOuvrage opens and closes its own unless the caller lends them.
#pragma once

#include <array>
#include <string>

#include "platform/jet/jet.h"
#include "run/contexte_run.h"

namespace convtol::convwin {

void ConvWin_Article(const run::ContexteRun& ctx, int ligne);  // "Articles", tag "Art"
void ConvWin_Ouvrage(const run::ContexteRun& ctx, int ligne);  // "Ouvrages", tag "Ouv"

// The composition lines of one ouvrage, from "Composition Ouvrage" of ctx.source into ElementCompo
// of ctx.dest. A failure is reported under "CompoOuv" and counted; the caller goes on.
void ConvWin_CompoOuvrage(const run::ContexteRun& ctx, const std::string& code);

// Totals of an ouvrage by category (supplies "F", labour "M", machinery "A") for the purchase
// price, the cost price and the sale price.
enum Categorie { CatF, CatM, CatA, NbCategories };
struct Totaux {
    std::array<double, NbCategories> pa{}, pr{}, pv{};
};
// The category of an article's type; NbCategories for a type that takes no part in a cost.
int CategorieDe(std::string_view type);

// Recomputes PA, Pr, PV and DateDernMAJ of the converted ouvrage `code` from its components,
// sought on the caller's recordsets. A failure is reported under the application title followed
// by " (CO)", not counted; the ouvrage keeps what was stored. True when the ouvrage was found and
// stored; `inconnu` (when given) tells whether a component was found neither among the articles
// nor among the ouvrages. A caller that recomputes many ouvrages lends `compoSous`, a second
// recordset on ElementCompo for the lines of sub-ouvrages, instead of one opened per sub-ouvrage
// in ctx.dest.
bool RecalculOuvrage(const run::ContexteRun& ctx, const std::string& code, jet::Recordset& ouvrages,
                     jet::Recordset& articles, jet::Recordset& compositions, bool* inconnu = nullptr,
                     jet::Recordset* compoSous = nullptr);

// The totals of ouvrage `code` used as a component: its article components only (its own
// sub-ouvrages add nothing). A failure is reported under the application title followed by
// " (GVO)"; the totals gathered so far are returned. The first form opens and closes its own
// recordsets on ElementArt and ElementCompo of ctx.dest; the second seeks on the caller's.
Totaux ValeurSousOuvrage(const run::ContexteRun& ctx, const std::string& code);
Totaux ValeurSousOuvrage(const std::string& code, jet::Recordset& articles, jet::Recordset& compositions);

}  // namespace convtol::convwin
