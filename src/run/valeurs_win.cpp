// Run-wide values of the Windows-to-Vantorel stage; see valeurs_win.h.
#include "run/valeurs_win.h"

#include <array>

#include "data/acces.h"

namespace convtol::run {
namespace {

// Slot = code - PremierCodeTva: code 1 is in slot 0, code 5 in slot 4.
std::array<double, DernierCodeTva - PremierCodeTva + 1> taux{};

bool CodeConnu(int code) { return code >= PremierCodeTva && code <= DernierCodeTva; }

}  // namespace

std::unique_ptr<jet::Recordset> DefSteDest;
std::string RaisonSociale;
std::int16_t NbDecQte = DecimalesQuantite;
std::int16_t NbDecCoef = DecimalesCoefficient;
double TauxEuro = FrancsParEuro;

// The range test must come before the subscript: code 0 would give index -1, outside the array.
double TauxTva(int code) { return CodeConnu(code) ? taux[code - PremierCodeTva] : 0.0; }

bool DefinitTauxTva(int code, double t) {
    if (!CodeConnu(code)) return false;
    taux[code - PremierCodeTva] = t;
    return true;
}

void RemetTauxTvaAZero() { taux.fill(0.0); }

void OublieValeursWin() {
    data::FermeTable(DefSteDest);
    RemetTauxTvaAZero();
    RaisonSociale.clear();
    // These resets repeat the initial values given at the definitions above; a value added there
    // needs its reset here, or it carries over into the next run.
    NbDecQte = DecimalesQuantite;
    NbDecCoef = DecimalesCoefficient;
    TauxEuro = FrancsParEuro;
}

}  // namespace convtol::run
