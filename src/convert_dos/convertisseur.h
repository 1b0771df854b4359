// The conversion of a "Tolbrane DOS" company folder into the "Tolbrane Windows" work database, as
// convtol's DOS stage starts it:
//
//   convert.ex DOS:::<DOS company folder> Win:::<work folder> SOC:::<NN>   (or soc:::01)
//
// The work folder already holds "tolbr" NN ".mdb", made from the edition's template. Every DOS
// file is opened and checked before anything is written; the records are then stored in one
// transaction, so that a failure leaves the database as it was. At the end the work folder also
// holds "Ste" NN ".dat", and the status file says -1. A missing or damaged DOS file ends in state
// 2, any other failure in state 3, with a French message naming what failed.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace convtol::dos {

// The three arguments read from the command line (prefixes compared without regard to case).
struct Arguments {
    std::string dos, travail, numero;
};
// False when one of the three is missing or given twice.
bool LitArguments(const std::vector<std::string>& args, Arguments& a);

// Records between two writings of the status file within a table.
inline constexpr long PasEtat = 100;

// The whole conversion; returns the exit status (see README.md). erreurs receives what cannot go
// into the status file (bad arguments, a status file that cannot be written).
int Convertit(const std::vector<std::string>& args, std::ostream& erreurs);

}  // namespace convtol::dos
