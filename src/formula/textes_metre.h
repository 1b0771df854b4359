// Text routines of the formula language: the cleaning of a métré section, whole-word search, the
// replacement that the value helpers share, upper-casing that keeps byte positions, and the
// rewriting of lines for editions before version 14000. Texts are UTF-8; positions are 1-based
// byte positions (the words searched and the characters that matter are ASCII, so a position
// never falls inside a character).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace convtol::formule {

// The upper-case form of a text with the platform's case mapping, of the same byte length (so
// positions found in it hold in the original); malformed bytes are kept.
std::string Majuscules(std::string_view s);

// The cleaned text of a section: every CR LF becomes CR; a line whose last character is ":" (a
// heading) is emptied; each "'" with an even number of double quotes before it in the text starts a
// comment, removed with the rest of its line; then, while the text ends with CR, that CR is removed
// and the whole text trimmed of spaces. Lines stay separated by CR.
std::string NettoieTexte(std::string_view texte);

// The 1-based position of the first counting occurrence of mot in texte after position debut
// (that is, at debut + 1 or later), 0 when there is none. Compared upper-cased. When mot begins
// with a character of the identifier alphabet, an occurrence counts only when the characters before
// and after it are not of that alphabet; with horsParentheses, only when the text before it holds as
// many "(" as ")". An empty word is never found.
std::size_t ChercheMot(std::string_view texte, std::string_view mot, std::size_t debut = 0,
                       bool horsParentheses = false);
// Every counting occurrence of mot in texte by the rules of ChercheMot, in order (1-based
// positions): what a statement searches again and again, found in one pass.
std::vector<std::size_t> OccurrencesMot(std::string_view texte, std::string_view mot, bool horsParentheses);

// Replaces every occurrence of cherche in texte by remplace. After a replacement the search goes on
// from the position where the replacement begins, so text formed across the end of a replacement is
// found again (with cherche "\n\r" and remplace "\r\n", "\n\r\r" becomes "\r\r\n"). A replacement
// that contains the search text would never end that way: the search then goes on after it.
// Runs in time linear in the text for a fixed search and replacement.
void RemplaceTout(std::string& texte, std::string_view cherche, std::string_view remplace);

// The rewriting of a section's text for destinations before version 14000, line by line (lines
// separated by CR LF; the rewriting stops where the rest of the text is empty or only spaces): a
// line whose first non-space character is "+" loses its leading spaces and that "+"; a line whose
// first non-space character is "×" or "/" gets PrefixeOperandeManquante in front, which makes it a
// comment; other lines are kept. The lines are joined again with CR LF.
inline constexpr std::string_view PrefixeOperandeManquante = "'ERREUR Op\xC3\xA9rande manquante : ";
std::string RecritAvant14000(std::string_view section);

}  // namespace convtol::formule
