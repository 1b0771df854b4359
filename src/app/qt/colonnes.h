// The columns of the catalogue's grid, left to right: the item's label, one column per counter,
// the outcome picture, the room above the scroll bar. The counters are those of the batch grid:
// the two the run writes through the operator interface ("Existants", "Convertis") and the ones
// the window reads itself at each repaint (the reject list's "Rejetés", the records a rule left
// out, "Écartés"). A further counter is one
// more line of Compteurs; the grid, its header panels and the window's width follow from it.
#pragma once

#include <array>
#include <cstddef>

#include "run/rejets.h"

namespace convtol::appli::qt {

struct ColonneCompteur {
    const char* titre;  // its header panel's caption
    int largeur;        // twips
    // The run's column number in Operateur::CelluleGrille (1 "Existants", 2 "Convertis"), or 0
    // for a count the window reads with `nombre` for the row (1..29).
    int colonneRun;
    long (*nombre)(int ligne);
};

inline constexpr std::array Compteurs = {
    ColonneCompteur{"Existants  ", 1155, 1, nullptr},
    ColonneCompteur{"Convertis  ", 1155, 2, nullptr},
    ColonneCompteur{"Rejetés  ", 1155, 0, &run::Rejets::Nombre},
    ColonneCompteur{"Écartés  ", 1155, 0, &run::Ecartes::Nombre},
};
inline constexpr int NbCompteurs = static_cast<int>(Compteurs.size());

// Grid column of each part (the counters are columns 1..NbCompteurs).
inline constexpr int ColonneLibelle = 0;
inline constexpr int ColonneImage = NbCompteurs + 1;
inline constexpr int ColonneParking = NbCompteurs + 2;  // beyond the visible width
inline constexpr int NbPanneaux = NbCompteurs + 3;     // label, counters, picture, scroll bar

// Widths (twips) of the label, picture and scroll-bar panels.
inline constexpr int LargeurLibelle = 3150, LargeurImage = 225, LargeurDefilement = 255;

// The grid column of the run's counter column (1 or 2); -1 when no column shows it.
constexpr int ColonneDuRun(int colonneRun) {
    for (int i = 0; i < NbCompteurs; ++i)
        if (Compteurs[static_cast<std::size_t>(i)].colonneRun == colonneRun) return i + 1;
    return -1;
}

// The header panels side by side (twips): the grid's width and the window's follow from it.
constexpr int LargeurPanneaux() {
    int l = LargeurLibelle + LargeurImage + LargeurDefilement;
    for (const auto& c : Compteurs) l += c.largeur;
    return l;
}

}  // namespace convtol::appli::qt
