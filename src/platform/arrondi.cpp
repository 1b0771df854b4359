// Half-up rounding; see arrondi.h.
#include "platform/arrondi.h"

#include <cmath>

namespace convtol {

double Arrondi(double x, int n) {
    const double d = n >= 1 ? std::pow(10.0, n) : 1.0;
    const double echelle = x * d;
    // Beyond 2^52 a double has no fraction left to round, and adding 0.500001 could only move it
    // to a neighbouring integer.
    if (!std::isfinite(echelle) || std::fabs(echelle) >= 4503599627370496.0) return x;
    return std::floor(echelle + 0.500001) / d;
}

}  // namespace convtol
