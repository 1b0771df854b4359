// Small helpers shared by the site-tracking routines of this stage (suivi*.cpp): code comparison
// as the engine's keys compare, abandoning a pending record after a failure, and the readable key
// of an origin line named in a message.
#pragma once

#include <string>
#include <string_view>

#include "platform/jet/jet.h"

namespace convtol::convwin {

// Two codes equal as the engine's text keys are: without regard to case or trailing spaces.
bool MemeCode(std::string_view a, std::string_view b);

// Drops the recordset's pending new or edited record, if any (after a failure mid-record).
void AnnuleEnCours(jet::Recordset& rs);

// "site CH00001, date 12/03/2001, article AB" for a delivery line; "site …, salarié …, date …"
// for a labour line.
std::string DecritLivraison(const jet::Recordset& histo);
std::string DecritMainOeuvre(const jet::Recordset& ligne);

}  // namespace convtol::convwin
