// The "Tolbrane DOS" sample company: the same seeded company as the Windows sample, written by the
// same writers (exemple_ecriture.h) into the files the DOS edition keeps (one dBase III file per
// table, texts in code page 850), in the layout that the external converter reads
// (convert_dos/disposition.h).
#pragma once

#include <string>

#include "exemple/exemple_societe.h"

namespace convtol::exemple {

// Writes the DOS company files into the existing folder dossier; adds the records written to n.
void EcritDos(const Societe& s, const std::string& dossier, long& n);

}  // namespace convtol::exemple
