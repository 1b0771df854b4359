// Values of the formula language and their conversions; see valeur_metre.h.
#include "formula/valeur_metre.h"

#include <charconv>
#include <cmath>

#include "platform/poste.h"
#include "platform/texte.h"

namespace convtol::formule {

// Builds the tagged values and turns them from one kind into another. Text goes through LitNombre,
// which rewrites a number into the form from_chars reads, then through Convertit; TexteEnNombre
// insists that the whole text be used up, while NombreAffiche falls back on a looser reading.
// EnNombre, EnEntier and EnLogique stand on that strict reading and throw ErreurLigne when it
// fails, so a caller never gets an error value back from them. The workstation's separators are
// fetched at each call, so the same text can read differently once those settings change.
ValeurMetre ValeurMetre::Nombre(double x) {
    ValeurMetre v;
    v.nombre_ = x;
    return v;
}

ValeurMetre ValeurMetre::Logique(bool b) {
    ValeurMetre v;
    v.sorte_ = Sorte::Logique;
    // Truth values share the field of the numbers, so EnNombre and Compare need no case for them:
    // Logique(true) compares as equal to Nombre(-1), whereas operator== tells them apart by their
    // kind.
    v.nombre_ = b ? -1 : 0;
    return v;
}

ValeurMetre ValeurMetre::Texte(std::string t) {
    // The limit counts bytes, not characters; a text of exactly 65535 bytes still passes.
    if (t.size() > TailleTexteMax) throw ErreurLigne(ErrMemoire);
    ValeurMetre v;
    v.sorte_ = Sorte::Texte;
    v.texte_ = std::move(t);
    return v;
}

ValeurMetre ValeurMetre::Erreur(int code) {
    ValeurMetre v;
    v.sorte_ = Sorte::Erreur;
    v.code_ = code;
    return v;
}

std::string Decrit(const ValeurMetre& v) {
    switch (v.sorte()) {
        case ValeurMetre::Sorte::Nombre: {
            char tampon[64];
            // Without a format, to_chars writes the shortest text that reads back as the same
            // double, with "." whatever the workstation's settings; 64 bytes hold any double.
            auto r = std::to_chars(tampon, tampon + sizeof tampon, v.nombre());
            return std::string(tampon, r.ptr);
        }
        case ValeurMetre::Sorte::Logique: return v.nombre() != 0 ? "Vrai" : "Faux";
        case ValeurMetre::Sorte::Texte: return "\"" + v.texte() + "\"";
        case ValeurMetre::Sorte::Erreur: return "Erreur(" + std::to_string(v.code()) + ")";
    }
    return {};
}

double Fini(double x) {
    if (!std::isfinite(x)) throw ErreurLigne(ErrDepassement);
    return x;
}

namespace {

bool Chiffre(char c) { return c >= '0' && c <= '9'; }

// Reads [sign] digits [separator digits] [E [sign] digits] from s at i, with any of the decimal
// separators given; the digits before and after the separator may not both be missing. Returns
// the text in the form from_chars reads, or "" when there is no number at i.
std::string LitNombre(std::string_view s, std::size_t& i, std::string_view decimal, bool pointAussi) {
    std::string r;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        // A "+" is passed over but not copied, because from_chars refuses a leading plus sign.
        if (s[i] == '-') r += '-';
        ++i;
    }
    bool chiffres = false;
    while (i < s.size() && Chiffre(s[i])) r += s[i++], chiffres = true;
    // The workstation's separator may be several bytes long and is tried before the point; either
    // one is written as ".", so with "," as separator "1,5" becomes "1.5".
    if (!decimal.empty() && s.substr(i, decimal.size()) == decimal) {
        i += decimal.size();
        r += '.';
    } else if (pointAussi && i < s.size() && s[i] == '.') {
        ++i;
        r += '.';
    }
    // r ends with "." only when a separator has just been read, so the fraction's digits are taken
    // in that case alone. "5." and ".5" are both accepted.
    if (r.ends_with('.'))
        while (i < s.size() && Chiffre(s[i])) r += s[i++], chiffres = true;
    // A lone sign or separator ends here; i has already moved, so the caller must look at the
    // empty result as well as at the position.
    if (!chiffres) return {};
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        // The exponent is read with its own index, and i follows only if it has digits: "2E"
        // yields "2" and leaves i on the "E", which TexteEnNombre then refuses as leftover text.
        std::size_t k = i + 1;
        std::string exposant = "e";
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) exposant += s[k++];
        bool chiffresExp = false;
        while (k < s.size() && Chiffre(s[k])) exposant += s[k++], chiffresExp = true;
        if (chiffresExp) r += exposant, i = k;
    }
    return r;
}

