// Numbers as text: the plain form (Str/CStr) and the Format pictures; see texte.h.
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "platform/poste.h"
#include "platform/texte.h"

namespace convtol::texte {

namespace {

// |x| rounded half away from zero to n decimals, taken from its 15 significant digits first (as
// the platform does, so 2.345 gives 2.35 although its binary value lies a hair below).
struct Decimal {
    std::string entier = "0";  // no leading zeros ("0" for zero)
    std::string fraction;      // exactly n digits
};

// Works on the decimal text of |x|, not on its binary value. For x = 2.345 and n = 2 the digits
// are "234500000000000" with point = 1, so garde = 3 digits stay; the next one is '5', "234"
// becomes "235", and the result is "2" and "35". The sign is dropped here and is the caller's
// business.
Decimal Arrondit(double x, int n) {
    Decimal d;
    d.fraction.assign(static_cast<std::size_t>(n), '0');
    x = std::fabs(x);
    // Infinity and NaN must leave here: their text has no exponent for the parsing below to find.
    if (x == 0 || !std::isfinite(x)) return d;
    char tampon[64];
    auto res = std::to_chars(tampon, tampon + sizeof tampon, x, std::chars_format::scientific, 14);
    const std::string sci(tampon, res.ptr);  // d.dddddddddddddde±XX
    const auto e = sci.find('e');
    std::string chiffres = sci.substr(0, 1) + sci.substr(2, e - 2);
    int point = std::stoi(sci.substr(e + 1)) + 1;  // digits before the decimal point
    const long garde = static_cast<long>(point) + n;
    // Even the first significant digit lies more than one place beyond the last kept decimal, so
    // the value rounds to zero: 0.001 with n = 1 gives point = -2 and garde = -1.
    if (garde < 0) return d;
    bool monte = false;
    if (garde < static_cast<long>(chiffres.size())) {
        monte = chiffres[static_cast<std::size_t>(garde)] >= '5';
        chiffres.resize(static_cast<std::size_t>(garde));
    } else {
        // Large values need more places than the 15 digits hold; the rest are zeros, and nothing
        // is rounded.
        chiffres.append(static_cast<std::size_t>(garde) - chiffres.size(), '0');
    }
    if (monte) {
        long k = static_cast<long>(chiffres.size()) - 1;
        for (; k >= 0; --k) {
            if (chiffres[static_cast<std::size_t>(k)] == '9') {
                chiffres[static_cast<std::size_t>(k)] = '0';
            } else {
                ++chiffres[static_cast<std::size_t>(k)];
                break;
            }
        }
        // The carry ran through every kept digit, so a new leading 1 moves the point: 9.99 with n
        // = 1 goes from "99" to "100", giving "10" and "0". It also covers garde = 0, where no
        // digit was kept: 0.005 with n = 2 becomes "1" with point = -1.
        if (k < 0) chiffres.insert(chiffres.begin(), '1'), ++point;
    }
    // A negative point counts the zeros between the decimal point and the first digit; they are
    // written out so that the fraction can be cut by position. In the 0.005 case this gives "01".
    std::string tout = point < 0 ? std::string(static_cast<std::size_t>(-point), '0') + chiffres : chiffres;
    const std::size_t p = point < 0 ? 0 : static_cast<std::size_t>(point);
    if (tout.size() < p + static_cast<std::size_t>(n)) tout.append(p + n - tout.size(), '0');
    d.entier = tout.substr(0, p);
    const auto nz = d.entier.find_first_not_of('0');
    d.entier = nz == std::string::npos ? "0" : d.entier.substr(nz);
    d.fraction = tout.substr(p, static_cast<std::size_t>(n));
    return d;
}

// Expects bare digits without a sign, since positions are counted from the right end: "12345" with
// a blank separator gives "12 345".
std::string Groupe(const std::string& chiffres, const std::string& separateur) {
    if (separateur.empty() || chiffres.size() <= 3) return chiffres;
    // A separator goes before every digit that leaves a multiple of three digits on its right.
    std::string r;
    for (std::size_t i = 0; i < chiffres.size(); ++i) {
        if (i > 0 && (chiffres.size() - i) % 3 == 0) r += separateur;
        r += chiffres[i];
    }
    return r;
}

enum class Sorte { Litteral, Zero, Diese, Point, Virgule, Pourcent };
struct Element {
    Sorte sorte;
    std::string texte;  // Litteral only
};

// Turns one section into elements in picture order. Neighbouring literals are merged, so a run of
// plain text is a single element.
std::vector<Element> Analyse(std::string_view image) {
    std::vector<Element> r;
    auto litteral = [&](std::string_view t) {
        if (!r.empty() && r.back().sorte == Sorte::Litteral)
            r.back().texte.append(t);
        else
            r.push_back({Sorte::Litteral, std::string(t)});
    };
    for (std::size_t i = 0; i < image.size(); ++i) {
        const char c = image[i];
        switch (c) {
            case '0': r.push_back({Sorte::Zero, {}}); break;
            case '#': r.push_back({Sorte::Diese, {}}); break;
            case '.': r.push_back({Sorte::Point, {}}); break;
            case ',': r.push_back({Sorte::Virgule, {}}); break;
            case '%': r.push_back({Sorte::Pourcent, {}}); break;
            case '\\':
                if (i + 1 < image.size()) {
                    std::size_t j = i + 1;
                    // The escaped character may take several UTF-8 bytes; Lit finds its end so
                    // that it is copied whole. A backslash at the very end of the picture adds
                    // nothing.
                    Lit(image, j);
                    litteral(image.substr(i + 1, j - i - 1));
                    i = j - 1;
                }
                break;
            case '"': {
                const auto fin = image.find('"', i + 1);
                // An unclosed quote runs to the end of the section.
                const auto stop = fin == std::string_view::npos ? image.size() : fin;
                litteral(image.substr(i + 1, stop - i - 1));
                i = stop;
                break;
            }
            // Copies a single byte; the merge in litteral puts the bytes of an accented letter
            // back together.
            default: litteral(image.substr(i, 1)); break;
        }
    }
    return r;
}

// Splits at semicolons that are neither quoted nor escaped, with the same quote and backslash
// rules as Analyse. The result has at least one entry, which FormateNombre relies on, and the
// views point into image.
std::vector<std::string_view> Sections(std::string_view image) {
    std::vector<std::string_view> r;
    std::size_t debut = 0;
    bool entreGuillemets = false;
    for (std::size_t i = 0; i < image.size(); ++i) {
        if (image[i] == '"') entreGuillemets = !entreGuillemets;
        else if (image[i] == '\\' && !entreGuillemets) ++i;
        else if (image[i] == ';' && !entreGuillemets) r.push_back(image.substr(debut, i - debut)), debut = i + 1;
    }
    r.push_back(image.substr(std::min(debut, image.size())));
    return r;
}

bool EstChiffre(Sorte s) { return s == Sorte::Zero || s == Sorte::Diese; }

// Expects x as a magnitude; signe alone decides whether a minus is written. The picture is
// measured first, then the number is rounded to its decimals, then the elements are walked again
// to write the text.
std::string FormateSection(double x, bool signe, std::string_view section) {
    const auto& formats = poste::Actuels();
    const auto elements = Analyse(section);
    std::size_t point = elements.size();
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (elements[i].sorte == Sorte::Point) { point = i; break; }

    // Integer placeholders, grouping and scaling commas, fraction placeholders.
    std::vector<std::size_t> entiers;
    bool groupe = false;
    int echelle = 0;
    int fracMax = 0, fracMin = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Sorte s = elements[i].sorte;
        if (i < point) {
            if (EstChiffre(s)) entiers.push_back(i);
            if (s == Sorte::Virgule) {
                // A comma with placeholders on both sides groups, as in "#,##0". One with no
                // placeholder between it and the point scales, so "0,," divides by a million. A
                // comma before the first placeholder has no effect.
                bool chiffreApres = false;
                for (std::size_t k = i + 1; k < point; ++k) chiffreApres |= EstChiffre(elements[k].sorte);
                if (chiffreApres && !entiers.empty()) groupe = true;
                else if (!entiers.empty()) ++echelle;
            }
        } else if (i > point && EstChiffre(s)) {
            ++fracMax;
            // The last "0" sets the minimum, and "#" before it must then show too: "0.0##" shows 1
            // to 3 decimals, "0.#0" shows 2.
            if (s == Sorte::Zero) fracMin = fracMax;
        }
        // Scaling by percent and by thousands must come before Arrondit, so that rounding applies
        // to the number as shown.
        if (s == Sorte::Pourcent) x *= 100;
    }
    for (int k = 0; k < echelle; ++k) x /= 1000;
    if (entiers.empty() && point == elements.size()) {
        // No digit placeholder: the picture is only literal text.
        std::string r;
        for (const auto& e : elements) r += e.sorte == Sorte::Litteral ? e.texte : e.sorte == Sorte::Pourcent ? "%" : "";
        return r;
    }
    int entMin = 0;
    // The leftmost "0" forces every place to its right: "#0##" has a minimum of 3 digits, "#,##0"
    // of 1.
    for (std::size_t k = 0; k < entiers.size(); ++k)
        if (elements[entiers[k]].sorte == Sorte::Zero) { entMin = static_cast<int>(entiers.size() - k); break; }

