// The métré formula language: the interpreter that turns a métré text (quantity lines, price lines
// and a closing block, separated by NUL) into the destination edition's formula text
// (SortieFormule) and result text (SortieResultat), with the totals "[Quantité]" and
// "[Prix Vente]".
//
// One Metre object holds what the language keeps between calls: the variable tables, the keyword
// list, the line tables of the last evaluation and its outputs. It is not shared: the data layer's
// ConvertitMetre makes one per métré.
//
// The destination version. Some rules depend on the "Gorvelle Vantorel" version the texts are
// made for (VersionVantorel, major × 10000 + minor × 1000 + release): from 14000 on, a line that
// begins with "+", "-", "×" or "/" applies to the value of the line above, and a division by 0
// gives 0; before 14000, lines beginning with "×" or "/" become comments and a leading "+" is
// dropped. The version is given to the constructor (default 14000, the shipped template's) and
// may be changed with DefinitVersion.
//
// Failure rules of the fixed tables: more than 500 tokens in one statement, or more than 501 global
// variables, is an error of that line (it shows "Erreur"); a 502nd local variable is not stored,
// without error; more than 501 lines in a section, or a fourth section, leaves the métré unfinished
// (EvalueMetre returns false and both outputs are "").
//
// Free of Qt; the "#,0.000" display follows the workstation's formats (platform/poste.h).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formula/valeur_metre.h"
#include "formula/variables.h"

namespace convtol::formule {

inline constexpr int VersionParDefaut = 14000;
inline constexpr std::size_t LignesParSection = 501;
inline constexpr std::string_view NomQuantite = "[Quantit\xC3\xA9]";
inline constexpr std::string_view NomPrixVente = "[Prix Vente]";
inline constexpr double ValeurPi = 3.1415926535;

// Line type codes.
enum TypeLigne : int {
    LigneSimple = 0,          // its value counts in the total
    LigneErreur = 1,          // shows "Erreur"
    LigneSousTotal = 2,       // ends with "="
    LigneDansSousTotal = 3,   // taken into a later subtotal
    LigneAffectation = 4,     // an assignment, or a value carried into the next line
    LigneTotal = 5,           // assigns the section's own total: resets it
    LigneSousTotalReporte = 6 // a subtotal carried into the next line
};

// One evaluated line of a section.
struct LigneMetre {
    ValeurMetre valeur;       // the number 0 for a blank line
    std::string affichage;    // what the result text shows for it
    int type = LigneSimple;
};

class Metre {
public:
    explicit Metre(int versionVantorel = VersionParDefaut);

    int Version() const { return version_; }
    void DefinitVersion(int versionVantorel) { version_ = versionVantorel; }

    // Empties VarLocales and/or VarGlobales, sets the keyword list (the default one when none is
    // given) and the delimiters, then assigns "PI" = 3.1415926535.
    void InitMetre(bool viderLocales, bool viderGlobales, std::optional<std::string> motsCles = std::nullopt);

    // Evaluates a métré text: sets SortieFormule, SortieResultat and the totals. garde: every
    // local variable stays visible (otherwise the local variables are dropped first). relance:
    // evaluate a second time on SortieFormule, from the totals of the first pass, so that lines
    // reading "[Quantité]" or "[Prix Vente]" see the whole métré's totals. courant: start the totals
    // at 0 even without relance (otherwise they start at the current totals). Returns false when
    // the métré is left unfinished (a fourth section, more than 501 lines in a section); both
    // outputs are then "".
    bool EvalueMetre(std::string_view texte, bool garde = false, bool relance = true, bool courant = false);

    // Evaluates one line (or a whole closing section) for colonne 0, 1 or 2, with precedent the
    // value carried from the line above. Returns its value, or an error value; typeLigne is -1, 4
    // for an assignment, 5 for an assignment of the column's own total.
    ValeurMetre EvalueLigne(std::string_view texte, int colonne, int& typeLigne, double precedent = 0);

    // The variable tables (AffecteVariable, LitVariable, DeclareGlobale).
    Variables& variables() { return variables_; }
    const Variables& variables() const { return variables_; }
    void AffecteVariable(std::string_view nom, const ValeurMetre& v) { variables_.AffecteVariable(nom, v); }
    bool LitVariable(std::string_view nom, ValeurMetre& v) const { return variables_.LitVariable(nom, v); }
    void DeclareGlobale(std::string_view nom, const std::optional<ValeurMetre>& v = std::nullopt) {
        variables_.DeclareGlobale(nom, v);
    }

    const std::string& SortieFormule() const { return sortieFormule_; }
    const std::string& SortieResultat() const { return sortieResultat_; }
    double Quantite() const { return quantite_; }    // "[Quantité]" after the last evaluation
    double PrixVente() const { return prixVente_; }  // "[Prix Vente]"
    // The line tables of the last pass (section 0, 1 or 2).
    const std::vector<LigneMetre>& Lignes(int section) const { return lignes_.at(static_cast<std::size_t>(section)); }
    const std::string& MotsCles() const { return motsCles_; }

private:
    bool UnePasse(std::string_view texte, bool garde, bool relance, bool courant);
    // Evaluates the lines of section i into lignes_[i]; false when it has more than 501 lines.
    bool EvalueSection(int i, std::string_view nettoye);
    void SousTotal(std::vector<LigneMetre>& lignes, std::size_t n, std::string_view ligne);
    double Precedent(std::vector<LigneMetre>& lignes, std::size_t n);
    double TotalQuantite() const;
    double TotalPrixVente() const;
    std::string Resultat() const;

    int version_;
    Variables variables_;
    std::string motsCles_;
    std::array<std::vector<LigneMetre>, 3> lignes_;
    std::string sortieFormule_;
    std::string sortieResultat_;
    double quantite_ = 0;
    double prixVente_ = 0;
};

// The "#,0.000" display of a number with the workstation's formats.
std::string Affiche(double x);

}  // namespace convtol::formule
