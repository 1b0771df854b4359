// An origin company database in the editions' native Jet format (an office's own "tolbr01.mdb" or
// "Vantor.mdb"): it is read once into a work copy of this engine's format, in the program folder's
// "OrigJet" folder, and the run reads the copy as it reads any origin. The Jet file itself is
// only read. The copy is removed when the run ends (RangeResultats) or when another origin is
// opened.
//
// Owned by the run, on the user-interface thread.
#pragma once

#include <string>

namespace convtol::run {

// What the last reading of a Jet origin did, for the report.
struct LectureJet {
    bool faite = false;   // the current origin was read from a Jet file
    std::string fichier;  // the Jet file
    std::string version;  // "Jet 3", "Jet 4"
    int tables = 0;
    long long lignes = 0;
    double secondes = 0;
};

// The file the run must open for the origin database `fichier`: `fichier` itself when it is not a
// native Jet file, otherwise its work copy, made now (or kept from an earlier call for the same
// unchanged file). Raises jet::Erreur (naming the file) when the Jet file cannot be read.
std::string FichierOrigineLisible(const std::string& fichier);
const LectureJet& DerniereLectureJet();
// Removes the work copy (a missing one is no error); DerniereLectureJet still tells of it.
void OublieOrigineJet();

}  // namespace convtol::run
