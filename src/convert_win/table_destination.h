// A destination table that the converter makes when the destination edition lacks it (journals,
// payments, matchings): opened table-type on the run's Vantorel database (ctx.dest), or created then
// opened.
#pragma once

#include <memory>
#include <string_view>

#include "platform/jet/jet.h"
#include "run/contexte_run.h"

namespace convtol::convwin {

// The table opened; when it cannot be, `cree` is called and the table opened again. nullptr
// when it can neither be opened nor made: the item then has nothing to convert into, and nothing
// has failed.
std::unique_ptr<jet::Recordset> OuvreOuCree(const run::ContexteRun& ctx, std::string_view table,
                                            bool (*cree)(const run::ContexteRun&));

}  // namespace convtol::convwin
