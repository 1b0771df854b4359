// OrdreRubrique; see rubriques.h.
#include "copy_kso/rubriques.h"

namespace convtol::copiekso {

// Looks the code up in the run's rubric orders; nullopt marks an unknown code, as 0 is valid.
std::optional<int> OrdreRubrique(const run::ContexteRun& ctx, std::string_view code) {
    const auto& t = ctx.valeursKso.OrdresRubriques;
    auto it = t.find(code);
    if (it == t.end()) return std::nullopt;
    return it->second;
}

}  // namespace convtol::copiekso
