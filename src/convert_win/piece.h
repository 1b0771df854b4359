// The destination document number of a due date, payment or matching. A client's document keeps
// its number; a supplier's document is the supplier's own invoice number, which the destination
// keeps as the reference of an invoice numbered by the converter: the first destination invoice
// of that reference and that supplier gives the number. A supplier number that is no invoice's
// reference is kept as it is; one that is only other suppliers' invoices' reference, or a partner
// type other than "C" and "F", is not converted.
#pragma once

#include <optional>
#include <string>

#include "platform/jet/jet.h"

namespace convtol::convwin {

// facturesFour: the destination "FactureFour", table-type, its index "Reference" current (the
// routine opens it once; each call seeks). The answer is the destination document number, or
// nullopt when the record is not converted.
std::optional<std::string> ResoutPiece(jet::Recordset& facturesFour, const std::string& typeTiers,
                                       const std::string& tiers, const std::string& piece);

// The reason given in the report for a record that ResoutPiece did not accept.
std::string RaisonPieceRefusee(const std::string& typeTiers);

}  // namespace convtol::convwin
