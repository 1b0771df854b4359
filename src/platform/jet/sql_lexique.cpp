// Tokens of the engine's SQL dialect; see sql.h.
#include <charconv>

#include "platform/dates.h"
#include "platform/jet/erreurs.h"
#include "platform/jet/sql.h"

namespace convtol::jet::sql {

namespace {

// Bytes from 0x80 up count as letters, so an accented name in UTF-8 stays one token without being
// decoded: "é" is C3 A9, and both bytes pass.
bool Lettre(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80; }
bool Chiffre(unsigned char c) { return c >= '0' && c <= '9'; }

// Raises instead of returning, so Decoupe can go on using what it just tested, such as the result
// of find. The message counts bytes from 1, while Lexeme::position counts from 0.
[[noreturn]] void Syntaxe(std::string_view texte, std::size_t position, std::string_view quoi) {
    std::string d(quoi);
    d += " (position " + std::to_string(position + 1) + ")";
    (void)texte;
    Leve(err::SyntaxeSql, d);
}

}  // namespace

// Each pass of the loop skips blanks, notes where the token starts, then lets the first byte
// choose the branch. A branch either moves i past its token or raises, so the loop ends.
std::vector<Lexeme> Decoupe(std::string_view s) {
    std::vector<Lexeme> r;
    std::size_t i = 0;
    while (true) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n')) ++i;
        Lexeme l;
        l.position = i;
        // Fin carries the length of the statement as its position. An empty or blank statement
        // gives this token alone.
        if (i >= s.size()) {
            r.push_back(l);
            return r;
        }
        const auto c = static_cast<unsigned char>(s[i]);
        // Tested before digits: a digit may continue a name but not begin one, so "T1" is a name
        // and "1T" is refused as a number.
        if (Lettre(c)) {
            const std::size_t debut = i;
            while (i < s.size() && (Lettre(static_cast<unsigned char>(s[i])) || Chiffre(static_cast<unsigned char>(s[i])))) ++i;
            l.sorte = Jeton::Nom;
            l.texte = std::string(s.substr(debut, i - debut));
        } else if (c == '[') {
            // The first "]" closes the name, with no way to escape one. Blanks and signs in
            // between are kept as written.
            const auto fin = s.find(']', i + 1);
            if (fin == std::string_view::npos) Syntaxe(s, i, "crochet fermant manquant");
            if (fin == i + 1) Syntaxe(s, i, "nom vide entre crochets");
            l.sorte = Jeton::NomCrochets;
            l.texte = std::string(s.substr(i + 1, fin - i - 1));
            i = fin + 1;
        } else if (c == '\'' || c == '"') {
            // A doubled quote stands for one quote inside the text.
            std::size_t k = i + 1;
            std::string t;
            while (true) {
                if (k >= s.size()) Syntaxe(s, i, "texte sans guillemet fermant");
                if (s[k] == static_cast<char>(c)) {
                    // In 'l''an' the pair adds one quote and the scan goes on, giving l'an. In ''
                    // the second quote has no twin after it, so the text is empty. The other kind
                    // of quote is an ordinary character here.
                    if (k + 1 < s.size() && s[k + 1] == static_cast<char>(c)) {
                        t += s[k];
                        k += 2;
                        continue;
                    }
                    break;
                }
                t += s[k++];
            }
            l.sorte = Jeton::Texte;
            l.texte = std::move(t);
            i = k + 1;
        } else if (c == '#') {
            const auto fin = s.find('#', i + 1);
            if (fin == std::string_view::npos) Syntaxe(s, i, "date sans # fermant");
            const auto d = dates::DepuisTexte(s.substr(i + 1, fin - i - 1));
            if (!d) Syntaxe(s, i, "date incorrecte #" + std::string(s.substr(i + 1, fin - i - 1)) + "#");
            l.sorte = Jeton::Date;
            l.nombre = *d;
            l.texte = std::string(s.substr(i + 1, fin - i - 1));
            // A point starts a number only before a digit: ".5" is a number, while the point in
            // "t.champ" becomes a symbol.
            i = fin + 1;
        } else if (Chiffre(c) || (c == '.' && i + 1 < s.size() && Chiffre(static_cast<unsigned char>(s[i + 1])))) {
            const std::size_t debut = i;
            while (i < s.size() && Chiffre(static_cast<unsigned char>(s[i]))) ++i;
            if (i < s.size() && s[i] == '.') {
                ++i;
                while (i < s.size() && Chiffre(static_cast<unsigned char>(s[i]))) ++i;
            }
            if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
                std::size_t k = i + 1;
                if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
                // The exponent is taken only when a digit follows it. In "2E+3" i moves past the
                // 3; in "2E" it stays on the E, which the letter test below refuses.
                if (k < s.size() && Chiffre(static_cast<unsigned char>(s[k]))) {
                    while (k < s.size() && Chiffre(static_cast<unsigned char>(s[k]))) ++k;
                    i = k;
                }
            }
            if (i < s.size() && Lettre(static_cast<unsigned char>(s[i]))) Syntaxe(s, debut, "nombre mal formé");
            l.sorte = Jeton::Nombre;
            l.texte = std::string(s.substr(debut, i - debut));
            // from_chars reads "." as the decimal point whatever the locale.
            std::from_chars(l.texte.data(), l.texte.data() + l.texte.size(), l.nombre);
        } else if (c == '?') {
            l.sorte = Jeton::Parametre;
            l.texte = "?";
            ++i;
        } else {
            static constexpr std::string_view Doubles[] = {"<>", "<=", ">="};
            static constexpr std::string_view Simples = "=<>(),;.*+-";
            l.sorte = Jeton::Symbole;
            // Two-character operators are tried first, otherwise "<=" would come out as "<" then
            // "=".
            for (auto d : Doubles)
                if (s.substr(i, 2) == d) l.texte = std::string(d);
            if (l.texte.empty()) {
                // A sign is a symbol of its own, never part of the number: "-5" gives "-" then 5.
                if (Simples.find(static_cast<char>(c)) == std::string_view::npos)
                    Syntaxe(s, i, "caractère inattendu '" + std::string(1, static_cast<char>(c)) + "'");
                l.texte = std::string(1, static_cast<char>(c));
            }
            i += l.texte.size();
        }
        r.push_back(std::move(l));
    }
}

}  // namespace convtol::jet::sql
