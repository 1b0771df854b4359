// The payroll rubric orders of the run (run/valeurs_kso.h), as the KSO copies read them.
#pragma once

#include <optional>
#include <string_view>

#include "run/contexte_run.h"

namespace convtol::copiekso {

// The order of a rubric code in the run's table; nullopt when the code is not a key.
std::optional<int> OrdreRubrique(const run::ContexteRun& ctx, std::string_view code);

}  // namespace convtol::copiekso
