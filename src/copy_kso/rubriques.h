// TableRubriques: the order of each payroll rubric in the KSO rubric record, by rubric code.
// Emptied and filled by CopieKso_RubriquePaye; read by the labour copy of the site tracking, which
// spreads hours over the KSO fields by that order. Run-wide, user-interface thread only.
//   "[HN]" 0, "[HA]" 1, "[HI]" 2, "[H25]" 3, "[H50]" 4, "[H75]" 5, "[H100]" 6, then the Vantorel
//   rubrics (by their Code as text) from 7 in the order of the KSO record's pairs.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace convtol::copiekso {

std::map<std::string, int, std::less<>>& TableRubriques();

// The order of a rubric code; nullopt when the code is not a key.
std::optional<int> OrdreRubrique(std::string_view code);

}  // namespace convtol::copiekso
