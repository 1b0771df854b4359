// Text routines of the formula language; see textes_metre.h.
#include "formula/textes_metre.h"

#include "formula/mots_cles.h"
#include "platform/texte.h"

namespace convtol::formule {

std::string Majuscules(std::string_view s) {
    std::string r = texte::UCase(s);
    if (r.size() == s.size()) return r;
    // A mapping that changes byte lengths would shift positions: fall back to ASCII letters.
    r.assign(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

std::string NettoieTexte(std::string_view texte) {
    // 1. CR LF -> CR.
    std::string t;
    t.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        t += texte[i];
        if (texte[i] == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') ++i;
    }
    // 2. Headings: a line whose last character is ":" is emptied (its CR stays).
    {
        std::string r;
        r.reserve(t.size());
        std::size_t debut = 0;
        while (true) {
            const auto cr = t.find('\r', debut);
            const auto fin = cr == std::string::npos ? t.size() : cr;
            if (!(fin > debut && t[fin - 1] == ':')) r.append(t, debut, fin - debut);
            if (cr == std::string::npos) break;
            r += '\r';
            debut = cr + 1;
        }
        t = std::move(r);
    }
    // 3. Comments: quotes are counted in the text as it stands once earlier comments are removed.
    {
        std::string r;
        r.reserve(t.size());
        std::size_t guillemets = 0;
        for (std::size_t i = 0; i < t.size(); ++i) {
            const char c = t[i];
            if (c == '\'' && guillemets % 2 == 0) {
                const auto cr = t.find('\r', i);
                if (cr == std::string::npos) break;
                i = cr - 1;  // the CR itself is kept by the next turn
                continue;
            }
            if (c == '"') ++guillemets;
            r += c;
        }
        t = std::move(r);
    }
    // 4. Trailing line ends, and the spaces around the whole text.
    std::size_t debut = 0, fin = t.size();
    while (fin > debut && t[fin - 1] == '\r') {
        --fin;
        while (debut < fin && t[debut] == ' ') ++debut;
        while (fin > debut && t[fin - 1] == ' ') --fin;
    }
    return t.substr(debut, fin - debut);
}

namespace {
bool DansAlphabet(char c) { return AlphabetIdentifiant.find(c) != std::string_view::npos; }
}  // namespace

namespace {
// Calls trouve(position) for each counting occurrence at 0-based index debut or later, until it
// returns false.
template <typename F>
void Parcourt(std::string_view texte, std::string_view mot, std::size_t debut, bool horsParentheses, F trouve) {
    if (mot.empty() || debut >= texte.size()) return;
    const std::string t = Majuscules(texte);
    const std::string m = Majuscules(mot);
    const bool entier = DansAlphabet(m[0]);
    // Parentheses before the candidate, counted as the scan moves on.
    long long ouvrantes = 0, fermantes = 0;
    std::size_t compte = 0;  // t[0, compte) counted
    for (auto p = t.find(m, debut); p != std::string::npos; p = t.find(m, p + 1)) {
        if (entier) {
            if (p > 0 && DansAlphabet(t[p - 1])) continue;
            if (p + m.size() < t.size() && DansAlphabet(t[p + m.size()])) continue;
        }
        if (horsParentheses) {
            for (; compte < p; ++compte) {
                if (t[compte] == '(') ++ouvrantes;
                else if (t[compte] == ')') ++fermantes;
            }
            if (ouvrantes != fermantes) continue;
        }
        if (!trouve(p + 1)) return;
    }
}
}  // namespace

std::size_t ChercheMot(std::string_view texte, std::string_view mot, std::size_t debut, bool horsParentheses) {
    std::size_t r = 0;
    Parcourt(texte, mot, debut, horsParentheses, [&](std::size_t p) {
        r = p;
        return false;
    });
    return r;
}

std::vector<std::size_t> OccurrencesMot(std::string_view texte, std::string_view mot, bool horsParentheses) {
    std::vector<std::size_t> r;
    Parcourt(texte, mot, 0, horsParentheses, [&](std::size_t p) {
        r.push_back(p);
        return true;
    });
    return r;
}

void RemplaceTout(std::string& texte, std::string_view cherche, std::string_view remplace) {
    if (cherche.empty()) return;
    const bool boucle = remplace.find(cherche) != std::string_view::npos;
    std::string r;
    r.reserve(texte.size());
    // What remains to search is en_attente (a tail of the last replacement) followed by texte[j, …).
    std::string_view en_attente;
    std::size_t j = 0;
    while (true) {
        // An occurrence that begins inside the pending tail of the replacement and ends in the text.
        bool trouve = false;
        for (std::size_t k = 0; !boucle && k < en_attente.size(); ++k) {
            const std::size_t dansTail = en_attente.size() - k;
            if (dansTail >= cherche.size()) continue;  // the replacement does not hold the search text
            const std::size_t dansTexte = cherche.size() - dansTail;
            if (j + dansTexte > texte.size()) continue;
            if (en_attente.substr(k) == cherche.substr(0, dansTail) &&
                std::string_view(texte).substr(j, dansTexte) == cherche.substr(dansTail)) {
                r.append(en_attente.substr(0, k));
                en_attente = remplace;
                j += dansTexte;
                trouve = true;
                break;
            }
        }
        if (trouve) continue;
        r.append(en_attente);
        en_attente = {};
        const auto p = texte.find(cherche, j);
        if (p == std::string::npos) break;
        r.append(texte, j, p - j);
        en_attente = remplace;
        j = p + cherche.size();
        if (boucle) {
            r.append(en_attente);
            en_attente = {};
        }
    }
    r.append(texte, j, std::string::npos);
    texte = std::move(r);
}

std::string RecritAvant14000(std::string_view section) {
    static constexpr std::string_view Multiplie = "\xC3\x97";
    std::string r;
    std::string_view reste = section;
    bool premiere = true;
    while (reste.find_first_not_of(' ') != std::string_view::npos) {
        const auto crlf = reste.find("\r\n");
        std::string_view ligne = reste.substr(0, crlf);
        reste = crlf == std::string_view::npos ? std::string_view() : reste.substr(crlf + 2);
        if (!premiere) r += "\r\n";
        premiere = false;
        const auto p = ligne.find_first_not_of(' ');
        const std::string_view utile = p == std::string_view::npos ? std::string_view() : ligne.substr(p);
        if (utile.starts_with('+'))
            r.append(utile.substr(1));
        else if (utile.starts_with(Multiplie) || utile.starts_with('/'))
            r.append(PrefixeOperandeManquante).append(ligne);
        else
            r.append(ligne);
    }
    return r;
}

}  // namespace convtol::formule
