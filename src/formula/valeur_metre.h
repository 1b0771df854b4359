// The values of the métré formula language: a number, a truth value (true is -1, false 0), a text,
// or an error that ends the evaluation of a line. Owned by the formula interpreter; the
// conversions between kinds follow the platform's variant rules where the language meets them
// (arithmetic on a text reads it as a number, "&" turns a number into its plain text).
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace convtol::formule {

// Error numbers. They only tell errors apart inside the interpreter: the outputs say "Erreur".
enum CodeErreur : int {
    ErrArgument = 5,           // an argument out of its domain (negative count, root of a negative…)
    ErrDepassement = 6,        // overflow: a number that is not finite, an integer out of range
    ErrMemoire = 7,            // a text value longer than TailleTexteMax
    ErrTableau = 9,            // a fixed table is full (tokens of a statement, global variables)
    ErrDivisionZero = 11,      // division by 0 before version 14000
    ErrType = 13,              // a text that does not read as a number, a token that does not convert
    ErrOperandeManquante = 4003,
    ErrCodeCaractere = 4004,   // CAR below 0 or above 255
    ErrAffectation = 4005,     // more than one token after ":="
};

// The longest text value (bytes): what a memo of the editions holds. It bounds what repeated
// concatenation can build from a hostile métré.
inline constexpr std::size_t TailleTexteMax = 65535;

// Thrown while a line is evaluated; caught where the line's evaluation ends.
struct ErreurLigne : std::runtime_error {
    explicit ErreurLigne(int c) : std::runtime_error("erreur de formule " + std::to_string(c)), code(c) {}
    int code;
};

class ValeurMetre {
public:
    enum class Sorte : std::uint8_t { Nombre, Logique, Texte, Erreur };

    ValeurMetre() = default;  // the number 0
    static ValeurMetre Nombre(double x);
    static ValeurMetre Logique(bool b);
    // A text; ErreurLigne(ErrMemoire) beyond TailleTexteMax.
    static ValeurMetre Texte(std::string t);
    static ValeurMetre Erreur(int code);

    Sorte sorte() const { return sorte_; }
    bool EstErreur() const { return sorte_ == Sorte::Erreur; }
    bool EstTexte() const { return sorte_ == Sorte::Texte; }
    // A number or a truth value: what totals, subtotals and carried values take.
    bool EstNumerique() const { return sorte_ == Sorte::Nombre || sorte_ == Sorte::Logique; }
    // The number of a numeric value (-1 or 0 for a truth value); 0 for the other kinds.
    double nombre() const { return nombre_; }
    const std::string& texte() const { return texte_; }
    int code() const { return code_; }

    friend bool operator==(const ValeurMetre&, const ValeurMetre&) = default;

private:
    Sorte sorte_ = Sorte::Nombre;
    double nombre_ = 0;
    std::string texte_;
    int code_ = 0;
};

// A printable form for tests and diagnostics: "7", "Vrai", "\"abc\"", "Erreur(4003)".
std::string Decrit(const ValeurMetre& v);

// ---- Conversions used by the operators (each throws ErreurLigne on failure) -------------------

// A finite number, or ErrDepassement.
double Fini(double x);
// The value as a number: numeric kinds as they are; a text read by TexteEnNombre, else ErrType.
double EnNombre(const ValeurMetre& v);
// The value as a 32-bit integer, rounding halves to even as the platform does; ErrDepassement out
// of range.
std::int32_t EnEntier(const ValeurMetre& v);
// The value as a text: a number in its plain form (workstation's decimal separator), a truth value
// "Vrai" or "Faux".
std::string EnTexte(const ValeurMetre& v);
// The value as a truth value: a number other than 0; a text that reads as a number, or
// "Vrai"/"Faux" (also "True"/"False", any case); else ErrType.
bool EnLogique(const ValeurMetre& v);
// The platform's comparison of two values: numbers (and truth values) by value, texts by their
// bytes, and a number always below a text. Returns -1, 0 or 1.
int Compare(const ValeurMetre& a, const ValeurMetre& b);

// A text read as a number: optional blanks and sign, digits, the workstation's decimal separator or
// "." and digits, an optional exponent, nothing else. False when it is not a number.
bool TexteEnNombre(std::string_view s, double& x);
// The numeric value of a line's display, as the data layer's ValNum reads a text: the workstation's
// format (digit groups allowed), else the leading number with "." as decimal point, else 0.
double NombreAffiche(std::string_view s);

}  // namespace convtol::formule
