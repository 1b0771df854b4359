// The JSON reader; see lecture_json.h.
#include "cli/lecture_json.h"

#include <cstdlib>

#include "platform/texte.h"

namespace convtol::cli {
namespace {

// Parses a JSON text into a ValeurJson tree by recursive descent and offers the lookups made on
// that tree. LitJson runs Analyse::Tout, which reads one value and then requires the end of the
// text. Valeur chooses the kind from the first character and calls itself for members and
// elements. The readers share the cursor i_, which only moves forward, and return false at the
// first error; the half-filled tree is then dropped by LitJson. The text is viewed, not copied, so
// it must outlive the parser.
class Analyse {
public:
    explicit Analyse(std::string_view t) : t_(t) {}

    bool Tout(ValeurJson& v) {
        if (!Valeur(v, 0)) return false;
        Blancs();
        return i_ == t_.size();
    }

private:
    // Limits the recursion of Valeur, whose depth the input decides. The outermost value has depth
    // 0, so a value at depth 200 is still read and one at depth 201 makes the whole text fail.
    static constexpr int ProfondeurMax = 200;

    void Blancs() {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r')) ++i_;
    }
    // Moves the cursor only on a full match. Near the end substr returns fewer characters and the
    // comparison fails; i_ must not pass the size, or substr would throw.
    bool Mot(std::string_view m) {
        if (t_.substr(i_, m.size()) != m) return false;
        i_ += m.size();
        return true;
    }
    // Reads the four digits from the highest down, shifting by 4 bits each time: "00e9" gives 0,
    // 0, 0xe, then 0xe9. After a bad digit the cursor has already moved, which is of no
    // consequence because the caller gives up.
    bool Hex4(unsigned& u) {
        if (i_ + 4 > t_.size()) return false;
        u = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = t_[i_++];
            u <<= 4;
            if (c >= '0' && c <= '9') u |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') u |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') u |= static_cast<unsigned>(c - 'A' + 10);
            else return false;
        }
        return true;
    }
    bool Chaine(std::string& s) {
        if (i_ >= t_.size() || t_[i_] != '"') return false;
        ++i_;
        s.clear();
        while (i_ < t_.size()) {
            const char c = t_[i_++];
            if (c == '"') return true;
            // JSON wants control characters escaped, so a raw line break inside a string is
            // refused. Without the cast, bytes of 0x80 and above would be negative where char is
            // signed and UTF-8 text would be refused too.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                s += c;
                continue;
            }
            if (i_ >= t_.size()) return false;
            const char e = t_[i_++];
            switch (e) {
                case '"': s += '"'; break;
                case '\\': s += '\\'; break;
                case '/': s += '/'; break;
                case 'b': s += '\b'; break;
                case 'f': s += '\f'; break;
                case 'n': s += '\n'; break;
                case 'r': s += '\r'; break;
                case 't': s += '\t'; break;
                case 'u': {
                    unsigned u = 0;
                    if (!Hex4(u)) return false;
                    // A character beyond U+FFFF is written as two escapes, and the high half must
                    // be followed by a low one. For D83D then DE00: 0x10000 + (0x3D << 10) + 0x200
                    // = 0x1F600.
                    if (u >= 0xD800 && u < 0xDC00) {
                        unsigned bas = 0;
                        if (!Mot("\\u") || !Hex4(bas) || bas < 0xDC00 || bas >= 0xE000) return false;
                        u = 0x10000 + ((u - 0xD800) << 10) + (bas - 0xDC00);
                    }
                    texte::Ecrit(s, static_cast<char32_t>(u));
                    break;
                }
                default: return false;
            }
        }
        return false;
    }
    // Checks the form itself and hands strtod only the accepted slice, so spellings that strtod
    // alone would take, such as "inf" or hexadecimal, do not get through. The copy supplies the
    // final null that a string_view lacks.
    bool Nombre(double& n) {
        const std::size_t debut = i_;
        if (i_ < t_.size() && t_[i_] == '-') ++i_;
        auto Chiffres = [&] {
            const std::size_t d = i_;
            while (i_ < t_.size() && t_[i_] >= '0' && t_[i_] <= '9') ++i_;
            return i_ > d;
        };
        if (!Chiffres()) return false;
        if (i_ < t_.size() && t_[i_] == '.') {
            ++i_;
            if (!Chiffres()) return false;
        }
        if (i_ < t_.size() && (t_[i_] == 'e' || t_[i_] == 'E')) {
            ++i_;
            if (i_ < t_.size() && (t_[i_] == '+' || t_[i_] == '-')) ++i_;
            if (!Chiffres()) return false;
        }
        const std::string texte(t_.substr(debut, i_ - debut));
        n = std::strtod(texte.c_str(), nullptr);
        return true;
    }
    bool Valeur(ValeurJson& v, int profondeur) {
        if (profondeur > ProfondeurMax) return false;
        Blancs();
        if (i_ >= t_.size()) return false;
        const char c = t_[i_];
        if (c == '{') {
            ++i_;
            v.genre = ValeurJson::Genre::Objet;
            Blancs();
            if (i_ < t_.size() && t_[i_] == '}') return ++i_, true;
            // After a comma the loop demands another member, so a trailing comma is refused. The
            // array loop below follows the same rule.
            for (;;) {
                Blancs();
                ValeurJson m;
                if (!Chaine(m.nom)) return false;
                Blancs();
                if (i_ >= t_.size() || t_[i_++] != ':') return false;
                if (!Valeur(m, profondeur + 1)) return false;
                // A repeated name is kept as a second member; Membre then finds the first.
                v.membres.push_back(std::move(m));
                Blancs();
                if (i_ >= t_.size()) return false;
                if (t_[i_] == ',') { ++i_; continue; }
                if (t_[i_] == '}') return ++i_, true;
                return false;
            }
        }
        if (c == '[') {
            ++i_;
            v.genre = ValeurJson::Genre::Tableau;
            Blancs();
            if (i_ < t_.size() && t_[i_] == ']') return ++i_, true;
            for (;;) {
                ValeurJson e;
                if (!Valeur(e, profondeur + 1)) return false;
                v.elements.push_back(std::move(e));
                Blancs();
                if (i_ >= t_.size()) return false;
                if (t_[i_] == ',') { ++i_; continue; }
                if (t_[i_] == ']') return ++i_, true;
                return false;
            }
        }
        if (c == '"') {
            v.genre = ValeurJson::Genre::Chaine;
            return Chaine(v.chaine);
        }
        if (Mot("true")) return v.genre = ValeurJson::Genre::Booleen, v.booleen = true, true;
        // Relies on booleen still being false from its initialisation, so v has to be a fresh
        // ValeurJson, as each caller passes.
        if (Mot("false")) return v.genre = ValeurJson::Genre::Booleen, true;
        if (Mot("null")) return v.genre = ValeurJson::Genre::Nul, true;
        // Whatever is left must be a number; any other character makes Nombre fail on its first
        // digit test.
        v.genre = ValeurJson::Genre::Nombre;
        return Nombre(v.nombre);
    }

    std::string_view t_;
    std::size_t i_ = 0;
};

}  // namespace

// The pointer leads into this object and dies with it. A value that is not an object has no
// members and gives nullptr.
const ValeurJson* ValeurJson::Membre(std::string_view cle) const {
    for (const auto& m : membres)
        if (m.nom == cle) return &m;
    return nullptr;
}

std::string ValeurJson::Texte(std::string_view cle, std::string defaut) const {
    const ValeurJson* m = Membre(cle);
    return m && m->genre == Genre::Chaine ? m->chaine : defaut;
}

double ValeurJson::Nombre(std::string_view cle, double defaut) const {
    const ValeurJson* m = Membre(cle);
    return m && m->genre == Genre::Nombre ? m->nombre : defaut;
}

std::optional<ValeurJson> LitJson(std::string_view texte) {
    ValeurJson v;
    Analyse a(texte);
    if (!a.Tout(v)) return std::nullopt;
    return v;
}

}  // namespace convtol::cli
