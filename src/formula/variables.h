// The variables of the formula language: two fixed tables of 501 entries, VarLocales (ordinary
// variables, live between a bottom and a top index, searched from the top down) and VarGlobales
// (declared with GLOBAL, searched from entry 0 up, after VarLocales). A variable has its name as
// written, its key (the name trimmed and upper-cased: names compare without regard to case;
// square brackets are part of a name) and a value. Owned by one interpreter (Metre).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formula/valeur_metre.h"

namespace convtol::formule {

class Variables {
public:
    static constexpr std::size_t Taille = 501;

    Variables();

    // Empties VarLocales (bottom 0, no entry).
    void VideLocales();
    void VideGlobales();
    // Every local variable becomes visible (bottom 0).
    void MontreToutesLocales() { bas_ = 0; }
    // Drops the local variables above the bottom.
    void AbandonneLocales() { locales_.resize(bas_); }

    // Assigns to the entry found in VarLocales (top down), else in VarGlobales, else to a new entry
    // on top of VarLocales; when VarLocales is full the value is not stored. An empty name does
    // nothing.
    void AffecteVariable(std::string_view nom, const ValeurMetre& valeur);
    // The value of the variable found in VarLocales (top down) or else in VarGlobales.
    bool LitVariable(std::string_view nom, ValeurMetre& valeur) const;
    // Moves the entry of that name out of VarLocales (the top entry takes its place) into a new
    // entry of VarGlobales; when there is none, creates it there with the value given, or 0. A name
    // already global is left as it is. Throws ErreurLigne(ErrTableau) when VarGlobales is full.
    void DeclareGlobale(std::string_view nom, const std::optional<ValeurMetre>& valeur = std::nullopt);

    std::size_t NombreLocales() const { return locales_.size(); }
    std::size_t NombreGlobales() const { return globales_.size(); }
    // Whether the name is a global variable (tests, diagnostics).
    bool EstGlobale(std::string_view nom) const;

    static std::string Cle(std::string_view nom);

private:
    struct Variable {
        std::string nom;
        std::string cle;
        ValeurMetre valeur;
    };
    // Index in locales_ (live part) or globales_, or -1.
    long ChercheLocale(const std::string& cle) const;
    long ChercheGlobale(const std::string& cle) const;

    std::vector<Variable> locales_;  // size is the top index
    std::size_t bas_ = 0;
    std::vector<Variable> globales_;
};

}  // namespace convtol::formule
