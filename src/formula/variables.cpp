// The two variable tables of the formula language; see variables.h.
#include "formula/variables.h"

#include "formula/textes_metre.h"
#include "platform/texte.h"

namespace convtol::formule {

// Stores and finds variables by linear search on their trimmed, upper-cased key, in two vectors
// reserved at full size. Reading and assigning look at the visible locals first, then at the
// globals, and only an assignment that finds neither adds a local. Declaring a global moves an
// existing local across with its value, so later lookups reach it in the other table.
Variables::Variables() {
    locales_.reserve(Taille);
    globales_.reserve(Taille);
}

void Variables::VideLocales() {
    locales_.clear();
    bas_ = 0;
}

void Variables::VideGlobales() { globales_.clear(); }

std::string Variables::Cle(std::string_view nom) { return Majuscules(texte::Trim(nom)); }

long Variables::ChercheLocale(const std::string& cle) const {
    // k stays one above the index it tests, since an unsigned counter going down to 0 itself would
    // wrap around. Entries below bas_ are not seen.
    for (std::size_t k = locales_.size(); k > bas_; --k)
        if (locales_[k - 1].cle == cle) return static_cast<long>(k - 1);
    return -1;
}

long Variables::ChercheGlobale(const std::string& cle) const {
    for (std::size_t k = 0; k < globales_.size(); ++k)
        if (globales_[k].cle == cle) return static_cast<long>(k);
    return -1;
}

void Variables::AffecteVariable(std::string_view nom, const ValeurMetre& valeur) {
    const std::string cle = Cle(nom);
    if (cle.empty()) return;
    if (const long k = ChercheLocale(cle); k >= 0) {
        locales_[static_cast<std::size_t>(k)].valeur = valeur;
    } else if (const long g = ChercheGlobale(cle); g >= 0) {
        globales_[static_cast<std::size_t>(g)].valeur = valeur;
    } else if (locales_.size() < Taille) {
        locales_.push_back({std::string(nom), cle, valeur});
    }
}

bool Variables::LitVariable(std::string_view nom, ValeurMetre& valeur) const {
    const std::string cle = Cle(nom);
    if (cle.empty()) return false;
    if (const long k = ChercheLocale(cle); k >= 0) {
        valeur = locales_[static_cast<std::size_t>(k)].valeur;
        return true;
    }
    if (const long g = ChercheGlobale(cle); g >= 0) {
        valeur = globales_[static_cast<std::size_t>(g)].valeur;
        return true;
    }
    return false;
}

void Variables::DeclareGlobale(std::string_view nom, const std::optional<ValeurMetre>& valeur) {
    const std::string cle = Cle(nom);
    if (cle.empty()) return;
    const long k = ChercheLocale(cle);
    // This return comes before the size test, so declaring an existing global again does not throw
    // even when the table is full.
    if (k < 0 && ChercheGlobale(cle) >= 0) return;
    if (globales_.size() >= Taille) throw ErreurLigne(ErrTableau);
    if (k >= 0) {
        const auto i = static_cast<std::size_t>(k);
        // The local keeps its own value; the one passed to the call is ignored.
        globales_.push_back(std::move(locales_[i]));
        // The last local fills the hole, which changes the search order: A, B, C become C, B once
        // A is declared global. The test avoids moving an entry onto itself.
        if (i + 1 != locales_.size()) locales_[i] = std::move(locales_.back());
        locales_.pop_back();
    } else {
        globales_.push_back({std::string(nom), cle, valeur.value_or(ValeurMetre::Nombre(0))});
    }
}

bool Variables::EstGlobale(std::string_view nom) const { return ChercheGlobale(Cle(nom)) >= 0; }

}  // namespace convtol::formule
