// Small helpers shared by the site-tracking routines of this stage (suivi*.cpp): code comparison
// as the engine's keys compare, and abandoning a pending record after a failure.
#pragma once

#include <string>
#include <string_view>

#include "platform/jet/jet.h"

namespace convtol::convwin {

// Two codes equal as the engine's text keys are: without regard to case or trailing spaces.
bool MemeCode(std::string_view a, std::string_view b);

// Drops the recordset's pending new or edited record, if any (after a failure mid-record).
void AnnuleEnCours(jet::Recordset& rs);


}  // namespace convtol::convwin
