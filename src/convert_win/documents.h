// The customer documents of the origin (quotes, invoices and credit notes) into the destination:
// the course the two twin routines share, driven by a description of each kind of document (its
// tables, its mapping tables, its messages). Each document is a history record (totals), a detail
// record (addresses, texts) and packed lines (LigneOrigine) with their métrés; it becomes a header,
// its postes and its lines, then is recomputed (recalcul.h).
//
// Errors are handled per document: a document that fails is removed from the destination (only
// what it wrote: a code already taken is refused before anything is written), named in the error
// report with its reason and counted in NbErreurs, and the conversion goes on with the next one.
#pragma once

#include <span>
#include <string_view>

#include "convert_win/correspondance.h"
#include "run/contexte_run.h"

namespace convtol::convwin {

struct GenreDocument {
    bool facture = false;
    std::string_view tag;             // report tag of a failure outside any document
    std::string_view typeRecalcul;    // DevisClient or FactureClient
    // Origin tables.
    std::string_view historique, detail, lignes, metres;
    // Destination tables.
    std::string_view entete, lignesDest, postesDest;
    // Header from the history, then from the detail record: the fields of every version, those of a
    // destination from 14000 on, and those that follow them.
    std::span<const Correspondance> depuisHistorique;
    std::span<const Correspondance> depuisDetail;
    std::span<const Correspondance> depuisDetail14000;
    std::span<const Correspondance> depuisDetailFin;
};

// ConvWin_Devis and ConvWin_Facture are this course on their description.
void ConvertitDocuments(const run::ContexteRun& ctx, int ligne, const GenreDocument& genre);

void ConvWin_Devis(const run::ContexteRun& ctx, int ligne);    // "Devis"
void ConvWin_Facture(const run::ContexteRun& ctx, int ligne);  // "Factures"

}  // namespace convtol::convwin
