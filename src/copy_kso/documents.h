// The KSO copies of documents: a header and its children (lines, postes, …) that share the header's
// `Code`, each header copied by field name then its children, found by a seek on the child table's
// index from the header's code. The course is shared by every kind of document; each routine gives
// its tables and its own assignments.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "copy_kso/course.h"
#include "run/contexte_run.h"

namespace convtol::copiekso {

using Assignation = std::function<void(const jet::Recordset& source, jet::Recordset& dest)>;

// One child table of a document.
struct Enfants {
    std::string_view source;       // Vantorel table
    std::string_view destination;  // KSO table; empty: the same name
    std::string_view index;        // source index whose first field is the document's code
    bool arretAvant = false;       // not copied once a stop is requested
    Assignation assigne = {};
};

struct CopieDocuments {
    std::string_view tag;
    std::string_view entete;  // header table, the same name on both sides
    // The header's own assignments, called before it is stored (and before its children).
    Assignation assigneEntete = {};
    std::vector<Enfants> enfants;
};

// For each source header until the end or a stop request: the header copied and stored, then each
// child table in order. The processed count moves once per header stored, the bar once per header
// and once per child. A duplicate key passes over the record that raised it (a duplicate header
// takes its children with it). CopieEnreg answering false ends the copy quietly (false); any other
// error is reported under the tag and ends it (false), leaving what was stored.
bool CopieDocumentsKso(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest, const CopieDocuments& copie);

bool CopieKso_Devis(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest);    // "Copie Devis"
bool CopieKso_Facture(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest);  // "Copie Factures"

}  // namespace convtol::copiekso
