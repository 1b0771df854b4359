// Walking a sub-command's arguments; see options.h.
#include "cli/options.h"

namespace convtol::cli {

bool DemandeAide(const std::vector<std::string>& arguments) {
    for (const auto& a : arguments)
        if (a == "--aide" || a == "--help" || a == "-h") return true;
    return false;
}

// The first call stays on argument 0, because commence_ is still false; later calls move on, past
// a value that Valeur consumed.
bool LecteurOptions::Suivante() {
    if (commence_) ++position_;
    commence_ = true;
    if (position_ >= arguments_.size()) return false;
    nom_ = arguments_[position_];
    valeur_.reset();
    // Only a name starting with "--" is split, at its first "=": "--decimal=," gives "--decimal"
    // and ","; "--nom=" gives an empty value, which still counts as given.
    if (auto egal = nom_.find('='); nom_.rfind("--", 0) == 0 && egal != std::string::npos) {
        valeur_ = nom_.substr(egal + 1);
        nom_.resize(egal);
    }
    return true;
}

std::string LecteurOptions::Valeur() {
    if (valeur_) return *valeur_;
    if (position_ + 1 >= arguments_.size()) throw OptionIncorrecte{"l'option " + nom_ + " attend une valeur"};
    return arguments_[++position_];
}

void LecteurOptions::SansValeur() const {
    if (valeur_) throw OptionIncorrecte{"l'option " + nom_ + " ne prend pas de valeur"};
}

}  // namespace convtol::cli
