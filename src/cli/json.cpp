// JSON string literals; see json.h.
#include "cli/json.h"

#include "platform/texte.h"

namespace convtol::cli {

// Decodes the text one character at a time with texte::Lit, which moves i forward, and appends
// each one escaped, replaced or copied between two quotes.
std::string ChaineJson(std::string_view s) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string r = "\"";
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t avant = i;
        const char32_t c = texte::Lit(s, i);
        switch (c) {
            case '"': r += "\\\""; break;
            case '\\': r += "\\\\"; break;
            case '\n': r += "\\n"; break;
            case '\r': r += "\\r"; break;
            case '\t': r += "\\t"; break;
            case '\b': r += "\\b"; break;
            case '\f': r += "\\f"; break;
            default:
                if (c < 0x20) {
                    r += "\\u00";
                    r += Hex[c >> 4];
                    r += Hex[c & 15];
                } else if (c == 0xFFFD) {
                    r += "\xEF\xBF\xBD";  // a malformed byte, or the replacement character itself
                } else {
                    // Copies the source bytes from avant to i, so a multi-byte character needs no
                    // re-encoding.
                    r.append(s.substr(avant, i - avant));
                }
        }
    }
    r += '"';
    return r;
}

}  // namespace convtol::cli
