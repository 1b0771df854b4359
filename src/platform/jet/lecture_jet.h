// Native Jet files (the editions' own .mdb format, Jet 3 and Jet 4) read through Debian's libmdb:
// an inventory of their tables, and a one-time copy of every user table into a new database of
// this engine, in its binding format (README.md), from which a run reads as from any origin.
//
// The Jet file is opened read-only and never changed. libmdb trusts the file it reads, so the
// reading runs in a child process: a damaged file that would crash it, loop or grow without end
// ends as a clean error instead. The child has a memory limit of its own, dies with its parent,
// is ended at once when the reader's stop test answers true, and its standard output and error
// (libmdb's complaints and dumps) come back to the parent, never to the program's own outputs.
// Failures raise jet::Erreur with a French description naming the file (and the table when one
// table cannot be read): 3049 damaged (a memory limit reached included), 3344 a format not read
// here (ACE/accdb), 3031 password-protected, 3051 unreadable file, 3059 stopped on request.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace convtol::jet {

// The test, asked a few times a second while a child reads, that ends the reading (3059) when it
// answers true; it may also let the window's pending events run. nullptr: never stopped.
void DefinitArretLecture(std::function<bool()> arret);

// The memory a reading child may take beyond what it shares with its parent at the fork, in
// bytes; 0 restores the default (1 GiB and four times the Jet file's size). A reading beyond the
// limit is refused as damaged.
void DefinitLimiteMemoireLecture(std::size_t octets);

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
