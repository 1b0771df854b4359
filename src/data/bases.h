// The run-wide open databases. The conversion run opens them (OuvreBase) and closes them at the
// end of the run (FermeBase); item routines only read them and open their own recordsets on them.
//   BaseSource  the origin ("Tolbrane Windows") database: the Windows-to-Vantorel routines read it
//               through snapshots, the Vantorel-to-KSO copies through table-type recordsets
//   BaseDest    the "Gorvelle Vantorel" work database, written through table-type recordsets;
//               CorrigeDates works on it
//   BaseKso     the "Gorvelle KSO" work database
// A null pointer means "not open".
#pragma once

#include <memory>

#include "platform/jet/jet.h"

namespace convtol::data {

extern std::shared_ptr<jet::Database> BaseSource;
extern std::shared_ptr<jet::Database> BaseDest;
extern std::shared_ptr<jet::Database> BaseKso;

}  // namespace convtol::data
