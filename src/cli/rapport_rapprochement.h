// The reconciliation of the last run (run/rapprochement.h) as the "rapprochement" member of the
// batch report: per family its totals, its partners and those that agree, each partner that does
// not with both sums, and the recalculated documents whose total moved. Amounts in the origin's
// units with two decimals.
#pragma once

#include <string>

#include "run/rapprochement.h"

namespace convtol::cli {

// The JSON value (null when the run made no reconciliation), its inner lines indented by
// `retrait` and two spaces.
std::string JsonRapprochement(const run::Rapprochement& r, const std::string& retrait);

// A number of cents as a JSON number with two decimals: -1234 gives -12.34.
std::string JsonCentimes(run::Centimes c);

}  // namespace convtol::cli
