// CopieKso_Client, CopieKso_Fournisseur and CopieKso_Salarie: the third parties, of the same shape
// in both editions but for a few fields under another name.
#include <span>

#include "copy_kso/copie.h"
#include "copy_kso/tiers.h"
#include "data/acces.h"
#include "run/routines.h"

namespace convtol::copiekso {
namespace {

// Vantorel fields copied again into the KSO field of another name.
struct Renomme {
    std::string_view source, dest;
};
// Each pair is applied on top of the copy by field name, so a Vantorel field can feed two KSO
// fields. The pairs must name real fields of both tables, source first.
constexpr Renomme kClient[] = {{"Info", "Com"}, {"CA", "MontantEnCours"}};
constexpr Renomme kFournisseur[] = {{"CA", "MontantEncours"}};
constexpr Renomme kSalarie[] = {{"CoutTrav", "CoutAchat"}};

bool CopieTiers(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest, std::string_view tag, std::string_view table,
                std::string_view tableKso, std::span<const Renomme> renommes) {
    // The span only refers to the arrays above. They are constexpr at namespace scope and outlive
    // the course, so the lambda can hold the span by value; an array local to a caller would need
    // more care.
    return CopieCommune(ctx, ligne, source, dest,
                        {.tag = tag, .source = table, .destination = tableKso, .supplements = true,
                         .assigne = [renommes](jet::Recordset& s, jet::Recordset& d) {
                             // For a client, Info is written to Com and then CA to MontantEnCours,
                             // in array order.
                             for (const auto& r : renommes) CopieChamp(s, r.source, d, r.dest);
                             // True lets the course go on with the record.
                             return true;
                         }});
}

}  // namespace

bool CopieKso_Client(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest) {
    // The client table is the one whose name changes between the editions; suppliers and employees
    // keep theirs.
    return CopieTiers(ctx, ligne, source, dest, "Copie Clients", "Client", "ClientDef", kClient);
}

bool CopieKso_Fournisseur(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest) {
    return CopieTiers(ctx, ligne, source, dest, "Copie Fournisseurs", "Fournisseur", "Fournisseur", kFournisseur);
}

bool CopieKso_Salarie(const run::ContexteRun& ctx, int ligne, const Base& source, const Base& dest) {
    return CopieTiers(ctx, ligne, source, dest, "Copie Salariés", "Salarie", "Salarie", kSalarie);
}

// The text is the key the run dispatches by, so it must stay the same as the routine name the
// catalogue uses.
CONVTOL_ROUTINE("CopieKso_Client", &CopieKso_Client);
CONVTOL_ROUTINE("CopieKso_Fournisseur", &CopieKso_Fournisseur);
CONVTOL_ROUTINE("CopieKso_Salarie", &CopieKso_Salarie);

}  // namespace convtol::copiekso
