// The reconciliation in the batch report; see rapport_rapprochement.h.
#include "cli/rapport_rapprochement.h"

#include <cstdio>
#include <cstdlib>

#include "cli/json.h"

namespace convtol::cli {
namespace {

// Builds the JSON text by plain concatenation, from the outside in: JsonRapprochement writes the
// outer object and calls Famille for each family, which calls Ecart for each of its gaps. Amounts
// pass through JsonCentimes and texts through ChaineJson. The functions share no state; the
// indentation is handed down as a string.
std::string Ecart(const run::EcartTiers& e, bool documents) {
    std::string j = "{\"type_tiers\": " + ChaineJson(e.typeTiers) + ", \"code\": " + ChaineJson(e.code) +
                    ", \"origine\": " + JsonCentimes(e.origine);
    // Present only when the family's `documents` flag is set, so a reader must accept its absence;
    // Famille applies the same condition to its total.
    if (documents) j += ", \"resultat_avant_recalcul\": " + JsonCentimes(e.avantRecalcul);
    j += ", \"resultat\": " + JsonCentimes(e.resultat) + ", \"rejete\": " + JsonCentimes(e.rejete) +
         ", \"explique_par_rejets\": " + (e.expliqueParRejets ? "true" : "false") + "}";
    return j;
}

std::string Famille(const run::FamilleRapprochee& f, const std::string& retrait) {
    std::string j = "{\"famille\": " + ChaineJson(f.nom) + ", \"libelle\": " + ChaineJson(f.libelle) +
                    ", \"total_origine\": " + JsonCentimes(f.totalOrigine);
    if (f.documents) j += ", \"total_resultat_avant_recalcul\": " + JsonCentimes(f.totalAvantRecalcul);
    j += ", \"total_resultat\": " + JsonCentimes(f.totalResultat) + ", \"tiers\": " + std::to_string(f.tiers) +
         ", \"concordants\": " + std::to_string(f.concordants) +
         ", \"rejets_non_detailles\": " + std::to_string(f.rejetsNonDetailles) + ", \"ecarts\": [";
    // The separator goes before each item, so no comma trails the last one, which JSON forbids.
    for (std::size_t i = 0; i < f.ecarts.size(); ++i)
        j += (i == 0 ? "\n" : ",\n") + retrait + "  " + Ecart(f.ecarts[i], f.documents);
    // An empty list closes on the same line as "[]}"; otherwise the bracket returns to the
    // family's own indentation.
    return j + (f.ecarts.empty() ? "]}" : "\n" + retrait + "]}");
}

}  // namespace

// The sign is written apart from the digits because -5 / 100 is 0 and would lose it: -5 gives "-",
// "0", ".", then "5" padded to "05", hence -0.05.
std::string JsonCentimes(run::Centimes c) {
    const run::Centimes a = std::llabs(c);
    const std::string cents = std::to_string(a % 100);
    return (c < 0 ? "-" : "") + std::to_string(a / 100) + "." + (cents.size() == 1 ? "0" : "") + cents;
}

std::string JsonRapprochement(const run::Rapprochement& r, const std::string& retrait) {
    if (!r.fait) return "null";
    // The opening brace gets no indentation, since it follows the caller's key. With `retrait` of
    // two spaces, members start at four, families at six and their gaps at eight.
    const std::string r1 = retrait + "  ", r2 = r1 + "  ";
    char secondes[32];
    std::snprintf(secondes, sizeof secondes, "%.3f", r.secondes);
    std::string j = "{\n" + r1 + "\"non_expliques\": " + std::to_string(r.NonExpliques()) + ",\n";
    j += r1 + "\"secondes\": " + secondes + ",\n";
    j += r1 + "\"familles\": [";
    for (std::size_t i = 0; i < r.familles.size(); ++i) j += (i == 0 ? "\n" : ",\n") + r2 + Famille(r.familles[i], r2);
    j += (r.familles.empty() ? "]" : "\n" + r1 + "]") + std::string(",\n");
    j += r1 + "\"documents_recalcules\": [";
    for (std::size_t i = 0; i < r.recalcules.size(); ++i) {
        const auto& d = r.recalcules[i];
        j += (i == 0 ? "\n" : ",\n") + r2 + "{\"famille\": " + ChaineJson(d.famille) + ", \"code\": " +
             ChaineJson(d.code) + ", \"client\": " + ChaineJson(d.client) + ", \"avant\": " + JsonCentimes(d.avant) +
             ", \"apres\": " + JsonCentimes(d.apres) + "}";
    }
    j += (r.recalcules.empty() ? "]" : "\n" + r1 + "]") + std::string("\n") + retrait + "}";
    return j;
}

}  // namespace convtol::cli
