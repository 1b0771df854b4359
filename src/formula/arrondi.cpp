// Half-up rounding; see arrondi.h.
#include "formula/arrondi.h"

#include <cmath>

namespace convtol::formule {

// Rounds by scaling and flooring; the excess over 0.5 absorbs binary error, so 1.005 to 2 decimals
// gives 1.01.
double Arrondi(double x, int n) {
    const double d = n >= 1 ? std::pow(10.0, n) : 1.0;
    const double echelle = x * d;
    if (!std::isfinite(echelle) || std::fabs(echelle) >= 4503599627370496.0) return x;  // 2^52
    return std::floor(echelle + 0.500001) / d;
}

}  // namespace convtol::formule
