// Construction of the engine's recordsets on a BaseSqlite (internal to jet/): table-type
// recordsets walk a table in the order of its current index with seeks; dynasets and snapshots
// hold the rowids of the rows their SELECT chose and read the rows through them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/jet/base.h"

namespace convtol::jet {

// lectureSeule: the recordset refuses every write (option dbReadOnly).
std::unique_ptr<Recordset> OuvreTableType(std::shared_ptr<BaseSqlite> base, const TableDef& def, bool lectureSeule);
// type: dbOpenDynaset or dbOpenSnapshot; condition: SQLite text of the WHERE ("" for every row)
// with its bound values.
std::unique_ptr<Recordset> OuvreJeu(std::shared_ptr<BaseSqlite> base, const TableDef& def, std::string nom, int type,
                                    std::string condition, std::vector<Valeur> valeurs, bool lectureSeule);

}  // namespace convtol::jet
