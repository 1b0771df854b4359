// Emptiness, number conversion and rounding; see nombres.h.
#include "data/nombres.h"

#include <cmath>
#include <exception>

#include "platform/texte.h"

namespace convtol::data {

// The type is tested first, so BrutTexte is read only from a text.
bool EstVide(const Valeur& v) {
    return v.EstNull() || v.EstEmpty() || (v.EstTexte() && v.BrutTexte().empty());
}

double ValNum(const Valeur& v) {
    try {
        return v.Nombre();
    } catch (const std::exception&) {
    }
    // Reached when the value as a whole is not a number; a leading number still counts.
    try {
        return texte::Val(v.Texte());
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace convtol::data