bool Convertit(const std::string& nombre, double& x) {
    if (nombre.empty()) return false;
    double v = 0;
    auto [fin, ec] = std::from_chars(nombre.data(), nombre.data() + nombre.size(), v);
    if (ec == std::errc::result_out_of_range) {
        // Underflow reads as 0; overflow is no number.
        const auto e = nombre.find('e');
        // from_chars leaves v unset when out of range, so the sign of the exponent decides:
        // "1e-400" gives 0, "1e400" gives false.
        if (e != std::string::npos && e + 1 < nombre.size() && nombre[e + 1] == '-') {
            x = 0;
            return true;
        }
        return false;
    }
    if (ec != std::errc() || fin != nombre.data() + nombre.size() || !std::isfinite(v)) return false;
    x = v;
    return true;
}

}  // namespace

bool TexteEnNombre(std::string_view s, double& x) {
    std::size_t i = s.find_first_not_of(' ');
    if (i == std::string_view::npos) return false;
    const auto fin = s.find_last_not_of(' ') + 1;
    // Only the end is cut; the leading blanks stay so that i, computed before, still points at the
    // first character of the number.
    s = s.substr(0, fin);
    const std::string nombre = LitNombre(s, i, poste::Actuels().separateurDecimal, true);
    if (i != s.size()) return false;
    return Convertit(nombre, x);
}

double NombreAffiche(std::string_view s) {
    const auto& f = poste::Actuels();
    // The workstation's form, digit groups removed.
    std::string sans;
    // When both separators are the same, removing the groups would also remove the decimal
    // separator and turn 1,5 into 15.
    if (f.separateurMilliers.empty() || f.separateurMilliers == f.separateurDecimal)
        sans = std::string(s);
    else
        sans = texte::Remplace(s, f.separateurMilliers, "");
    {
        std::string_view t = sans;
        std::size_t i = t.find_first_not_of(' ');
        if (i != std::string_view::npos) {
            t = t.substr(0, t.find_last_not_of(' ') + 1);
            // The point is not accepted here unless it is the workstation's separator; "12.5"
            // under a decimal comma stops at the ".", and the untouched text s goes to Val below.
            const std::string nombre = LitNombre(t, i, f.separateurDecimal, false);
            double x = 0;
            if (i == t.size() && Convertit(nombre, x)) return x;
        }
    }
    const double v = texte::Val(s);
    return std::isfinite(v) ? v : 0;
}

double EnNombre(const ValeurMetre& v) {
    if (v.EstNumerique()) return v.nombre();
    if (v.EstTexte()) {
        double x = 0;
        if (TexteEnNombre(v.texte(), x)) return x;
    }
    throw ErreurLigne(ErrType);
}

std::int32_t EnEntier(const ValeurMetre& v) {
    const double x = std::nearbyint(EnNombre(v));  // the default rounding mode: halves to even
    // The range is tested after rounding: 2147483647.4 passes as 2147483647, 2147483647.5 becomes
    // 2147483648 and throws. The negated test also catches NaN, and no value outside the range
    // reaches the cast, where it would be undefined.
    if (!(x >= -2147483648.0 && x <= 2147483647.0)) throw ErreurLigne(ErrDepassement);
    return static_cast<std::int32_t>(x);
}

std::string EnTexte(const ValeurMetre& v) {
    switch (v.sorte()) {
        case ValeurMetre::Sorte::Nombre: return texte::TexteNombre(v.nombre());
        case ValeurMetre::Sorte::Logique: return v.nombre() != 0 ? "Vrai" : "Faux";
        case ValeurMetre::Sorte::Texte: return v.texte();
        case ValeurMetre::Sorte::Erreur: break;
    }
    throw ErreurLigne(ErrType);
}

bool EnLogique(const ValeurMetre& v) {
    if (v.EstNumerique()) return v.nombre() != 0;
    if (v.EstTexte()) {
        double x = 0;
        if (TexteEnNombre(v.texte(), x)) return x != 0;
        const std::string t = texte::UCase(texte::Trim(v.texte()));
        if (t == "VRAI" || t == "TRUE") return true;
        if (t == "FAUX" || t == "FALSE") return false;
    }
    throw ErreurLigne(ErrType);
}

int Compare(const ValeurMetre& a, const ValeurMetre& b) {
    if (a.EstErreur() || b.EstErreur()) throw ErreurLigne(ErrType);
    if (a.EstNumerique() && b.EstNumerique()) return a.nombre() < b.nombre() ? -1 : a.nombre() > b.nombre() ? 1 : 0;
    if (a.EstNumerique()) return -1;
    if (b.EstNumerique()) return 1;
    // Bytes compare as unsigned, so case and accents count: "Z" comes before "a", and "a" before
    // "é".
    const int c = a.texte().compare(b.texte());
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace convtol::formule
