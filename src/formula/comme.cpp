// COMME pattern matching; see comme.h.
#include "formula/comme.h"

#include <utility>
#include <vector>

#include "formula/valeur_metre.h"
#include "platform/texte.h"

namespace convtol::formule {

namespace {

// Matches a text against a pattern in two stages. Both strings are first decoded into code points,
// and the pattern is compiled into a list of Elements; the walk in Comme then compares that list
// with the text, asking Accepte about single characters and handling "*" itself. A malformed
// pattern therefore throws before any comparison, whatever the text.
struct Element {
    enum Sorte { Caractere, Quelconque, Chiffre, Liste, Etoile } sorte = Caractere;
    char32_t c = 0;
    bool exclue = false;                                // "[!…]"
    std::vector<std::pair<char32_t, char32_t>> plages;  // Liste
};

Element De(Element::Sorte s) {
    Element e;
    e.sorte = s;
    return e;
}

std::vector<char32_t> Points(std::string_view s) {
    std::vector<char32_t> r;
    r.reserve(s.size());
    // Lit moves i past the character it decodes, which is why the loop has no increment.
    for (std::size_t i = 0; i < s.size();) r.push_back(texte::Lit(s, i));
    return r;
}

std::vector<Element> Analyse(const std::vector<char32_t>& m) {
    std::vector<Element> r;
    for (std::size_t i = 0; i < m.size(); ++i) {
        const char32_t c = m[i];
        if (c == '?') r.push_back(De(Element::Quelconque));
        else if (c == '#') r.push_back(De(Element::Chiffre));
        else if (c == '*') {
            // A run of stars becomes one element: "a**b" compiles like "a*b".
            if (r.empty() || r.back().sorte != Element::Etoile) r.push_back(De(Element::Etoile));
        } else if (c == '[') {
            // The first "]" closes the list, so "]" cannot be a member of it.
            std::size_t j = i + 1;
            while (j < m.size() && m[j] != ']') ++j;
            if (j >= m.size()) throw ErreurLigne(ErrArgument);
            if (j == i + 1) {  // "[]" matches nothing
                i = j;
                continue;
            }
            Element e = De(Element::Liste);
            std::size_t k = i + 1;
            // "[!]" leaves no ranges to exclude, so it accepts any one character.
            if (m[k] == '!') e.exclue = true, ++k;
            for (; k < j; ++k) {
                // A hyphen makes a range just when a character follows it inside the list: "[a-]"
                // holds "a" and "-".
                if (k + 2 < j && m[k + 1] == '-') {
                    e.plages.emplace_back(m[k], m[k + 2]);
                    k += 2;
                } else {
                    e.plages.emplace_back(m[k], m[k]);
                }
            }
            r.push_back(std::move(e));
            i = j;
        } else {
            Element e = De(Element::Caractere);
            e.c = c;
            r.push_back(std::move(e));
        }
    }
    return r;
}

bool Accepte(const Element& e, char32_t c) {
    switch (e.sorte) {
        case Element::Caractere: return e.c == c;
        case Element::Quelconque: return true;
        case Element::Chiffre: return c >= '0' && c <= '9';
        case Element::Liste: {
            bool dedans = false;
            for (const auto& [a, b] : e.plages) dedans |= (c >= a && c <= b);
            return dedans != e.exclue;
        }
        case Element::Etoile: break;
    }
    return false;
}

}  // namespace

bool Comme(std::string_view texte, std::string_view motif) {
    const auto t = Points(texte);
    const auto m = Analyse(Points(motif));
    // Every element but "*" takes exactly one character, so the classic walk that backs up to the
    // last "*" is exact.
    std::size_t i = 0, k = 0;
    // m.size() stands for "no star met yet", as no element has that index.
    std::size_t etoile = m.size(), reprise = 0;
    while (i < t.size()) {
        if (k < m.size() && m[k].sorte == Element::Etoile) {
            etoile = k++;
            reprise = i;
        } else if (k < m.size() && Accepte(m[k], t[i])) {
            ++i, ++k;
        } else if (etoile != m.size()) {
            // The last star takes one more character and the rest is tried again. With "aab" and
            // "*ab", "b" fails on the second "a", so matching restarts from there and succeeds.
            k = etoile + 1;
            i = ++reprise;
        } else {
            return false;
        }
    }
    while (k < m.size() && m[k].sorte == Element::Etoile) ++k;
    // Elements left over mean the text ran out too early.
    return k == m.size();
}

}  // namespace convtol::formule
