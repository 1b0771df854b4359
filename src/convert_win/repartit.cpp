// RepartitEcart; see repartit.h.
#include "convert_win/repartit.h"

#include <cmath>
#include <vector>

#include "convert_win/monnaie.h"
#include "data/nombres.h"

namespace convtol::convwin {
namespace {

// More rounds than any real row needs: each round takes the gap down to a few cents.
constexpr int ToursMax = 100;

bool SousLeCentime(Monnaie ecart) { return ecart.Abs().AuCentime() < UnCentime; }

}  // namespace

void RepartitEcart(double cible, std::span<double> montants) {
    if (montants.empty() || !std::isfinite(cible)) return;
    for (double m : montants)
        if (!std::isfinite(m)) return;
    const Monnaie objectif = Monnaie::De(cible).AuCentime();
    std::vector<Monnaie> m;
    m.reserve(montants.size());
    Monnaie s;
    long n = 0;
    for (double x : montants) {
        m.push_back(Monnaie::De(x));
        s += m.back();
        // Counted once, before the rounds: an amount that later reaches zero is skipped but still
        // counts in the divisor, which only makes the step smaller.
        n += m.back() != Monnaie();
    }
    if (n == 0) {
        montants[0] = objectif.EnDouble();
        return;
    }
    bool fini = SousLeCentime(s - objectif);
    for (int tour = 0; tour < ToursMax && !fini; ++tour) {
        const Monnaie ecart = s - objectif;
        // For a target of 10 and amounts 4, 4, 4, the gap 2 gives a step of 0.67 and a sum of
        // 9.99; the next round's share rounds to 0, is raised to one cent and turned negative, so
        // the subtraction below adds it: 3.34, 3.33, 3.33.
        Monnaie pas = Monnaie::De(data::Arrondi(ecart.Abs().EnDouble() / static_cast<double>(n), 2));
        if (pas < UnCentime) pas = UnCentime;
        if (ecart < Monnaie()) pas = Monnaie() - pas;
        for (std::size_t i = 0; i < m.size() && !fini; ++i) {
            if (m[i] == Monnaie()) continue;
            m[i] -= pas;
            s -= pas;
            // Tested after each amount, not each round, so that a one-cent gap changes a single
            // amount.
            fini = SousLeCentime(s - objectif);
        }
    }
    for (std::size_t i = 0; i < m.size(); ++i) montants[i] = m[i].EnDouble();
}

}  // namespace convtol::convwin
