// Site tracking, Windows to Vantorel. For each tracked site of "Entete Suivi" the destination keeps
// one header (`Suivi`) whose plan of tranches is built from its support document (the quote or
// invoice already converted into DevisLigne / FactureLigne); the realised consumption, the delivery
// history and the labour of the origin are attached to those tranches through the tranche table,
// which translates the origin's tranche and sub-tranche numbers into destination tranche codes.
//
// Who owns what: ConvWin_Suivi opens every recordset once (TablesSuivi) and lends them to
// CreeSuivi, EcritConsoHisto and ConvWin_SuiviMO; the tranche table lives in the same TablesSuivi,
// filled by CreeSuivi for the header being converted, read by NumeroTranche and emptied by
// VideTranches after the header, so it only ever describes one site and ends with the routine.
// A site met on several headers (one per support document) gets one plan per support, and its
// consumption, deliveries and labour, which the origin keys by site code only, are attached once,
// with its first header.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/jet/jet.h"
#include "run/contexte_run.h"

namespace convtol::convwin {

void ConvWin_Suivi(const run::ContexteRun& ctx, int ligne);  // "Suivi de chantier", tag "Suivi"

// ---- Tranche table ---------------------------------------------------------------------------

// The key of an origin tranche: both numbers on three digits side by side (2, 1 gives "002001").
std::string CleTranche(int tranche, int sousTranche);
// The tranche table of the header being converted: key -> Code of a destination SuiviTranche.
using TableTranches = std::map<std::string, long, std::less<>>;

// ---- Element codes ---------------------------------------------------------------------------

// An origin element code that is one space followed by its own trimmed text names a free element
// and is written between parentheses (" XY" gives "(XY)"); any other code is trimmed.
std::string CodeElementSuivi(std::string_view code);

// ---- The steps of one header -----------------------------------------------------------------

// The recordsets of the item, opened once by ConvWin_Suivi.
struct TablesSuivi {
    int ligne = 0;  // the catalogue row, for the records named in the reject list
    run::EtatRun* etat = nullptr;  // the run's state, whose failure count a reported failure moves
    // BaseDest
    jet::Recordset* suivi = nullptr;          // index "Code"
    jet::Recordset* tranches = nullptr;       // index "SuiviSupportNumBuf"
    jet::Recordset* tranchesCode = nullptr;   // the same table on index "Code"
    jet::Recordset* consoPrev = nullptr;      // index "Code"
    jet::Recordset* consoLib = nullptr;       // index "Code"
    jet::Recordset* conso = nullptr;
    jet::Recordset* consoHisto = nullptr;
    jet::Recordset* mo = nullptr;
    jet::Recordset* moHisto = nullptr;
    jet::Recordset* lignesDevis = nullptr;    // DevisLigne, index "CodeNumLig"
    jet::Recordset* lignesFacture = nullptr;  // FactureLigne, index "CodeNumLig"
    jet::Recordset* lignesDevisBuf = nullptr;    // DevisLigne, index "CodeNumBuf"
    jet::Recordset* lignesFactureBuf = nullptr;  // FactureLigne, index "CodeNumBuf"
    // BaseSource
    jet::Recordset* origineTranches = nullptr;  // "Tranches Suivi", index "CodeTrancheSsTranche"
    jet::Recordset* lignesFou = nullptr;        // "Ligne Suivi FOU", index "Code"
    jet::Recordset* lignesFouElem = nullptr;    // "Ligne Suivi FOU", index "CodeCodeLigne"
    jet::Recordset* histo = nullptr;            // "Histo Ligne Suivi FOU", index "Cle1"
    jet::Recordset* lignesMO = nullptr;         // "Ligne Suivi MO", index "CodeSalarie"
    jet::Recordset* entetes = nullptr;          // "Entete Suivi", index "Code"
    // The codes of the destination payroll rubrics.
    std::set<std::string, std::less<>> rubriques;
    // The tranche table of the header under way.
    TableTranches tranchesOrigine;
};

// The destination tranche of a key in the header's table; 0 when the key is absent.
long NumeroTranche(const TablesSuivi& t, std::string_view cle);
// Forgets the header's table (after each header).
void VideTranches(TablesSuivi& t);

// The origin client's Code for a client name (sought on the origin Client's index "Nom"), or "".
std::string CodeClientParNom(jet::Recordset& clientsParNom, std::string_view nom);

// The destination header of a site and, for a quote or an invoice with a number, the plan of that
// support (its previous plan removed first). Fills the tranche table. A failure is reported under
// "Suivi (IS)"; what was stored stays. True when it ran to its end.
bool CreeSuivi(TablesSuivi& t, const std::string& code, const std::string& typeSupport, const std::string& codeClient,
               const std::string& support, const std::string& nomClient);

// One delivery line of the origin history (the recordset's current record) into SuiviConsoHisto,
// in destination tranche `tranche`. A line without an element code is named and not written.
void EcritConsoHisto(TablesSuivi& t, const jet::Recordset& histo, long tranche);

// The labour lines of a site: each split over its tranches by Repart1..Repart4, one SuiviMO record
// and one SuiviMOHisto record per share. A failure is reported under "MO" and counted.
void ConvWin_SuiviMO(TablesSuivi& t, const std::string& code);

// The rubric code of a labour line's Rubrique number; "" for a number outside 1..15.
std::string CodeRubriqueSuivi(int rubrique);

}  // namespace convtol::convwin
