// The lexicon of the formula language: the keyword list whose positions give the operators'
// priorities, the delimiter characters, the filler words and the identifier alphabet. Data only;
// the interpreter reads it through the small functions below.
#pragma once

#include <string>
#include <string_view>

namespace convtol::formule {

// The default keyword list (123 characters, "×" counting as one). An operator's base priority is
// the 1-based character position of " " + its upper-cased text + " " in the list.
inline constexpr std::string_view MotsClesDefaut =
    " GLOBAL VOIR COMME GAUCHE DROITE MILIEU MAJUS CAR LNG"
    " := OU ET > < >= <= <> = & + - \xC3\x97 / % ^ ARRONDI SIN COS TAN RAC "
    "FORMAT ";
// Added to an operator's priority for each level of parentheses open at it.
inline constexpr int PrioriteParNiveau = 123;

// The base priority of a token in a keyword list: the character position of " " + mot + " ",
// or 0 when it is not in the list (an operand).
int PrioriteMot(std::string_view motsCles, std::string_view mot);

// Delimiters, in their reading order. The ten from "<" on are operator characters.
enum class SorteDelimiteur { Guillemet, Crochet, Blanc, Ouvrante, Fermante, Operateur };
struct Delimiteur {
    std::string_view texte;  // UTF-8 ("×" is two bytes)
    SorteDelimiteur sorte;
};
inline constexpr Delimiteur Delimiteurs[] = {
    {"\"", SorteDelimiteur::Guillemet}, {"[", SorteDelimiteur::Crochet},   {" ", SorteDelimiteur::Blanc},
    {",", SorteDelimiteur::Blanc},      {"(", SorteDelimiteur::Ouvrante},  {")", SorteDelimiteur::Fermante},
    {"<", SorteDelimiteur::Operateur},  {">", SorteDelimiteur::Operateur}, {"=", SorteDelimiteur::Operateur},
    {"+", SorteDelimiteur::Operateur},  {"-", SorteDelimiteur::Operateur}, {"\xC3\x97", SorteDelimiteur::Operateur},
    {"/", SorteDelimiteur::Operateur},  {"&", SorteDelimiteur::Operateur}, {"%", SorteDelimiteur::Operateur},
    {"^", SorteDelimiteur::Operateur},
};
// The delimiter that starts s at i, or nullptr when s[i] belongs to a token.
const Delimiteur* DelimiteurEn(std::string_view s, std::size_t i);
// The two-character operators read together.
inline constexpr std::string_view OperateursDoubles[] = {">=", "<=", "<>"};

// Words that are dropped: a token found anywhere inside this text (so "SU" and "UR" as well).
inline constexpr std::string_view MotsVides = " SUR DE DU ";
// The words of conditions.
inline constexpr std::string_view MotSi = "SI";
inline constexpr std::string_view MotAlors = "ALORS";
inline constexpr std::string_view MotSinon = "SINON";

// The alphabet of whole-word matching (ChercheMot).
inline constexpr std::string_view AlphabetIdentifiant = "ABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789.";

}  // namespace convtol::formule
