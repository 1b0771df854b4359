// TableRubriques; see rubriques.h.
#include "copy_kso/rubriques.h"

namespace convtol::copiekso {

std::map<std::string, int, std::less<>>& TableRubriques() {
    // A function-local static is built on the first call, so every caller shares one map whatever
    // order the program's files are initialised in.
    static std::map<std::string, int, std::less<>> table;
    return table;
}

std::optional<int> OrdreRubrique(std::string_view code) {
    const auto& t = TableRubriques();
    auto it = t.find(code);
    if (it == t.end()) return std::nullopt;
    return it->second;
}

}  // namespace convtol::copiekso