    Decimal d = Arrondit(x, fracMax);
    std::string frac = d.fraction;
    while (static_cast<int>(frac.size()) > fracMin && frac.back() == '0') frac.pop_back();
    // A zero integer part starts out empty, so "#.00" shows 0.5 without a leading zero; only a "0"
    // placeholder brings it back.
    std::string ent = d.entier == "0" ? std::string() : d.entier;
    if (static_cast<int>(ent.size()) < entMin) ent.insert(0, static_cast<std::size_t>(entMin) - ent.size(), '0');
    // Tested after rounding, so that -0.001 with "0.00" does not come out with a minus sign.
    const bool nul = ent.find_first_not_of('0') == std::string::npos && frac.find_first_not_of('0') == std::string::npos;

    bool intercale = false;  // literal text between integer placeholders: digits go by position
    for (std::size_t k = 0; !entiers.empty() && k + 1 < entiers.size(); ++k)
        for (std::size_t i = entiers[k] + 1; i < entiers[k + 1]; ++i) intercale |= elements[i].sorte == Sorte::Litteral;

    // Digits for each integer placeholder, filled from the right; the leftmost takes the surplus.
    std::vector<std::string> parPlace(entiers.size());
    // With "0-00", 12345 gives "123-45": the two right places take one digit each and the first
    // takes the rest. Grouping is not applied in this layout.
    if (intercale) {
        std::size_t reste = ent.size();
        for (std::size_t k = entiers.size(); k-- > 0;) {
            if (k == 0) {
                parPlace[k] = ent.substr(0, reste);
            } else if (reste > 0) {
                parPlace[k] = ent.substr(reste - 1, 1);
                --reste;
            }
        }
    } else if (!entiers.empty()) {
        // With no literal in between, the first placeholder carries the whole number and the
        // others stay empty.
        parPlace[0] = groupe ? Groupe(ent, formats.separateurMilliers) : ent;
    }

