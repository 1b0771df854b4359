// The sample-company generator: the demo set of `convtol exemple`, also written by the
// benchmarks and the end-to-end tests.
//
// DIR receives (DIR is made when missing; none of the entries below may exist yet):
//   TolDos/           the same company as a "Tolbrane DOS" company folder: "DEFSTE01.DAT" and one
//                     dBase III file per table ("TVA.DBF", "CLIENT.DBF", "DEVLIG.DBF", …)
//   TolWin/           a "Tolbrane Windows" data folder (Tolbr.ini) with the company folder Soc01
//                     ("tolbr01.mdb", "Ste01.dat", "PrmEdt01.Mdb")
//   Vantorel/         a "Gorvelle Vantorel" company folder ("Vantor.mdb", "Ste.dat", "PrmEdt.Mdb",
//                     "Date.Mdb"), version line of the shipped template
//   DonneesTolWin/    destination data folders, as an installation keeps them: "Tolbr.ini" and
//   DonneesVantorel/  an empty "tolbr.mdb"; "Vantor.dat" (version line) and an empty "Vantor.mdb";
//   DonneesKso/       "Gorve.dat" and an empty "Gorve.mdb"
//   LISEZMOI.txt      which folder to type in which field
// The same seed gives the same databases, byte for byte of their table contents, and the same DOS
// files byte for byte. "petite" is a few hundred records; "grande" is the benchmark company (about
// 6 million records over the three companies). Everything is written in a scratch folder inside
// DIR and moved into place at the end, so that a failure leaves DIR as it was.
#pragma once

#include <cstdint>
#include <string>

#include "exemple/exemple_societe.h"

namespace convtol::exemple {

// Counts of what was written, per sample company and in all.
struct Bilan {
    struct Partie {
        long enregistrements = 0;
        std::uintmax_t octets = 0;
        double secondes = 0;
    };
    Partie toldos, tolwin, vantorel, total;
};

// Writes the whole demo set into dossier (which must exist and be empty).
Bilan EcritDemo(const std::string& dossier, Taille taille, std::uint64_t graine);
// Writes the demo set into DIR as `convtol exemple` lays it out: DIR (and its parents) made when
// missing, the set written in a scratch folder inside DIR, moved into place, then LISEZMOI.txt.
// Raises std::runtime_error naming the entry when one of them exists already (DIR untouched),
// and the engine's or the file services' errors otherwise, the scratch folder removed.
Bilan PlaceDemo(const std::string& dossier, Taille taille, std::uint64_t graine);

}  // namespace convtol::exemple
