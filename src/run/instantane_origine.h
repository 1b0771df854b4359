// The snapshot of the origin company database that a run reads: at the start of the run the open
// origin (data::BaseSource for a "Tolbrane Windows" origin, data::BaseDest for "Gorvelle
// Vantorel") is copied with the engine's online backup into the program folder's "Instantane"
// folder, and the run reads that copy. A workstation that writes the origin meanwhile can then
// neither lock the run out nor give it half old, half new data. The origin file itself is only
// read. A native Jet origin is read from its own work copy already (origine_jet.h), and a DOS
// origin from the converter's output: neither needs one.
//
// The copy is removed when the run ends, however it ends (OublieInstantane), and again at the next
// run's start. Owned by the run, on the user-interface thread.
#pragma once

#include <cstdint>
#include <string>

namespace convtol::run {

// What the last snapshot did, for the report.
struct Instantane {
    bool fait = false;    // the current run reads a snapshot
    std::string fichier;  // the origin file copied
    std::int64_t octets = 0;
    double secondes = 0;  // waits for other workstations included
};

// Takes the snapshot and opens it in place of the origin. True when done or not needed; false on
// failure, with Etat().RaisonEchec naming the file and the reason. Raises jet::VerrouAbandonne
// when the operator gave up waiting for a lock on the origin.
bool PrendInstantaneOrigine();
const Instantane& DernierInstantane();
// Closes the database reading the copy, if any, and removes the copy; never fails.
// DernierInstantane still tells of it.
void OublieInstantane();

}  // namespace convtol::run
