// Destination tables the converter makes; see table_destination.h.
#include "convert_win/table_destination.h"

#include "data/acces.h"
#include "data/bases.h"

namespace convtol::convwin {

// Any std::exception from the first open counts as a missing table, whatever its cause, and leads
// to `cree`. What `cree` itself throws is not caught and reaches the caller.
std::unique_ptr<jet::Recordset> OuvreOuCree(std::string_view table, bool (*cree)()) {
    try {
        return data::OuvreTable(data::BaseDest, table, jet::dbOpenTable);
    } catch (const std::exception&) {
    }
    if (!cree()) return nullptr;
    try {
        return data::OuvreTable(data::BaseDest, table, jet::dbOpenTable);
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace convtol::convwin