    std::string r = (signe && !nul) ? "-" : "";
    int fracPos = 0;
    std::size_t place = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const auto& e = elements[i];
        switch (e.sorte) {
            case Sorte::Litteral: r += e.texte; break;
            case Sorte::Pourcent: r += '%'; break;
            case Sorte::Virgule: break;
            case Sorte::Point:
                // Written even when no decimal follows: 5 with "0.##" ends in the separator, which
                // Valeur::Texte strips for Currency. Later points of the picture write nothing.
                if (i == point) r += formats.separateurDecimal;
                break;
            case Sorte::Zero:
            case Sorte::Diese:
                if (i < point) {
                    r += parPlace[place++];
                } else {
                    if (fracPos < static_cast<int>(frac.size())) r += frac[static_cast<std::size_t>(fracPos)];
                    ++fracPos;
                }
                break;
        }
        // A picture that starts at the point, such as ".00", has no place for integer digits; they
        // are slipped in just before the separator so that 12.5 does not lose its 12.
        if (i == point && entiers.empty() && !ent.empty()) r.insert(r.size() - formats.separateurDecimal.size(), ent);
    }
    return r;
}

}  // namespace

std::string TexteNombre(double x, int chiffres) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x < 0 ? "-1,#INF" : "1,#INF";
    // Also keeps negative zero from showing a sign.
    if (x == 0) return "0";
    char tampon[64];
    // The general form drops trailing zeros and turns to an exponent by itself: 0.00001 gives
    // "1e-05", which the loop below rewrites as "1E-05".
    auto res = std::to_chars(tampon, tampon + sizeof tampon, x, std::chars_format::general, chiffres);
    std::string s(tampon, res.ptr);
    std::string r;
    for (char c : s) {
        if (c == '.') r += poste::Actuels().separateurDecimal;
        else if (c == 'e') r += 'E';
        else r += c;
    }
    return r;
}

// The section is chosen from x before rounding, so -0.001 with "0.00;(0.00)" gives "(0.00)". A
// negative section gets the magnitude and no minus, as it marks the sign itself; when it is
// missing or empty, the first section is used with a minus.
std::string FormateNombre(double x, std::string_view image) {
    if (image.empty()) return TexteNombre(x);
    const auto sections = Sections(image);
    if (x < 0 && sections.size() >= 2 && !sections[1].empty()) return FormateSection(-x, false, sections[1]);
    if (x == 0 && sections.size() >= 3 && !sections[2].empty()) return FormateSection(0, false, sections[2]);
    return FormateSection(std::fabs(x), x < 0, sections[0]);
}

}  // namespace convtol::texte
