// The text routines of the formula language and its lexicon: cleaning, whole-word search, the
// shared replacement, the rewriting for editions before 14000, COMME patterns, priorities.
#include <gtest/gtest.h>

#include <string>

#include "formula/comme.h"
#include "formula/mots_cles.h"
#include "formula/textes_metre.h"
#include "formula/valeur_metre.h"
#include "formula/outils_metre.h"
#include "platform/texte.h"

namespace convtol::formule {
namespace {

using namespace std::string_literals;

TEST(NettoieTexte, Cases) {
    struct Cas {
        std::string texte, nettoye;
    };
    const Cas cas[] = {
        {"a\r\nb", "a\rb"},
        {"Titre :\r\n1", "\r1"},                          // a heading is emptied, its line stays
        {"1 ' note\r\n2", "1 \r2"},                       // a comment goes to the end of its line
        {"\"l'\xC3\xA9t\xC3\xA9\" ' x", "\"l'\xC3\xA9t\xC3\xA9\" "},  // quotes before it: not a comment
        {"\"a\r\n'b\r\nc", "\"a\r'b\rc"},                 // the quotes of the whole text count
        {"' \"\r\n' x\r\n1", "\r\r1"},                    // a removed comment's quotes do not count
        {"A = 1 ' note :", ""},                           // ends with ":": a heading before all else
        {"1\r\n\r\n  \r\n", "1"},
        {"  a\r\n", "a"},                                 // the whole text is trimmed with its last CR
        {"  a", "  a"},
        {"\r\n\r\n2", "\r\r2"},                           // leading empty lines keep the numbering
    };
    for (const auto& c : cas) EXPECT_EQ(NettoieTexte(c.texte), c.nettoye) << c.texte;
}

TEST(ChercheMot, Cases) {
    EXPECT_EQ(ChercheMot("SI A ALORS B SINON C", "SINON"), 14u);
    EXPECT_EQ(ChercheMot("si a alors b sinon c", "SINON"), 14u);   // without regard to case
    EXPECT_EQ(ChercheMot("ASINON SINON", "sinon"), 8u);            // whole words only
    EXPECT_EQ(ChercheMot("SINON_ SINON. SINON", "SINON"), 15u);    // "_" and "." are word characters
    EXPECT_EQ(ChercheMot("(SINON) SINON", "SINON", 0, true), 9u);
    EXPECT_EQ(ChercheMot("(SINON) SINON", "SINON", 0, false), 2u);
    EXPECT_EQ(ChercheMot("()SINON", "SINON", 0, true), 3u);
    EXPECT_EQ(ChercheMot("SINON SINON", "SINON", 1), 7u);           // after the start position
    EXPECT_EQ(ChercheMot("SINON SINON", "SINON", 7), 0u);
    EXPECT_EQ(ChercheMot("a+b", "+"), 2u);                         // not a word: no boundary rule
    EXPECT_EQ(ChercheMot("\xC3\xA9SINON", "SINON"), 3u);           // an accented letter is no word character
    EXPECT_EQ(ChercheMot("abc", ""), 0u);
}

TEST(RemplaceTout, Cases) {
    struct Cas {
        std::string texte, cherche, remplace, resultat;
    };
    const Cas cas[] = {
        {"1,5 , 2,25", ",", ".", "1.5 . 2.25"},
        {"ABC-DEF--G", "-", "", "ABCDEFG"},
        {"a\n\rb", "\n\r", "\r\n", "a\r\nb"},
        {"\n\r\r", "\n\r", "\r\n", "\r\r\n"},            // the search goes on from the replacement
        {"\n\n\r\r", "\n\r", "\r\n", "\n\r\r\n"},
        {"aaa", "a", "aa", "aaaaaa"},                    // a replacement holding the search text ends
        {"abc", "", "x", "abc"},
        {"", "a", "b", ""},
    };
    for (const auto& c : cas) {
        std::string t = c.texte;
        RemplaceTout(t, c.cherche, c.remplace);
        EXPECT_EQ(t, c.resultat) << c.texte;
    }
}

TEST(RemplaceTout, ManyOccurrencesTakeLinearTime) {
    std::string t(2'000'000, ',');
    RemplaceTout(t, ",", ".");
    EXPECT_EQ(t, std::string(2'000'000, '.'));
}

TEST(RecritAvant14000, Cases) {
    const std::string prefixe(PrefixeOperandeManquante);
    struct Cas {
        std::string texte, recrit;
    };
    const Cas cas[] = {
        {"  +3", "3"},
        {"+ 3", " 3"},
        {"\xC3\x97" "2", prefixe + "\xC3\x97" "2"},
        {"  /2", prefixe + "  /2"},
        {"-2", "-2"},
        {"a\r\n+b\r\n", "a\r\nb"},                     // the rest is empty: rewriting stops
        {"a\r\n   ", "a"},
        {"a\r\n\r\nb", "a\r\n\r\nb"},
        {"", ""},
    };
    for (const auto& c : cas) EXPECT_EQ(RecritAvant14000(c.texte), c.recrit) << c.texte;
    // Applied again (the second pass), the rewritten text stays as it is.
    const std::string une = RecritAvant14000("5\r\n\xC3\x97" "2\r\n+3");
    EXPECT_EQ(RecritAvant14000(une), une);
}

TEST(Comme, Patterns) {
    struct Cas {
        const char *texte, *motif;
        bool resultat;
    };
    const Cas cas[] = {
        {"abc", "abc", true},   {"abc", "ABC", false},  {"abc", "a?c", true},    {"ac", "a?c", false},
        {"abc", "a*", true},    {"abc", "*c", true},    {"abc", "*", true},      {"", "*", true},
        {"a1", "a#", true},     {"ab", "a#", false},    {"b", "[a-c]", true},    {"d", "[a-c]", false},
        {"d", "[!a-c]", true},  {"b", "[!a-c]", false}, {"-", "[a-]", true},     {"*", "[*]", true},
        {"abc", "a[]bc", true}, {"aXbXc", "a*b*c", true}, {"abcbd", "a*bd", true}, {"abcbx", "a*bd", false},
        {"\xC3\xA9t\xC3\xA9", "?t?", true},               // by characters, not bytes
        {"\xC3\xA9", "[\xC3\xA0-\xC3\xAA]", true},
    };
    for (const auto& c : cas) EXPECT_EQ(Comme(c.texte, c.motif), c.resultat) << c.texte << " COMME " << c.motif;
    EXPECT_THROW(Comme("a", "[a"), ErreurLigne);
}

// The base priorities come from the positions in the keyword list, "×" counting as one character.
TEST(MotsCles, BasePriorities) {
    EXPECT_EQ(texte::Len(MotsClesDefaut), 123u);
    const std::pair<const char*, int> table[] = {
        {"GLOBAL", 1}, {"VOIR", 8},  {"COMME", 13}, {"GAUCHE", 19},  {"DROITE", 26}, {"MILIEU", 33},
        {"MAJUS", 40}, {"CAR", 46},  {"LNG", 50},   {":=", 54},      {"OU", 57},     {"ET", 60},
        {">", 63},     {"<", 65},    {">=", 67},    {"<=", 70},      {"<>", 73},     {"=", 76},
        {"&", 78},     {"+", 80},    {"-", 82},     {"\xC3\x97", 84}, {"/", 86},     {"%", 88},
        {"^", 90},     {"ARRONDI", 92}, {"SIN", 100}, {"COS", 104},  {"TAN", 108},   {"RAC", 112},
        {"FORMAT", 116},
    };
    for (const auto& [mot, priorite] : table) EXPECT_EQ(PrioriteMot(MotsClesDefaut, mot), priorite) << mot;
    EXPECT_EQ(PrioriteMot(MotsClesDefaut, "A"), 0);
    EXPECT_EQ(PrioriteMot(MotsClesDefaut, "LOBAL"), 0);
    EXPECT_EQ(PrioriteMot(MotsClesDefaut, "*"), 0);  // "*" is no operator
}

TEST(Valeurs, TextsReadAsNumbersByTheWorkstationFormat) {
    essai::FormatsPoste formats(",", " ");
    double x = 0;
    EXPECT_TRUE(TexteEnNombre(" 3,5 ", x));
    EXPECT_EQ(x, 3.5);
    EXPECT_TRUE(TexteEnNombre("-3.25", x));  // "." is read as well
    EXPECT_EQ(x, -3.25);
    EXPECT_FALSE(TexteEnNombre("3.5x", x));
    EXPECT_FALSE(TexteEnNombre("", x));
    EXPECT_FALSE(TexteEnNombre("1e999", x));
    // The display of a line read back: digit groups allowed, else the leading number, else 0.
    EXPECT_EQ(NombreAffiche("1 234,500"), 1234.5);
    EXPECT_EQ(NombreAffiche("-0,250"), -0.25);
    EXPECT_EQ(NombreAffiche("12.5 m"), 12.5);
    EXPECT_EQ(NombreAffiche("abc"), 0);
    EXPECT_EQ(NombreAffiche(""), 0);
}

}  // namespace
}  // namespace convtol::formule
