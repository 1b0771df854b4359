// The platform's variant and its conversions; see valeur.h.
#include "platform/valeur.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/dates.h"
#include "platform/jet/jet.h"
#include "platform/poste.h"
#include "platform/texte.h"

namespace convtol {

namespace {

// Must stay noreturn: the Null cases of the switches below have no return or break after the call.
// Numbers other than the two listed carry the "Type incompatible" text.
[[noreturn]] void Leve(int numero) {
    switch (numero) {
        case jet::err::Depassement: throw jet::Erreur(numero, "Dépassement de capacité");
        case jet::err::NullIncorrect: throw jet::Erreur(numero, "Utilisation incorrecte de Null");
        default: throw jet::Erreur(numero, "Type incompatible");
    }
}

// Reads a number written in the workstation's format: blanks around, a sign, digits with the
// digit-grouping separator, the decimal separator, an exponent; "&H"/"&O" prefixes; "Vrai"/"Faux".
std::optional<double> NombreDuPoste(std::string_view brut) {
    // The whole trimmed text must be a number: "12 kg" gives nullopt, as does an empty text.
    // Callers choose what that means: Nombre raises an error, Format returns the text as it was.
    const std::string s = texte::Trim(brut);
    if (s.empty()) return std::nullopt;
    if (texte::EgalSansCasse(s, "Vrai") || texte::EgalSansCasse(s, "True")) return -1.0;
    if (texte::EgalSansCasse(s, "Faux") || texte::EgalSansCasse(s, "False")) return 0.0;
    if (s.size() > 2 && s[0] == '&') {
        const char p = s[1];
        const int base = (p == 'H' || p == 'h') ? 16 : (p == 'O' || p == 'o') ? 8 : 0;
        if (base == 0) return std::nullopt;
        std::int64_t v = 0;
        auto [fin, ec] = std::from_chars(s.data() + 2, s.data() + s.size(), v, base);
        // Each character after the prefix must be a digit of the base: "&HFF" gives 255, "&HFG"
        // nothing.
        if (ec != std::errc() || fin != s.data() + s.size()) return std::nullopt;
        return static_cast<double>(v);
    }
    const auto& f = poste::Actuels();
    std::string propre;  // in the form from_chars reads
    std::size_t i = 0;
    if (s[i] == '+' || s[i] == '-') {
        // A plus sign is dropped because from_chars does not accept one in front of the number.
        if (s[i] == '-') propre += '-';
        ++i;
        while (i < s.size() && s[i] == ' ') ++i;
    }
    // An empty separator must never match: it would advance i by nothing and the loop would not
    // end.
    auto commence = [&](const std::string& t) { return !t.empty() && s.compare(i, t.size(), t) == 0; };
    const bool blancGroupe = f.separateurMilliers == " ";
    bool chiffre = false, point = false;
    while (i < s.size()) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            propre += c, chiffre = true, ++i;
        } else if (!point && commence(f.separateurDecimal)) {
            propre += '.', point = true, i += f.separateurDecimal.size();
        } else if (!point && chiffre && commence(f.separateurMilliers)) {
            i += f.separateurMilliers.size();
        } else if (!point && chiffre && blancGroupe && (commence("\xC2\xA0") || commence("\xE2\x80\xAF"))) {
            i += s[i + 1] == '\xA0' ? 2 : 3;
        } else {
            break;
        }
    }
    if (!chiffre) return std::nullopt;
    // "D" is read as an exponent mark like "E": "1D3" gives 1000. A mark without digits after it,
    // as in "1E", refuses the whole text.
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        propre += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) propre += s[i++];
        bool chiffreExp = false;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') propre += s[i++], chiffreExp = true;
        if (!chiffreExp) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    double v = 0;
    auto [fin, ec] = std::from_chars(propre.data(), propre.data() + propre.size(), v);
    // A number too large for a double, such as 1E999, also ends here as nullopt.
    if (ec != std::errc() || fin != propre.data() + propre.size()) return std::nullopt;
    return v;
}

// The range is checked after rounding: for a Byte, 255.4 gives 255 but 255.5 becomes 256 and
// raises error 6. The negated test also refuses NaN, which fails both comparisons.
double Borne(double x, double min, double max) {
    const double r = std::nearbyint(x);  // half to even, as the platform's integer conversions
    if (!(r >= min && r <= max)) Leve(jet::err::Depassement);
    return r;
}

