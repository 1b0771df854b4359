// What the Vantorel-to-KSO stage carries from one item to the next, owned by the run and reached
// through its context (ctx.valeursKso): the order of each payroll rubric in the KSO rubric record,
// by rubric code, emptied and filled by CopieKso_RubriquePaye (row 9) and read by the labour copy
// of the site tracking (row 26), which spreads hours over the KSO fields by that order.
//   "[HN]" 0, "[HA]" 1, "[HI]" 2, "[H25]" 3, "[H50]" 4, "[H75]" 5, "[H100]" 6, then the Vantorel
//   rubrics (by their Code as text) from 7 in the order of the KSO record's pairs.
#pragma once

#include <map>
#include <string>

namespace convtol::run {

struct ValeursKso {
    std::map<std::string, int, std::less<>> OrdresRubriques;
};

// The values of the program's run (ContexteProgramme).
ValeursKso& ValeursKsoProgramme();

}  // namespace convtol::run
