// Helpers of the formula tests: the workstation's formats fixed for a test, short value
// constructors, and the evaluation of a métré in a fresh interpreter as ConvertitMetre does it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "formula/metre.h"
#include "platform/poste.h"

namespace convtol::formule::essai {

// Sets the workstation's separators for the life of the object.
class FormatsPoste {
public:
    FormatsPoste(std::string decimal, std::string milliers) : avant_(poste::Actuels()) {
        poste::Formats f = avant_;
        f.separateurDecimal = std::move(decimal);
        f.separateurMilliers = std::move(milliers);
        poste::Definit(f);
    }
    ~FormatsPoste() { poste::Definit(avant_); }

private:
    poste::Formats avant_;
};

// A French workstation: decimal comma, digits grouped by a space.
class SurPosteFrancais : public ::testing::Test {
    FormatsPoste formats_{",", " "};
};

inline ValeurMetre N(double x) { return ValeurMetre::Nombre(x); }
inline ValeurMetre T(std::string t) { return ValeurMetre::Texte(std::move(t)); }
inline ValeurMetre L(bool b) { return ValeurMetre::Logique(b); }
inline ValeurMetre E(int code) { return ValeurMetre::Erreur(code); }

// Both tables emptied, every local kept visible, two passes.
inline Metre Evalue(std::string_view texte, int version = VersionParDefaut) {
    Metre m(version);
    m.InitMetre(true, true);
    m.EvalueMetre(texte, true);
    return m;
}

// The same value, numbers compared to the last few bits.
inline ::testing::AssertionResult MemeValeur(const ValeurMetre& obtenu, const ValeurMetre& attendu) {
    if (obtenu.sorte() == attendu.sorte() && obtenu.texte() == attendu.texte() && obtenu.code() == attendu.code()) {
        const double a = obtenu.nombre(), b = attendu.nombre();
        if (a == b || std::abs(a - b) <= 1e-12 * std::max(std::abs(a), std::abs(b)))
            return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Decrit(obtenu) << " au lieu de " << Decrit(attendu);
}

}  // namespace convtol::formule::essai
