// What the DOS stage carried, as the external converter reports it in "Bilan.txt" beside its
// status file (the converter writes it before it says it has finished): per Windows table the
// records stored, refused and deleted in the DOS edition, then each refused record with its file,
// its number and the reason. On a road that ends at Tolbrane Windows no item routine runs after
// the DOS stage: the catalogue's rows take these counts, so that the grid and the report show
// what was carried; on the other roads the Windows stage counts its own records, and the refused
// ones are named all the same. Lines that are not of either kind are passed over.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace convtol::run {

struct TableDos {
    std::string table;  // the Windows table
    long stockes = 0, refuses = 0, supprimes = 0;
};

struct RefusDos {
    std::string table, fichier, numero, raison;
};

struct BilanDos {
    std::vector<TableDos> tables;
    std::vector<RefusDos> refus;
};

// The name of the file in the Windows work folder.
inline constexpr const char* FichierBilanDos = "Bilan.txt";

BilanDos AnalyseBilanDos(std::string_view texte);
// The file read and analysed; nothing when it cannot be read.
std::optional<BilanDos> LitBilanDos(const std::string& chemin);

// Each refused record named under the row of its Windows table (row 0 for a table no row shows),
// whatever the road. With `comptes` (a road that ends at Windows, where no item routine counts
// the rows), the rows whose Windows table the converter filled also take its counts: estimated =
// every record read, processed = stored, the deleted ones left out by rule.
void PorteBilanDos(const BilanDos& bilan, bool comptes);

}  // namespace convtol::run
