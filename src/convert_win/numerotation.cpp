// Line numbering of converted documents; see numerotation.h.
#include "convert_win/numerotation.h"

#include <cmath>

#include "platform/texte.h"

namespace convtol::convwin {
namespace {

// Z and z are left out because the letter after them would fall outside the alphabet; "A" to "Y"
// can simply move up by one.
bool EstLettreNumerotable(std::string_view t) {
    if (t.size() != 1) return false;
    const char c = t[0];
    return (c >= 'A' && c <= 'Y') || (c >= 'a' && c <= 'y');
}

}  // namespace

std::string NumeroSuivant(std::string_view precedent, int niveauPrecedent, int niveau) {
    const std::string p = texte::Trim(precedent);
    if (p.empty()) return {};
    // The part before the niveau-th point, all of it when there are fewer points.
    std::string partie = p;
    if (niveau > 0) {
        int points = 0;
        for (std::size_t i = 0; i < p.size(); ++i) {
            if (p[i] == '.' && ++points == niveau) {
                partie = p.substr(0, i);
                break;
            }
        }
    }
    if (niveauPrecedent < niveau) return partie + ".1";
    if (EstLettreNumerotable(partie)) return std::string(1, static_cast<char>(partie[0] + 1));
    const std::size_t dernier = partie.rfind('.');
    const std::string tete = dernier == std::string::npos ? std::string() : partie.substr(0, dernier + 1);
    const std::string composant = dernier == std::string::npos ? partie : partie.substr(dernier + 1);
    if (composant.empty()) return {};
    const double suivant = texte::Val(composant) + 1;
    if (!std::isfinite(suivant)) return {};
    return tete + texte::TexteNombre(suivant);
}

bool LigneValorisee(double qte, double deb, double pr, double pv) {
    return qte != 0 || deb != 0 || pr != 0 || pv != 0;
}

// A section (T) is numbered at nivTr and a line one level deeper: T at 1, F at 1, F at 1, T at 1
// give "1", "1.1", "1.2", "2".
std::string Numerotation::NumeroteLigne(const LigneANumeroter& l, int nivTr) {
    const char t = l.type.empty() ? ' ' : l.type[0];
    int b = nivTr;
    if (t != 'T') {
        ++b;
        switch (t) {
        case 'O':
            break;
        case 'F':
        case 'M':
        case 'A':
        case ' ':
            // Leaving before the state is touched means an unnumbered line makes no gap: the next
            // numbered line follows the last number given.
            if (l.nivOuv > 0 || (t == ' ' && !l.valorisee)) return {};
            break;
        case 'o':
        case 'd':
        case 's':
        case 'D':
            return {};
        default:
            b = -1;
            break;
        }
    }
    std::string numero = precedent_.empty() ? std::string("1") : NumeroSuivant(precedent_, niveauPrecedent_, b);
    precedent_ = numero;
    niveauPrecedent_ = static_cast<std::int16_t>(b);
    return numero;
}

}  // namespace convtol::convwin