// Digits of a number for Decrit, independent of the workstation.
std::string Brut(double x) {
    // Gives the shortest digits that read back to the same double, so a Single holding 0.1 shows
    // as 0.10000000149011612 where Texte gives 0.1.
    char t[64];
    auto r = std::to_chars(t, t + sizeof t, x);
    return std::string(t, r.ptr);
}

// Decides between the two picture languages for Format. A "0" or "#" outside quotes and escapes
// makes it a number picture at once, even after a date letter; otherwise one date letter in either
// case is enough.
bool ImageDeDate(std::string_view image) {
    bool guillemets = false, date = false;
    for (std::size_t i = 0; i < image.size(); ++i) {
        const char c = image[i];
        if (c == '"') guillemets = !guillemets;
        if (guillemets) continue;
        if (c == '\\') { ++i; continue; }
        if (c == '0' || c == '#') return false;
        switch (c | 0x20) {
            case 'd': case 'm': case 'y': case 'h': case 'n': case 's': case 'w': case 'q': date = true; break;
            default: break;
        }
    }
    return date;
}

}  // namespace

Valeur Valeur::Octet(int n) { return Valeur(Genre::Byte, Borne(n, 0, 255)); }
Valeur Valeur::Entier(int n) { return Valeur(Genre::Integer, Borne(n, -32768, 32767)); }
Valeur Valeur::EntierLong(int n) { return Valeur(Genre::Long, n); }
Valeur Valeur::Simple(float f) { return Valeur(Genre::Single, static_cast<double>(f)); }
// The bound is tested before scaling, and NaN fails it too. Rounding is done on ten-thousandths:
// 2.71828 becomes 27183, then 2.7183.
Valeur Valeur::Monetaire(double d) {
    if (!(std::fabs(d) <= 922337203685477.0)) Leve(jet::err::Depassement);
    return Valeur(Genre::Currency, std::nearbyint(d * 10000.0) / 10000.0);
}
Valeur Valeur::Date(double serie) {
    // The upper bound is exclusive so that times on the last day still fit: 2958465.75 is
    // accepted.
    if (!(serie >= -657434.0 && serie < 2958466.0)) Leve(jet::err::Depassement);  // years 100..9999
    return Valeur(Genre::Date, serie);
}

Valeur Valeur::VersType(const Valeur& v, int typeChamp) {
    // Must come first: the conversions below raise error 94 on Null and would turn Empty into 0 or
    // "".
    if (v.EstNull() || v.EstEmpty()) return v;
    switch (typeChamp) {
        case jet::dbBoolean: return Valeur(v.Vrai());
        case jet::dbByte: return Valeur(Genre::Byte, Borne(v.Nombre(), 0, 255));
        case jet::dbInteger: return Valeur(Genre::Integer, Borne(v.Nombre(), -32768, 32767));
        case jet::dbLong: return Valeur(Genre::Long, Borne(v.Nombre(), -2147483648.0, 2147483647.0));
        case jet::dbCurrency: return Monetaire(v.Nombre());
        case jet::dbSingle: {
            const double d = v.Nombre();
            // Only finite values can overflow here; infinity and NaN pass through as a Single. The
            // test precedes the cast because converting an out-of-range double to float is
            // undefined.
            if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) Leve(jet::err::Depassement);
            return Simple(static_cast<float>(d));
        }
        case jet::dbDouble: return Valeur(Genre::Double, v.Nombre());
        case jet::dbDate: return Date(v.SerieDate());
        default: return Valeur(v.Texte());
    }
}

bool Valeur::EstNumerique() const {
    switch (genre_) {
        case Genre::Boolean: case Genre::Byte: case Genre::Integer: case Genre::Long:
        case Genre::Single: case Genre::Double: case Genre::Currency: return true;
        default: return false;
    }
}

std::string Valeur::Texte() const {
    switch (genre_) {
        case Genre::Empty: return {};
        case Genre::Null: Leve(jet::err::NullIncorrect);
        case Genre::Boolean: return nombre_ != 0 ? "Vrai" : "Faux";
        case Genre::Byte: case Genre::Integer: case Genre::Long: return texte::TexteNombre(nombre_);
        // Seven digits hide the tail left by the widening of the float to double.
        case Genre::Single: return texte::TexteNombre(nombre_, 7);
        case Genre::Double: return texte::TexteNombre(nombre_);
        case Genre::Currency: {
            // Up to 4 decimals and never an exponent.
            std::string r = texte::FormateNombre(nombre_, "0.####");
            const std::string& sep = poste::Actuels().separateurDecimal;
            // "0.####" leaves a bare separator after a whole amount: 5 comes out as "5," on a
            // workstation using the comma, and is cut to "5".
            if (r.size() >= sep.size() && r.compare(r.size() - sep.size(), sep.size(), sep) == 0) r.resize(r.size() - sep.size());
            return r;
        }
        case Genre::Date: return dates::Formate(nombre_, "");
        case Genre::Text: return texte_;
    }
    return {};
}

