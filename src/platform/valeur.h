// Valeur: the platform's variant, the one value type that crosses the database engine, the data
// access layer and the conversion routines. It carries Null, Empty, the engine's numeric types,
// dates and UTF-8 texts, with the conversions the routines rely on.
//
// Dates are serial numbers as on the editions' platform: days since 30/12/1899 (the zero date),
// the fraction being the time of day.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace convtol {

enum class Genre : std::uint8_t {
    Empty,  // never assigned (an unset variant)
    Null,
    Boolean,
    Byte,
    Integer,  // 16-bit
    Long,     // 32-bit
    Single,
    Double,
    Currency,  // kept to 4 decimals
    Date,
    Text,
};

class Valeur {
public:
    Valeur() = default;  // Empty
    Valeur(bool b) : genre_(Genre::Boolean), nombre_(b ? -1 : 0) {}
    Valeur(int n) : genre_(Genre::Long), nombre_(n) {}
    Valeur(long n) : genre_(Genre::Double), nombre_(static_cast<double>(n)) {}
    Valeur(long long n) : genre_(Genre::Double), nombre_(static_cast<double>(n)) {}
    Valeur(double d) : genre_(Genre::Double), nombre_(d) {}
    Valeur(std::string s) : genre_(Genre::Text), texte_(std::move(s)) {}
    Valeur(std::string_view s) : genre_(Genre::Text), texte_(s) {}
    Valeur(const char* s) : genre_(Genre::Text), texte_(s) {}

    static Valeur Null() { return Valeur(Genre::Null, 0); }
    static Valeur Vide() { return Valeur(); }
    static Valeur Octet(int n);         // Byte (0..255)
    static Valeur Entier(int n);        // Integer (16-bit)
    static Valeur EntierLong(int n);    // Long (32-bit)
    static Valeur Simple(float f);      // Single
    static Valeur Monetaire(double d);  // Currency, rounded to 4 decimals
    static Valeur Date(double serie);   // Date, serial number
    // A value of the engine's field type (jet::TypeChamp numbers) converted from v, as a field
    // assignment converts it: 6 when out of the type's range, 13 when impossible. Null and Empty
    // stay as they are; Text and Memo (10, 12) take the text form.
    static Valeur VersType(const Valeur& v, int typeChamp);

    Genre genre() const { return genre_; }
    bool EstNull() const { return genre_ == Genre::Null; }
    bool EstEmpty() const { return genre_ == Genre::Empty; }
    bool EstTexte() const { return genre_ == Genre::Text; }
    bool EstDate() const { return genre_ == Genre::Date; }
    bool EstNumerique() const;  // Boolean to Currency (not Date, not Text)

    // Conversions as the platform makes them. Null has no conversion: Texte() and Nombre() of Null
    // raise error 94 ("Utilisation incorrecte de Null"); Empty converts to "" and 0.
    // A text converts to a number by the workstation's number format (decimal separator), else
    // error 13 ("Type incompatible"). Errors are raised as jet::Erreur (platform/jet/jet.h), the
    // one error type of the platform that carries a number; 6 ("Dépassement de capacité") when a
    // value does not fit the asked type. Booleans read as texts "Vrai"/"Faux".
    std::string Texte() const;
    double Nombre() const;
    double SerieDate() const;  // a date's serial number; a text is read as a date (dd/mm/yyyy …)
    bool Vrai() const;         // truth value: non-zero number, or text "Vrai"/"True"/non-zero number
    int EntierArrondi() const; // CInt-like: rounds half to even, range of 32 bits

    // The raw content, for the engine and for tests.
    double BrutNombre() const { return nombre_; }
    const std::string& BrutTexte() const { return texte_; }

    // Equality of kind and content (Null equals Null here; it is not the platform's comparison).
    friend bool operator==(const Valeur& a, const Valeur& b);

private:
    Valeur(Genre g, double n) : genre_(g), nombre_(n) {}
    Genre genre_ = Genre::Empty;
    double nombre_ = 0;
    std::string texte_;
};

// The platform's Format(valeur, image): a number (or a text that converts to one) with a number
// picture (texte::FormateNombre), a date with a date picture (dates::Formate); a number with a
// date picture is read as a serial date. Null and Empty give "", an empty picture the plain text.
// A text that is neither number nor date comes back unchanged.
std::string Format(const Valeur& v, std::string_view image = {});

// A printable form for tests and diagnostics: "Null", "Empty", "Text(\"abc\")", "Long(3)", …
std::string Decrit(const Valeur& v);

}  // namespace convtol
