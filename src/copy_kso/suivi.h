// Site tracking, Vantorel to KSO. Vantorel follows a site through a tracking header (Suivi) over
// one or more quotes or invoices and keys its tracking tables by the header's code; KSO makes the
// site a record of ChantierDef (whose code is the header's, so the tracking lines find it), writes
// the site's code into its quotes and invoices, turns tranches into tasks (TacheDef) and keys its
// tracking tables by the site code.
//
//   CopieKso_Chantier      one site per header, then a site for every KSO document still
//                          without one (ChantierDuDocument: same client and works address);
//   CopieKso_SuiviTranche  the tranches of quote-based headers as tasks;
//   CopieKso_SuiviConso    planned and realised consumption, deliveries, free labels;
//   CopieKso_SuiviMO       labour lines, their hours spread by rubric order (TableRubriques) over
//                          the line and over the employee's weekly record on the site.
// The documents (quotes, invoices) and TableRubriques come from earlier items of the same run.
#pragma once

#include <string>
#include <string_view>

#include "copy_kso/course.h"
#include "run/contexte_run.h"

namespace convtol::copiekso {

bool CopieKso_Chantier(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest);      // "Copie Chantiers"
bool CopieKso_SuiviTranche(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest);  // "Copie Organisation de chantiers"
bool CopieKso_SuiviConso(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest);    // "Copie Suivi des consommations"
bool CopieKso_SuiviMO(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest);       // "Copie Suivi de la main d'oeuvre"

// Kind of document of ChantierDuDocument.
inline constexpr int DocumentDevis = 0;
inline constexpr int DocumentFacture = 1;

// The code of the KSO site of a Vantorel document: the site of the quote an invoice came from,
// else the client's site at the same works address (compared without case, accents on e, a, u,
// or spaces), else a new site under the next free code. "" when the document is not found or has
// no works address. Errors reach the caller.
std::string ChantierDuDocument(const std::string& code, int genre, const Base& source, const Base& dest);

// A Vantorel element code between parentheses names a free element, which KSO writes "&" and the
// number: "(12)" gives "&12"; any other code is kept ("AB(7)" stays).
std::string CodeElementKso(std::string_view code);

// The address text as sites are compared: é, è, à, ù without accents (any case), spaces removed.
std::string AdresseComparee(std::string_view texte);

}  // namespace convtol::copiekso
