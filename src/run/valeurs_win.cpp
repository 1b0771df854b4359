// What the Windows-to-Vantorel stage carries from item to item; see valeurs_win.h.
#include "run/valeurs_win.h"

#include "data/acces.h"

namespace convtol::run {
namespace {

// Guards each index into taux_, which is the code minus PremierCodeTva: code 5 uses slot 4, the
// last one.
bool CodeConnu(int code) { return code >= PremierCodeTva && code <= DernierCodeTva; }

}  // namespace

ValeursWin::~ValeursWin() { data::FermeTable(DefSteDest); }

double ValeursWin::TauxTva(int code) const { return CodeConnu(code) ? taux_[code - PremierCodeTva] : 0.0; }

bool ValeursWin::DefinitTauxTva(int code, double t) {
    if (!CodeConnu(code)) return false;
    taux_[code - PremierCodeTva] = t;
    return true;
}

void ValeursWin::RemetTauxTvaAZero() { taux_.fill(0.0); }

void ValeursWin::Oublie() {
    data::FermeTable(DefSteDest);
    RemetTauxTvaAZero();
    RaisonSociale.clear();
}

ValeursWin& ValeursProgramme() {
    // Built on first use and kept until the program exits, so rates and name persist between uses
    // until Oublie clears them.
    static ValeursWin valeurs;
    return valeurs;
}

}  // namespace convtol::run
