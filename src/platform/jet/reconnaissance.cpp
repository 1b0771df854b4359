// Recognition of database files by their header; see reconnaissance.h.
#include "platform/jet/reconnaissance.h"

#include <cstring>
#include <fstream>

#include "platform/jet/erreurs.h"
#include "platform/jet/jet.h"

namespace convtol::jet {

Reconnaissance ReconnaitFichier(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    if (!f) Leve(err::OuvertureImpossible, chemin);
    char tete[100] = {};
    f.read(tete, sizeof tete);
    const auto lus = static_cast<std::size_t>(f.gcount());
    Reconnaissance r;
    if (lus >= 16 && std::memcmp(tete, "SQLite format 3\0", 16) == 0) {
        r.format = FormatFichier::Sqlite;
        r.wal = lus >= 20 && (tete[18] == 2 || tete[19] == 2);
    } else if (lus >= 0x15 && (std::memcmp(tete + 4, "Standard Jet DB\0", 16) == 0 ||
                               std::memcmp(tete + 4, "Standard ACE DB\0", 16) == 0)) {
        r.format = FormatFichier::JetNatif;
        const auto v = static_cast<unsigned char>(tete[0x14]);
        // Byte 13 is the letter after "Standard ", J or A: the text starts at offset 4 and that
        // word with its space takes 9 bytes. After a J, version byte 0 gives Jet 3, 1 gives Jet 4
        // and a higher one ACE. A file under 21 bytes does not get here, since byte 0x14 would be
        // missing.
        r.version = tete[13] == 'A' ? "ACE" : v == 0 ? "Jet 3" : v == 1 ? "Jet 4" : "ACE";
    }
    return r;
}

}  // namespace convtol::jet
