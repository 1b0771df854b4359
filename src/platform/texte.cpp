// Text functions of the platform on UTF-8 texts; see texte.h.
#include "platform/texte.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/poste.h"

namespace convtol::texte {

// ---- Code points -----------------------------------------------------------------------------

char32_t Lit(std::string_view s, std::size_t& i) {
    // Read through unsigned char: where plain char is signed, a byte from 0x80 up would turn
    // negative and fail the range tests below.
    const auto octet = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = octet(i);
    int suite = 0;
    char32_t cp = 0;
    // The smallest code point that needs the chosen length. A smaller result is an overlong form:
    // C0 80 decodes to 0, below 0x80, and is rejected at the end.
    char32_t minimum = 0;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        // "é" is C3 A9: the lead byte leaves cp = 3, then the loop makes (3 << 6) | 0x29 = 0xE9.
        suite = 1, cp = c & 0x1F, minimum = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        suite = 2, cp = c & 0x0F, minimum = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        suite = 3, cp = c & 0x07, minimum = 0x10000;
    } else {
        // A continuation byte with no lead (0x80..0xBF) or a byte from 0xF8 up.
        ++i;
        return 0xFFFD;
    }
    // i + suite is the index of the last byte needed. A cut sequence gives up its lead byte only,
    // so the bytes after it are decoded on their own at the next call.
    if (i + static_cast<std::size_t>(suite) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= suite; ++k) {
        const unsigned char d = octet(i + k);
        if ((d & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (d & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    // i moves past the whole sequence only here, once every check has passed; the failures above
    // rely on it still pointing at the lead byte.
    i += suite + 1;
    return cp;
}

void Ecrit(std::string& dest, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        dest += static_cast<char>(c);
    } else if (c < 0x800) {
        dest += static_cast<char>(0xC0 | (c >> 6));
        dest += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        dest += static_cast<char>(0xE0 | (c >> 12));
        dest += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        dest += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        dest += static_cast<char>(0xF0 | (c >> 18));
        dest += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        dest += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        dest += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Walks from the start of the text, so the cost grows with n. The slices and InStr turn character
// positions into byte offsets through it, which keeps them from cutting inside a character.
std::size_t Decalage(std::string_view s, std::size_t n) {
    std::size_t i = 0;
    while (n > 0 && i < s.size()) {
        Lit(s, i);
        --n;
    }
    return i;
}


char32_t Majuscule(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 0x20;
    // Holds the capitals from 0xC0 on, already in upper case, and "ß" (0xDF), which has no single
    // capital in this range.
    if (c < 0xE0) return c;
    // 0xF7 is the division sign, sitting among the small letters. "é" 0xE9 becomes 0xC9.
    if (c <= 0xFE) return c == 0xF7 ? c : c - 0x20;
    // The capital of "ÿ" lies outside Latin-1, so the 0x20 step does not apply.
    if (c == 0xFF) return 0x178;
    // In these ranges the capital is even and its small letter the next odd number: "œ" 0x153
    // gives 0x152. The gaps (0x130, 0x131, 0x138, 0x149) have no partner beside them and pass
    // unchanged.
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return (c & 1) ? c - 1 : c;
    // Here the parity is reversed: "ž" 0x17E gives 0x17D.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
    return c;
}

char32_t Minuscule(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 0x20;
    if (c < 0xC0) return c;
    // 0xD7 is the multiplication sign, not a letter. These ranges must stay the mirror of those in
    // Majuscule.
    if (c <= 0xDE) return c == 0xD7 ? c : c + 0x20;
    if (c == 0x178) return 0xFF;
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return (c & 1) ? c : c + 1;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
    return c;
}

// ---- Characters, slices, blanks, case ----------------------------------------------------------

std::size_t Len(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) Lit(s, i);
    return n;
}

std::string Left(std::string_view s, std::size_t n) { return std::string(s.substr(0, Decalage(s, n))); }

std::string Right(std::string_view s, std::size_t n) {
    const std::size_t longueur = Len(s);
    // Also keeps longueur - n from wrapping round, both being unsigned.
    if (n >= longueur) return std::string(s);
    return std::string(s.substr(Decalage(s, longueur - n)));
}

std::string Mid(std::string_view s, std::size_t debut, std::size_t n) {
    // Position 0 counts as 1; otherwise debut - 1 would wrap to a huge count and skip the whole
    // text.
    if (debut == 0) debut = 1;
    const std::size_t a = Decalage(s, debut - 1);
    if (a >= s.size()) return {};
    const std::string_view reste = s.substr(a);
    if (n == std::string_view::npos) return std::string(reste);
    return std::string(reste.substr(0, Decalage(reste, n)));
}

std::string LTrim(std::string_view s) {
    const auto p = s.find_first_not_of(' ');
    return p == std::string_view::npos ? std::string() : std::string(s.substr(p));
}

std::string RTrim(std::string_view s) {
    const auto p = s.find_last_not_of(' ');
    return p == std::string_view::npos ? std::string() : std::string(s.substr(0, p + 1));
}

std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

namespace {
// Applies f to each code point. Both case mappings keep a character's UTF-8 length, so the
// reserved size is enough.
template <typename F>
std::string Transforme(std::string_view s, F f) {
    std::string r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t avant = i;
        const char32_t c = Lit(s, i);
        if (c == 0xFFFD)  // keep malformed bytes as they are
            r.append(s.substr(avant, i - avant));
        else
            Ecrit(r, f(c));
    }
    return r;
}
}  // namespace

std::string UCase(std::string_view s) { return Transforme(s, Majuscule); }
std::string LCase(std::string_view s) { return Transforme(s, Minuscule); }

std::size_t InStr(std::string_view s, std::string_view quoi, std::size_t debut) {
    if (debut == 0) debut = 1;
    const std::size_t a = Decalage(s, debut - 1);
    // An empty quoi is still found at the end: InStr("abc", "", 10) gives 4, since Decalage stops
    // at the end of the text.
    if (a > s.size() || (a == s.size() && !quoi.empty())) return 0;
    const auto p = s.find(quoi, a);
    if (p == std::string_view::npos) return 0;
    // From byte offset to character position: "t" in "été" is at byte 2, after one character,
    // hence 2.
    return Len(s.substr(0, p)) + 1;
}

std::string Remplace(std::string_view s, std::string_view quoi, std::string_view par) {
    // An empty quoi would match without ever advancing i, and the loop would not end.
    if (quoi.empty()) return std::string(s);
    std::string r;
    std::size_t i = 0;
    for (auto p = s.find(quoi); p != std::string_view::npos; p = s.find(quoi, i)) {
        r.append(s.substr(i, p - i)).append(par);
        i = p + quoi.size();
    }
    r.append(s.substr(i));
    return r;
}

// Two indexes, because equal letters may differ in byte length when malformed bytes are involved.
// All malformed bytes decode to U+FFFD and so compare equal to one another.
bool EgalSansCasse(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size())
        if (Majuscule(Lit(a, i)) != Majuscule(Lit(b, j))) return false;
    return i == a.size() && j == b.size();
}

// ---- Val -------------------------------------------------------------------------------------

double Val(std::string_view s) {
    // The platform's Val skips blanks, tabs and line feeds anywhere inside the number.
    std::string propre;
    // Blanks go first, so "1 234" reads as 1234.
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') propre += c;
    std::size_t i = 0;
    const auto n = propre.size();
    if (n >= 2 && propre[0] == '&' && (propre[1] == 'H' || propre[1] == 'h' || propre[1] == 'O' || propre[1] == 'o')) {
        const int base = (propre[1] == 'H' || propre[1] == 'h') ? 16 : 8;
        std::int64_t v = 0;
        const char* debut = propre.data() + 2;
        auto [fin, ec] = std::from_chars(debut, propre.data() + n, v, base);
        // A prefix with no digit after it, or a value beyond 64 bits, gives 0. "&HFF" gives 255.
        if (ec != std::errc() || fin == debut) return 0;
        return static_cast<double>(v);
    }
    std::string nombre;
    if (i < n && (propre[i] == '+' || propre[i] == '-')) nombre += propre[i++];
    bool chiffre = false;
    while (i < n && std::isdigit(static_cast<unsigned char>(propre[i]))) nombre += propre[i++], chiffre = true;
    if (i < n && propre[i] == '.') {
        nombre += propre[i++];
        while (i < n && std::isdigit(static_cast<unsigned char>(propre[i]))) nombre += propre[i++], chiffre = true;
    }
    // A lone sign or point is no number; ".5" and "5." are.
    if (!chiffre) return 0;
    if (i < n && (propre[i] == 'E' || propre[i] == 'e' || propre[i] == 'D' || propre[i] == 'd')) {
        std::size_t k = i + 1;
        // The exponent is gathered apart and added only if it has a digit, so "12e+" stays 12. "D"
        // becomes "e", the letter from_chars knows: "1.5D3" gives 1500.
        std::string exposant = "e";
        if (k < n && (propre[k] == '+' || propre[k] == '-')) exposant += propre[k++];
        bool chiffreExp = false;
        while (k < n && std::isdigit(static_cast<unsigned char>(propre[k]))) exposant += propre[k++], chiffreExp = true;
        if (chiffreExp) nombre += exposant;
    }
    double v = 0;
    const char* debut = nombre.data();
    // from_chars accepts a leading "-" but not a "+".
    if (*debut == '+') ++debut;
    auto [fin, ec] = std::from_chars(debut, nombre.data() + nombre.size(), v);
    if (ec == std::errc::result_out_of_range) return 0;
    (void)fin;
    return v;
}

// ---- Windows-1252 ----------------------------------------------------------------------------

namespace {
// Code points of bytes 0x80..0x9F; the five bytes the code page leaves undefined keep their number.
constexpr std::array<char32_t, 32> Ansi80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t DepuisOctet(unsigned char o) { return (o >= 0x80 && o <= 0x9F) ? Ansi80[o - 0x80] : o; }

int VersOctet(char32_t c) {
    // Code points 0x80..0x9F are left to the table: 0x81 is found there and keeps its number, 0x80
    // is not and gives -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (std::size_t k = 0; k < Ansi80.size(); ++k)
        if (Ansi80[k] == c) return static_cast<int>(0x80 + k);
    return -1;
}
}  // namespace

std::string DepuisAnsi(std::string_view octets) {
    std::string r;
    r.reserve(octets.size());
    for (char o : octets) Ecrit(r, DepuisOctet(static_cast<unsigned char>(o)));
    return r;
}

std::string VersAnsi(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        // A malformed byte arrives as U+FFFD, which the code page lacks, so each one yields a "?".
        const int o = VersOctet(Lit(s, i));
        r += o < 0 ? '?' : static_cast<char>(o);
    }
    return r;
}

// Writes no terminating zero and leaves the rest of dest untouched: the caller must use the
// returned count.
std::size_t VersAnsi(std::string_view s, std::size_t n, char* dest) {
    std::size_t k = 0;
    for (std::size_t i = 0; i < s.size() && k < n;) {
        const auto c = static_cast<unsigned char>(s[i]);
        // Most characters of an image are ASCII or Latin-1 letters of two bytes: decoded here.
        if (c < 0x80) {
            dest[k++] = static_cast<char>(c);
            ++i;
            continue;
        }
        // Leads C2 and C3 cover exactly U+0080 to U+00FF. Without a proper second byte the case
        // falls through to Lit, so both overloads give the same bytes.
        if ((c == 0xC2 || c == 0xC3) && i + 1 < s.size() && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80) {
            const char32_t cp = (static_cast<char32_t>(c & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
            const int o = cp >= 0xA0 ? static_cast<int>(cp) : VersOctet(cp);
            dest[k++] = o < 0 ? '?' : static_cast<char>(o);
            i += 2;
            continue;
        }
        const int o = VersOctet(Lit(s, i));
        dest[k++] = o < 0 ? '?' : static_cast<char>(o);
    }
    return k;
}

std::string Chr(int code) {
    std::string r;
    // A code outside 0..255 gives an empty text. Code 128 gives "€", three bytes in UTF-8.
    if (code >= 0 && code <= 255) Ecrit(r, DepuisOctet(static_cast<unsigned char>(code)));
    return r;
}

bool Utf8Valide(std::string_view s) {
    // A malformed sequence decodes to U+FFFD: valid only when the bytes were U+FFFD itself.
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t debut = i;
        if (Lit(s, i) == 0xFFFD && s.substr(debut, i - debut) != "\xEF\xBF\xBD") return false;
    }
    return true;
}

}  // namespace convtol::texte
