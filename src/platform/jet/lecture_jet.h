// Native Jet files (the editions' own .mdb format, Jet 3 and Jet 4) read through Debian's libmdb:
// an inventory of their tables, and a one-time copy of every user table into a new database of
// this engine, in its binding format (README.md), from which a run reads as from any origin.
//
// The Jet file is opened read-only and never changed. libmdb trusts the file it reads, so the
// reading runs in a child process: a damaged file that would crash it or loop ends as a clean
// error instead. Failures raise jet::Erreur with a French description naming the file (and the
// table when one table cannot be read): 3049 damaged, 3344 a format not read here (ACE/accdb),
// 3031 password-protected, 3051 unreadable file.
#pragma once

#include <string>
#include <vector>

namespace convtol::jet {

// The native Jet version of the file at chemin ("Jet 3", "Jet 4"), "" when it is not a Jet 3/4
// file (an ACE file answers "ACE"); 3051 when it cannot be read.
std::string VersionJetNative(const std::string& chemin);

struct TableJet {
    std::string nom;
    long long lignes = 0;
    std::vector<std::string> champs;  // in field order
};

struct InventaireJet {
    std::string version;  // "Jet 3", "Jet 4"
    std::vector<TableJet> tables;  // user tables, in catalogue order
};

// The user tables of a native Jet file, with their row counts (counted by reading every row, so
// that a damaged table shows here too) and field names.
InventaireJet InventorieJet(const std::string& fichier);

struct BilanCopieJet {
    std::string version;
    int tables = 0;
    long long lignes = 0;
    double secondes = 0;  // wall time of the whole reading and writing
};

// Copies every user table of the native Jet file `fichier` into a new database file `copie`
// (which must not exist): fields with their types, sizes, Required, AllowZeroLength, default
// values and auto-increment flag; indexes with their fields, order and unique/primary flags;
// every row. On failure the partial copy is removed and the error raised.
BilanCopieJet CopieJet(const std::string& fichier, const std::string& copie);

}  // namespace convtol::jet
