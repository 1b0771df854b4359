// Records of the third parties and the catalogue that a Windows-to-Vantorel routine does not
// convert. Each is named in the run's reject list with its table, its key and the reason, and its origin
// record leaves the item's processed count where it was, so the row cannot end "COMPLET" for it.
// Every such case of these routines goes through RefuseEnreg, the one place that hands them on.
#pragma once

#include <string_view>

#include "convert_win/course.h"
#include "platform/jet/jet.h"

namespace convtol::convwin {

// Why a record is not converted.
inline constexpr std::string_view RaisonCodeEnDouble =
    "Un enregistrement de ce code existe déjà dans la table de destination.";

// Names the record (table of the destination, its key) with the reason in the run's reject list,
// and moves the course's position without its processed count.
void RefuseEnreg(Course& c, std::string_view table, std::string_view cle, std::string_view raison);

// Stores the pending record; a duplicate key (the engine's 3022) abandons it and answers false,
// any other error reaches the caller.
bool StockeSansDouble(jet::Recordset& rs);

}  // namespace convtol::convwin
