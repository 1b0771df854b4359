// NouveauCode, DebutSemaine, RemplaceTexte; see outils.h.
#include "copy_kso/outils.h"

#include <exception>
#include <vector>

#include "data/acces.h"
#include "platform/dates.h"
#include "platform/texte.h"

namespace convtol::copiekso {
namespace {

bool EstChiffre(char c) { return c >= '0' && c <= '9'; }

// The code with its numeric end plus one, its leading zeros kept ("0099" -> "0100", "99" ->
// "100"); nullopt when it does not end with a digit.
std::optional<std::string> Incremente(std::string code) {
    if (code.empty() || !EstChiffre(code.back())) return std::nullopt;
    std::size_t i = code.size();
    while (i > 0 && EstChiffre(code[i - 1])) --i;
    // The carry runs from the last digit leftwards: each 9 becomes 0 until a smaller digit can be
    // raised, so "A199" becomes "A190", then "A100", then "A200".
    std::size_t k = code.size();
    while (k > i) {
        --k;
        if (code[k] != '9') {
            ++code[k];
            return code;
        }
        code[k] = '0';
    }
    // Every digit was a 9: the number gains a digit.
    code.insert(i, 1, '1');
    return code;
}

// The range relies on the engine's type numbering, which places Boolean, the integers, Currency,
// Single and Double together, below dates and text.
bool EstNumerique(int type) { return type >= jet::dbBoolean && type <= jet::dbDouble; }

}  // namespace

Valeur NouveauCode(const jet::Recordset& table, std::string_view champ, int longueur,
                   const std::optional<std::string>& dernier) {
    try {
        const bool numerique = EstNumerique(table.FieldDef(table.FieldPosition(champ)).Type);
        auto copie = table.Clone();
        // The Seek below passes a single value, so the index current on the caller's recordset
        // must begin with the field `champ`.
        if (!table.Index().empty()) copie->SetIndex(table.Index());
        auto valeur = [&](const std::string& code) {
            return numerique ? Valeur(texte::Val(code)) : Valeur(code);
        };
        const bool aucunDernier = !dernier || dernier->empty();
        if (data::TableVide(*copie) || (!aucunDernier && *dernier == "00000000")) {
            if (numerique) return Valeur(1);
            return Valeur(std::string(longueur > 1 ? longueur - 1 : 0, '0') + "1");
        }
        // The loop increments before it looks, so with no last code the first one tried is
        // "00000002". The code stays text even for a numeric field, and its leading zeros count
        // towards `longueur`.
        std::string code = aucunDernier ? std::string("00000001") : *dernier;
        for (;;) {
            auto suivant = Incremente(code);
            // A negative `longueur` is taken as 0, since the cast to an unsigned type would turn
            // it into a huge limit. This test also ends the loop: "99" with a length of 2 gives
            // "100", too long, hence the empty text.
            if (!suivant || texte::Len(*suivant) > static_cast<std::size_t>(longueur < 0 ? 0 : longueur))
                return Valeur(std::string());
            code = *suivant;
            copie->Seek("=", {valeur(code)});
            if (copie->NoMatch()) return valeur(code);
        }
    } catch (const std::exception&) {
        return Valeur(std::string());
    }
}

double DebutSemaine(double date, bool finSemaine) {
    // Weekday counted from Monday = 1 (the platform counts from Sunday = 1).
    const int depuisLundi = (dates::JourSemaine(date) + 5) % 7 + 1;
    // Wednesday is day 3: two days back to Monday, or four forward to Sunday. Sunday is day 7, so
    // it closes its week and finSemaine returns the same date.
    return date - (depuisLundi - 1) + (finSemaine ? 6 : 0);
}

void RemplaceTexte(std::string& s, std::string_view quoi, std::string_view par) {
    if (quoi.empty()) return;
    std::vector<char32_t> cherche;
    // Lit advances the index past a whole character, so comparison is by character, not by byte.
    for (std::size_t i = 0; i < quoi.size();) cherche.push_back(texte::Majuscule(texte::Lit(quoi, i)));
    std::string resultat;
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t j = i;
        std::size_t k = 0;
        while (k < cherche.size() && j < s.size() && texte::Majuscule(texte::Lit(s, j)) == cherche[k]) ++k;
        if (k == cherche.size()) {
            resultat += par;
            i = j;
            continue;
        }
        // A partial match may have moved j ahead, so the scan returns to i and copies one
        // character as written. Searching "aab" in "aaab" fails at the first letter and succeeds
        // at the second.
        j = i;
        texte::Lit(s, j);
        resultat.append(s, i, j - i);
        i = j;
    }
    s = std::move(resultat);
}

}  // namespace convtol::copiekso
