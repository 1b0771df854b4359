// A destination table that the converter makes when the destination edition lacks it (journals,
// payments, matchings): opened table-type on BaseDest, or created then opened. Shared by the
// routines of those items and their creation functions.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "copy_kso/proprietes.h"
#include "platform/jet/jet.h"

namespace convtol::convwin {

// The table opened; when it cannot be, `cree` is called and the table opened again. nullptr
// when it can neither be opened nor made: the item then has nothing to convert into, and nothing
// has failed.
std::unique_ptr<jet::Recordset> OuvreOuCree(std::string_view table, bool (*cree)());

// Makes the table in BaseDest with the converter's properties; false on any failure (a table of
// that name already there included, which is then left unchanged), without a report.
bool CreeTableDestination(std::string_view nom, std::span<const copiekso::ChampCree> champs,
                          std::span<const copiekso::IndexCree> index);

}  // namespace convtol::convwin
