// `convtol jet`: what a native Jet file (an office's own .mdb) holds, before a migration: its
// tables with their row counts, and the tables and fields that the edition owning that file name
// expects but the file lacks. Support staff run it on a company folder or on one file.
//
//   convtol jet DOSSIER-OU-FICHIER [--json]
//
// Exit status: 0 listed; 1 a file cannot be read (or the folder holds no Jet file); 2 usage error.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace convtol::cli {

int Jet(const std::vector<std::string>& arguments, std::ostream& sortie, std::ostream& erreurs);

}  // namespace convtol::cli
