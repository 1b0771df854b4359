// The item catalogue: the 29 rows a run converts, in run order, with their counters, and the four
// members the conversion routines report through (NbTot, NbConv, NbConvertis, SetProgress).
// The rows' labels come from the items' description (elements.h); the display goes through the
// operator interface.
#pragma once

#include <array>
#include <string>

#include "run/elements.h"

namespace convtol::run {

struct ElementConv {
    std::string Libelle;
    long NbTot = 0;   // estimated records of this run ("Existants")
    long NbConv = 0;  // records processed so far ("Convertis")
};

// Rebuilds the 29 rows with zero counters (ConstruitCatalogue's data part).
void ConstruitCatalogue();
// Row 1..29; out-of-range rows raise std::out_of_range.
ElementConv& Element(int ligne);

long NbTot(int ligne);
long NbConv(int ligne);
// Stores v as the row's NbConv, shows it in column 2 (current row moved there), then lets pending
// events run.
void NbConvertis(int ligne, long v);
// Main progress bar: whole part of nb × 100 / total, capped at 100; 0 when total is 0.
void SetProgress(long nb, long total);
int Pourcentage(long nb, long total);
// Display part of InitGrille: clears counters and pictures of every row (flag true: column 1 shows
// " " and the bar stays at 0; flag false: "0  " and the bar follows the rows).
void InitGrilleAffichage(bool efface);
// Text of a counter cell: the number followed by two spaces.
std::string TexteCompteur(long n);

}  // namespace convtol::run
