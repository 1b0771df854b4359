// What kind of file a database path holds, from its first bytes: one of our SQLite databases, a
// file of the platform's own engine (Jet 3 / Jet 4 / ACE, "Standard Jet DB" or "Standard ACE DB"
// at offset 4, version at offset 0x14), or something else. Internal to jet/.
#pragma once

#include <string>

namespace convtol::jet {

enum class FormatFichier { Sqlite, JetNatif, Inconnu };

struct Reconnaissance {
    FormatFichier format = FormatFichier::Inconnu;
    std::string version;  // "Jet 3", "Jet 4", "ACE" for a native file
    bool wal = false;     // a SQLite file in write-ahead-log mode (header bytes 18 and 19 are 2)
};

// Reads the header of the file at chemin (3051 when it cannot be read).
Reconnaissance ReconnaitFichier(const std::string& chemin);

}  // namespace convtol::jet
