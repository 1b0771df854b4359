// The run-wide open databases; see bases.h.
#include "data/bases.h"

namespace convtol::data {

std::shared_ptr<jet::Database> BaseSource;
std::shared_ptr<jet::Database> BaseDest;
std::shared_ptr<jet::Database> BaseKso;

}  // namespace convtol::data
