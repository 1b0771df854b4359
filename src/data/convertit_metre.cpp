// The conversion of a métré text; see convertit_metre.h.
#include "data/convertit_metre.h"

#include <exception>

#include "formula/textes_metre.h"

namespace convtol::data {

bool ConvertitMetre(std::string_view texte, std::string& formule, std::string& resultat, int versionVantorel) {
    if (texte.find_first_not_of(' ') == std::string_view::npos) return true;
    try {
        std::string t(texte);
        formule::RemplaceTout(t, ",", ".");
        formule::RemplaceTout(t, "\n\r", "\r\n");
        formule::Metre metre(versionVantorel);
        metre.InitMetre(true, true);
        if (metre.EvalueMetre(t, true)) {
            formule = metre.SortieFormule();
            resultat = metre.SortieResultat();
            return true;
        }
    } catch (...) {
        // Nothing else to report: the métré is left empty, the conversion goes on.
    }
    formule.clear();
    resultat.clear();
    return false;
}

}  // namespace convtol::data