// Non-text kinds give their stored number: True is -1 and a date its serial number.
double Valeur::Nombre() const {
    switch (genre_) {
        case Genre::Empty: return 0;
        case Genre::Null: Leve(jet::err::NullIncorrect);
        case Genre::Text: {
            if (auto n = NombreDuPoste(texte_)) return *n;
            Leve(jet::err::TypeIncompatible);
        }
        default: return nombre_;
    }
}

double Valeur::SerieDate() const {
    switch (genre_) {
        case Genre::Empty: return 0;
        case Genre::Null: Leve(jet::err::NullIncorrect);
        case Genre::Text: {
            // The date reading has priority; a text it does not recognise may still be a serial
            // number. The result is not range-checked here; VersType does that by passing it to
            // Date.
            if (auto d = dates::DepuisTexte(texte_)) return *d;
            if (auto n = NombreDuPoste(texte_)) return *n;
            Leve(jet::err::TypeIncompatible);
        }
        default: return nombre_;
    }
}

// A text that is not a number raises error 13 instead of counting as false. A date is true unless
// its serial number is 0.
bool Valeur::Vrai() const {
    if (genre_ == Genre::Null) Leve(jet::err::NullIncorrect);
    return Nombre() != 0;
}

int Valeur::EntierArrondi() const {
    return static_cast<int>(Borne(Nombre(), -2147483648.0, 2147483647.0));
}

// Kinds must match first, so Long 3 and Double 3 differ. NaN equals NaN here, unlike plain double
// comparison.
bool operator==(const Valeur& a, const Valeur& b) {
    if (a.genre_ != b.genre_) return false;
    if (a.genre_ == Genre::Text) return a.texte_ == b.texte_;
    return a.nombre_ == b.nombre_ || (std::isnan(a.nombre_) && std::isnan(b.nombre_));
}

std::string Format(const Valeur& v, std::string_view image) {
    // Tested before the empty picture, because Texte() raises an error on Null.
    if (v.EstNull() || v.EstEmpty()) return {};
    if (image.empty()) return v.Texte();
    const bool date = ImageDeDate(image);
    // The raw number is used so that a date can also go through a number picture, which then shows
    // its serial number.
    if (v.EstDate()) return date ? dates::Formate(v.BrutNombre(), image) : texte::FormateNombre(v.BrutNombre(), image);
    if (v.EstTexte()) {
        if (date) {
            // Dates are looked for only with a date picture. If that fails, a numeric text is
            // taken as a serial number; with a number picture, a date text that is not also a
            // number comes back unchanged.
            if (auto d = dates::DepuisTexte(v.BrutTexte())) return dates::Formate(*d, image);
        }
        if (auto n = NombreDuPoste(v.BrutTexte())) return date ? dates::Formate(*n, image) : texte::FormateNombre(*n, image);
        return v.BrutTexte();
    }
    return date ? dates::Formate(v.BrutNombre(), image) : texte::FormateNombre(v.BrutNombre(), image);
}

// Reads the raw content, not Texte(), so Null raises nothing and the numbers do not depend on the
// workstation's separators.
std::string Decrit(const Valeur& v) {
    switch (v.genre()) {
        case Genre::Empty: return "Empty";
        case Genre::Null: return "Null";
        case Genre::Boolean: return v.BrutNombre() != 0 ? "Boolean(True)" : "Boolean(False)";
        case Genre::Byte: return "Byte(" + Brut(v.BrutNombre()) + ")";
        case Genre::Integer: return "Integer(" + Brut(v.BrutNombre()) + ")";
        case Genre::Long: return "Long(" + Brut(v.BrutNombre()) + ")";
        case Genre::Single: return "Single(" + Brut(v.BrutNombre()) + ")";
        case Genre::Double: return "Double(" + Brut(v.BrutNombre()) + ")";
        case Genre::Currency: return "Currency(" + Brut(v.BrutNombre()) + ")";
        case Genre::Date: return "Date(" + dates::VersStockage(v.BrutNombre()) + ")";
        case Genre::Text: return "Text(\"" + v.BrutTexte() + "\")";
    }
    return {};
}

}  // namespace convtol
