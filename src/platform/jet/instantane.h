// A snapshot of a database file: one consistent state of it, copied into a new file with SQLite's
// online backup while other workstations may hold the file open and write it. The source is
// opened read-only and never written; the copy is a database of this engine like the source.
//
// The copy waits out other connections' locks as every engine operation does (jet.h): the rule's
// give-up raises VerrouAbandonne. Single-threaded, like the engine.
#pragma once

#include <cstdint>
#include <string>

namespace convtol::jet {

struct BilanInstantane {
    std::int64_t octets = 0;  // size of the copy
    double secondes = 0;      // time the copy took, waits included
};

// Copies `source` into the new file `copie`. Raises the errors of a read-only opening of the
// source (3024, 3343, 3344, 3045, 3050, …), 3204 when `copie` exists, and the disk's errors of
// the copy (3026, 3043 with the system's reason); a copy that did not complete is removed.
BilanInstantane CopieInstantanee(const std::string& source, const std::string& copie);

}  // namespace convtol::jet
