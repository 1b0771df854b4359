// Fuzz target of what `convtol lot` reads from outside: arbitrary bytes as a list of conversions
// and as a child's JSON report. Nothing may crash or leak; a list read has conversions with every
// field filled and known editions; a JSON string written back by the report writer reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/json.h"
#include "cli/lecture_json.h"
#include "cli/lot_fichier.h"

namespace {

void Verifie(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    using namespace convtol;
    const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
    try {
        for (const auto& c : cli::LitLot(texte)) {
            Verifie(c.ligne >= 1 && c.origine >= 0 && c.destination >= 0);
            Verifie(!c.dossierOrigine.empty() && !c.donnees.empty() && !c.dossier.empty());
        }
    } catch (const cli::ErreurLot& e) {
        Verifie(!e.texte.empty());
    }
    (void)cli::LitJson(texte);
    // What ChaineJson writes is always one JSON string, read back as the text with its malformed
    // bytes replaced.
    const auto v = cli::LitJson(cli::ChaineJson(texte));
    Verifie(v.has_value() && v->genre == cli::ValeurJson::Genre::Chaine);
    Verifie(cli::ChaineJson(v->chaine) == cli::ChaineJson(texte));
    return 0;
}
