// The catalogue rows and the routines' counters; see catalogue.h.
#include "run/catalogue.h"

#include <stdexcept>

#include "ui/operateur.h"

namespace convtol::run {
namespace {

// Keeps the run's rows in one static table and mirrors their counters in the operator's grid.
// Callers number rows from 1; Element checks the range and shifts to the array's 0-based index.
std::array<ElementConv, NbElements> elements = [] {
    std::array<ElementConv, NbElements> e;
    for (int i = 0; i < NbElements; ++i) e[i] = {run::kElements[i].libelle, 0, 0};
    return e;
}();

}  // namespace

void ConstruitCatalogue() {
    for (int i = 0; i < NbElements; ++i)
        elements[i] = {run::kElements[i].libelle, 0, 0};
}

ElementConv& Element(int ligne) {
    if (ligne < 1 || ligne > NbElements) throw std::out_of_range("ligne du catalogue hors limites");
    return elements[ligne - 1];
}

long NbTot(int ligne) { return Element(ligne).NbTot; }
long NbConv(int ligne) { return Element(ligne).NbConv; }

std::string TexteCompteur(long n) { return std::to_string(n) + "  "; }

void NbConvertis(int ligne, long v) {
    auto& e = Element(ligne);
    auto& op = ui::Op();
    op.LigneCourante(ligne);
    op.CelluleGrille(ligne, 2, TexteCompteur(v));
    // Set before Evenements, so that whatever the pending events run reads the new count.
    e.NbConv = v;
    op.Evenements();
}

int Pourcentage(long nb, long total) {
    if (total == 0) return 0;
    // Widened first, since nb * 100 could overflow a 32-bit long. 1 of 3 gives 33; 5 of 4 gives
    // 125, cut to 100.
    long long p = static_cast<long long>(nb) * 100 / total;
    if (p > 100) p = 100;
    if (p < 0) p = 0;
    return static_cast<int>(p);
}

void SetProgress(long nb, long total) { ui::Op().BarreProgression(Pourcentage(nb, total)); }

void InitGrilleAffichage(bool efface) {
    auto& op = ui::Op();
    for (int r = 1; r <= NbElements; ++r) {
        op.CelluleGrille(r, 1, efface ? " " : TexteCompteur(0));
        op.CelluleGrille(r, 2, "");
        op.ImageGrille(r, ui::Image::Aucune);
        op.Evenements();
        elements[r - 1].NbTot = 0;
        elements[r - 1].NbConv = 0;
        // When not erasing, row 10 of 29 puts the bar at 34; a total of 0 holds it at 0.
        SetProgress(r, efface ? 0 : NbElements);
    }
    op.LigneCourante(1);
}

}  // namespace convtol::run
