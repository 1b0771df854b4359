// Destination tables the converter makes; see table_destination.h.
#include "convert_win/table_destination.h"

#include "data/acces.h"

namespace convtol::convwin {

// Any std::exception from the first opening leads to `cree`, not just the table's absence; one
// from the second opening gives nullptr, while whatever `cree` itself throws goes through to the
// caller.
std::unique_ptr<jet::Recordset> OuvreOuCree(const run::ContexteRun& ctx, std::string_view table,
                                            bool (*cree)(const run::ContexteRun&)) {
    try {
        return data::OuvreTable(ctx.dest, table, jet::dbOpenTable);
    } catch (const std::exception&) {
    }
    if (!cree(ctx)) return nullptr;
    try {
        return data::OuvreTable(ctx.dest, table, jet::dbOpenTable);
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace convtol::convwin
