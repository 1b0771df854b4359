// Code page 850; see cp850.h.
#include "convert_dos/cp850.h"

#include <cstdint>
#include <unordered_map>

namespace convtol::dos {
namespace {

// The Unicode character of each byte from 0x80 to 0xFF.
constexpr char32_t kHaut[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C,
    0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Built from kHaut at the first call and kept, so the two directions cannot disagree: 0x82 stands
// for U+00E9, so U+00E9 leads back to 0x82.
const std::unordered_map<char32_t, char>& Inverse() {
    static const auto table = [] {
        std::unordered_map<char32_t, char> t;
        for (int i = 0; i < 128; ++i) t[kHaut[i]] = static_cast<char>(0x80 + i);
        return t;
    }();
    return table;
}

// Writes one to three bytes, enough for kHaut, whose highest value is U+25A0. U+00E9 gives C3 A9;
// U+2502 gives E2 94 82.
void AjouteUtf8(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The next character of a UTF-8 text from position i (moved past it); a malformed sequence
// gives U+FFFD and moves one byte.
char32_t LitUtf8(std::string_view s, std::size_t& i) {
    const auto o = static_cast<unsigned char>(s[i]);
    // Number of continuation bytes announced by the first byte: C3 announces 1, E2 announces 2; a
    // byte that cannot start a character gives -1.
    int suite = o < 0x80 ? 0 : (o >> 5) == 0x6 ? 1 : (o >> 4) == 0xE ? 2 : (o >> 3) == 0x1E ? 3 : -1;
    // Also catches a sequence cut off by the end of the text, before the loop reads past it: a
    // lone C3 at the end gives U+FFFD.
    if (suite < 0 || i + static_cast<std::size_t>(suite) >= s.size() + (suite == 0 ? 1 : 0)) {
        ++i;
        return suite == 0 ? o : 0xFFFD;
    }
    // The shift drops the length bits of the first byte: for C3 A9 the mask is 0x1F, leaving 3,
    // and (3 << 6) | 0x29 is U+00E9.
    char32_t c = suite == 0 ? o : o & (0x3F >> suite);
    for (int k = 1; k <= suite; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            // Moves past the first byte only, so the unexpected byte is read again as a start: C3
            // 41 gives U+FFFD, then "A".
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    i += static_cast<std::size_t>(suite) + 1;
    return c;
}

}  // namespace

std::string DepuisCp850(std::string_view octets) {
    std::string s;
    s.reserve(octets.size());
    for (char o : octets) {
        const auto b = static_cast<unsigned char>(o);
        AjouteUtf8(s, b < 0x80 ? b : kHaut[b - 0x80]);
    }
    return s;
}

std::string VersCp850(std::string_view utf8) {
    std::string s;
    s.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = LitUtf8(utf8, i);
        if (c < 0x80) {
            s += static_cast<char>(c);
            continue;
        }
        auto it = Inverse().find(c);
        // Characters absent from the table become "?", among them the U+FFFD of a malformed
        // sequence.
        s += it == Inverse().end() ? '?' : it->second;
    }
    return s;
}

}  // namespace convtol::dos
