// Emptiness, number conversion and rounding; see nombres.h.
#include "data/nombres.h"

#include <cmath>
#include <exception>

#include "platform/texte.h"

namespace convtol::data {

bool EstVide(const Valeur& v) {
    return v.EstNull() || v.EstEmpty() || (v.EstTexte() && v.BrutTexte().empty());
}

double ValNum(const Valeur& v) {
    try {
        return v.Nombre();
    } catch (const std::exception&) {
    }
    try {
        return texte::Val(v.Texte());
    } catch (const std::exception&) {
        return 0;
    }
}

double Arrondi(double x, int n) {
    const double d = n > 0 ? std::pow(10.0, n) : 1.0;
    const double echelle = x * d;
    // Beyond 2^52 a double has no fraction left to round, and adding 0.500001 could only
    // move it to a neighbouring integer.
    if (!std::isfinite(echelle) || std::fabs(echelle) >= 4503599627370496.0) return x;
    return std::floor(echelle + 0.500001) / d;
}

}  // namespace convtol::data
