// Fixed-point currency; see monnaie.h.
#include "convert_win/monnaie.h"

#include <cmath>

#include "platform/arrondi.h"

namespace convtol::convwin {
namespace {
// Kept below the int64 maximum (about 9.22e18) so that the casts in De stay defined.
constexpr double Limite = 9.0e18;
}

Monnaie Monnaie::De(double x) {
    if (std::isnan(x)) return {};
    // The excess over 0.5 lifts a product that binary error left just under a half.
    const double d = std::floor(x * 10000.0 + 0.500001);
    if (d >= Limite) return Monnaie(static_cast<std::int64_t>(Limite));
    if (d <= -Limite) return Monnaie(-static_cast<std::int64_t>(Limite));
    return Monnaie(static_cast<std::int64_t>(d));
}

Monnaie Monnaie::AuCentime() const {
    // Halves go up, as Arrondi does: -0.005 gives 0.00, 0.005 gives 0.01.
    const std::int64_t reste = ((n_ % 100) + 100) % 100;
    // reste lies in 0..99 even for negatives, so base is the cent at or below: -130 gives 70, base
    // -200, result -100.
    const std::int64_t base = n_ - reste;
    return Monnaie(reste >= 50 ? base + 100 : base);
}

// Rounding makes the pair inexact inverses: at 6.55957, 1 franc gives 0.15 euro, which gives back
// 0.98.
double FrancsVersEuros(double francs, double francsParEuro) { return Arrondi(francs / francsParEuro, 2); }
double EurosVersFrancs(double euros, double francsParEuro) { return Arrondi(euros * francsParEuro, 2); }

}  // namespace convtol::convwin
