// Import definitions, Windows to Vantorel: the definitions of price-list file imports ("Entete
// Import"), their field lines ("Ligne Import") and value correspondences ("Correspondance") into
// ImportDef, ImportLig and ImportCorresp. The destination numbers the import models and the field
// orders of each model differently: CorrespImport holds the field translation as data.
#pragma once

#include <cstdint>
#include "run/contexte_run.h"

namespace convtol::convwin {

// Origin field orders 0..18, origin models 1..4.
inline constexpr int NbOrdresImport = 19;
inline constexpr int NbModelesImport = 4;
// A field that has no place in the destination model.
inline constexpr std::int16_t SansPlace = -1;

// The destination field order of an origin field of an origin model; SansPlace for a field the
// destination model lacks, and for an order or a model outside the table.
std::int16_t CorrespImport(int ordre, int modele);
// The destination model of an origin model 1..4; 0 for any other.
int ModeleImport(int modele);

void ConvWin_ImportDef(const run::ContexteRun& ctx, int ligne);  // "Remises grossistes", tag "Import"

}  // namespace convtol::convwin
