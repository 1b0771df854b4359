// The formula language line by line: operators, priorities, operands, conditions, line types.
// Each case is one line of section 0 of a métré evaluated for version 14000 on a workstation that
// uses the decimal comma, as ConvertitMetre evaluates it.
#include <gtest/gtest.h>

#include "formula/metre.h"
#include "formula/valeur_metre.h"
#include "formula/outils_metre.h"

namespace convtol::formule::essai {
namespace {

struct CasLigne {
    const char* ligne;
    ValeurMetre valeur;
    int type;               // line type left by the evaluation
    const char* affichage;  // nullptr: not checked
};

void PrintTo(const CasLigne& c, std::ostream* os) { *os << c.ligne; }

class Ligne : public SurPosteFrancais, public ::testing::WithParamInterface<CasLigne> {};

TEST_P(Ligne, GivesItsValueTypeAndDisplay) {
    const CasLigne& c = GetParam();
    const Metre m = Evalue(c.ligne);
    ASSERT_FALSE(m.Lignes(0).empty());
    const LigneMetre& l = m.Lignes(0)[0];
    EXPECT_TRUE(MemeValeur(l.valeur, c.valeur));
    EXPECT_EQ(l.type, c.type);
    if (c.affichage) {
        EXPECT_EQ(l.affichage, c.affichage);
    }
}

// The cases every destination relies on (decimal comma, version 14000).
INSTANTIATE_TEST_SUITE_P(CasLimites, Ligne, ::testing::Values(
    CasLigne{"2 \xC3\x97 3.5", N(7), 0, "7,000"},
    CasLigne{"10 - 3 - 2", N(5), 0, "5,000"},
    CasLigne{"2 ^ 3 ^ 2", N(64), 0, nullptr},                    // left to right
    CasLigne{"200 \xC3\x97 10 %", N(20), 0, nullptr},
    CasLigne{"(1 + 2) \xC3\x97 3", N(9), 0, nullptr},
    CasLigne{"1 + 2 \xC3\x97 3", N(7), 0, nullptr},
    CasLigne{"2 \xC3\x97 -3", E(ErrOperandeManquante), 1, "Erreur"},  // the right operand of × is -
    CasLigne{"2 \xC3\x97 (-3)", N(-6), 0, "-6,000"},
    CasLigne{"-3", N(-3), 0, nullptr},                           // first line: nothing carried
    CasLigne{"2*3", E(ErrType), 1, "Erreur"},                    // one token that does not convert
    CasLigne{".5", N(0), 0, "0,000"},                            // a variable, created with 0
    CasLigne{"0.5", N(0.5), 0, "0,500"},
    CasLigne{"A = 5", N(5), 4, "5,000"},
    CasLigne{"[Quantit\xC3\xA9] = 12", N(12), 5, "12,000"},
    CasLigne{"X = GAUCHE(A, 3)", E(ErrAffectation), 1, nullptr},  // GAUCHE is below ":="
    CasLigne{"A = \"abcdef\" : X = (GAUCHE(A, 3))", T("abc"), 4, "abc"},
    CasLigne{"A = 3 : si A > 2 alors B = 1 sinon B = 0", N(1), 4, nullptr},
    CasLigne{"A = 1 : SI A > 2 ALORS B = 1 SINON B = 0", N(0), 4, nullptr},
    CasLigne{"Longueur DE 3", N(3), 0, nullptr}));                // DE is a filler word

INSTANTIATE_TEST_SUITE_P(Operateurs, Ligne, ::testing::Values(
    CasLigne{"7 / 2", N(3.5), 0, "3,500"},
    CasLigne{"5 / 0", N(0), 0, nullptr},                         // from version 14000
    CasLigne{"X = (3 = 3)", L(true), 4, "-1,000"},               // the first "=" assigns, the next compares
    CasLigne{"X = (2 < 3)", L(true), 4, nullptr},
    CasLigne{"X = (2 >= 3)", L(false), 4, "0,000"},
    CasLigne{"X = (2 <= 2)", L(true), 4, nullptr},
    CasLigne{"X = (2 <> 3)", L(true), 4, nullptr},
    CasLigne{"X = (\"a\" < \"b\")", L(true), 4, nullptr},
    CasLigne{"X = (9 < \"a\")", L(true), 4, nullptr},            // a number is below any text
    CasLigne{"X = (-1 ET 6)", N(6), 4, nullptr},
    CasLigne{"X = (5 OU 2)", N(7), 4, nullptr},
    CasLigne{"X = (2 > 1 ET 3 > 2)", N(-1), 4, nullptr},
    CasLigne{"\"ab\" & 3", T("ab3"), 0, "ab3"},
    CasLigne{"\"x\" & 2.5", T("x2,5"), 0, nullptr},              // a number's plain text
    CasLigne{"X = (\"abc\" COMME \"a*\")", L(true), 4, nullptr},
    CasLigne{"X = (\"a1\" COMME \"a#\")", L(true), 4, nullptr},
    CasLigne{"X = (\"b\" COMME \"[!a-c]\")", L(false), 4, nullptr},
    CasLigne{"X = (DROITE(\"abcdef\", 2))", T("ef"), 4, nullptr},
    CasLigne{"X = (MILIEU(\"abcdef\", 2, 3))", T("bcd"), 4, nullptr},
    CasLigne{"X = (LNG(\"\xC3\xA9t\xC3\xA9\"))", N(3), 4, nullptr},   // characters, not bytes
    CasLigne{"X = (MAJUS(\"\xC3\xA9t\xC3\xA9\"))", T("\xC3\x89T\xC3\x89"), 4, nullptr},
    CasLigne{"X = (CAR(65))", T("A"), 4, nullptr},
    CasLigne{"X = (CAR(215))", T("\xC3\x97"), 4, nullptr},
    CasLigne{"X = (CAR(256))", E(ErrCodeCaractere), 1, nullptr},
    CasLigne{"X = (CAR(-1))", E(ErrCodeCaractere), 1, nullptr},
    CasLigne{"X = (FORMAT(1234.5, \"0.00\"))", T("1234,50"), 4, nullptr},
    CasLigne{"X = (ARRONDI(2.345, 2))", N(2.35), 4, nullptr},
    CasLigne{"X = (ARRONDI(-2.345, 2))", N(-2.34), 4, nullptr},
    CasLigne{"ARRONDI (SIN 30) 6", N(0.5), 0, nullptr},
    CasLigne{"ARRONDI (COS 60) 6", N(0.5), 0, nullptr},
    CasLigne{"ARRONDI (TAN 45) 6", N(1), 0, nullptr},
    CasLigne{"RAC 16", N(4), 0, nullptr},
    CasLigne{"RAC (0 - 4)", E(ErrArgument), 1, nullptr},
    CasLigne{"ARRONDI (PI) 4", N(3.1416), 0, nullptr},
    CasLigne{"VOIR Z", T(""), 0, ""},                            // nothing remains
    CasLigne{"2 ^ 0.5 \xC3\x97 0", N(0), 0, nullptr}));

INSTANTIATE_TEST_SUITE_P(Operandes, Ligne, ::testing::Values(
    CasLigne{"2147483647", N(2147483647), 0, "2 147 483 647,000"},
    CasLigne{"2147483648", E(ErrDepassement), 1, nullptr},     // beyond 32 bits without a "."
    CasLigne{"2147483648.0", N(2147483648.0), 0, nullptr},
    CasLigne{"1.5E3", N(1500), 0, nullptr},
    CasLigne{"1A", E(ErrType), 1, nullptr},
    CasLigne{"\"abc", T("bc"), 0, nullptr},                    // no closing quote: the next character goes
    CasLigne{"[a b] = 2 : [A B] \xC3\x97 3", N(6), 0, nullptr},  // brackets keep spaces; case ignored
    CasLigne{"[a = 2", N(2), 4, nullptr},                       // an unclosed "[" is dropped
    CasLigne{"DU = 3", E(ErrOperandeManquante), 1, nullptr},   // DU is dropped: nothing to assign to
    CasLigne{"2 \xC3\x97 UR", E(ErrOperandeManquante), 1, nullptr},
    CasLigne{"A = 2 3", E(ErrAffectation), 1, nullptr},
    CasLigne{"1 +", E(ErrOperandeManquante), 1, nullptr},
    CasLigne{"1e308 \xC3\x97 10", E(ErrType), 1, nullptr},      // "1e308" has no ".": not an integer
    CasLigne{"1.0e308 \xC3\x97 10", E(ErrDepassement), 1, nullptr},
    CasLigne{"GLOBAL G", N(0), 0, nullptr},
    CasLigne{"A = 1 : A = A + 1 : A", N(2), 0, nullptr}));      // statements run in order

INSTANTIATE_TEST_SUITE_P(Conditions, Ligne, ::testing::Values(
    CasLigne{"SI 1 ALORS 5 SINON 6", N(5), 0, nullptr},
    CasLigne{"SI 0 ALORS 5 SINON 6", N(6), 0, nullptr},
    CasLigne{"SI 0 ALORS 5", T(""), 0, ""},                    // false, no SINON: nothing left
    CasLigne{"SI 1 ALORS 5", N(5), 0, nullptr},
    CasLigne{"SI 0 ALORS 1 SINON SI 0 ALORS 2 SINON 3", N(3), 0, nullptr},
    CasLigne{"SI 1 ALORS 1 SINON SI 0 ALORS 2 SINON 3", N(1), 0, nullptr},
    CasLigne{"SI 0 ALORS (7 SINON 8) SINON 9", N(9), 0, nullptr},  // a SINON inside parentheses is skipped
    CasLigne{"SI 1 ALORS SINONX SINON 2", N(0), 0, nullptr},      // whole words only: SINONX is a variable
    CasLigne{"SI \"a\" = \"a\" ALORS 4 SINON 5", N(4), 0, nullptr},
    CasLigne{"SI ALORS 4", E(ErrOperandeManquante), 1, nullptr},
    CasLigne{"SI \"x\" ALORS 4", E(ErrType), 1, nullptr}));

// A line that carries an error keeps going with the next line.
TEST_F(SurPosteFrancais, AnErrorEndsOnlyItsOwnLine) {
    const Metre m = Evalue("2*3\r\n4");
    EXPECT_EQ(m.Lignes(0)[0].type, LigneErreur);
    EXPECT_TRUE(MemeValeur(m.Lignes(0)[1].valeur, N(4)));
    EXPECT_EQ(m.Quantite(), 4);
}

TEST_F(SurPosteFrancais, NamesCompareWithoutRegardToCaseButBracketsCount) {
    Metre m;
    m.InitMetre(true, true);
    int type = 0;
    m.EvalueLigne("Longueur = 4", 0, type);
    EXPECT_TRUE(MemeValeur(m.EvalueLigne("LONGUEUR \xC3\x97 2", 0, type), N(8)));
    m.EvalueLigne("[Quantit\xC3\xA9] = 3", 0, type);
    EXPECT_EQ(type, LigneTotal);
    EXPECT_TRUE(MemeValeur(m.EvalueLigne("[QUANTIT\xC3\x89] + Quantit\xC3\xA9", 0, type), N(3)));
    // The price total in column 1 only.
    m.EvalueLigne("[Prix Vente] = 3", 0, type);
    EXPECT_EQ(type, LigneAffectation);
    m.EvalueLigne("[prix vente] = 3", 1, type);
    EXPECT_EQ(type, LigneTotal);
}

TEST_F(SurPosteFrancais, GlobalMovesALocalVariableAndKeepsItsValue) {
    Metre m;
    m.InitMetre(true, true);
    int type = 0;
    m.EvalueLigne("G = 4 : GLOBAL G", 0, type);
    EXPECT_TRUE(m.variables().EstGlobale("g"));
    // A new local table does not hide it.
    m.InitMetre(true, false);
    EXPECT_TRUE(MemeValeur(m.EvalueLigne("G + 1", 0, type), N(5)));
    m.InitMetre(true, true);
    EXPECT_TRUE(MemeValeur(m.EvalueLigne("G + 1", 0, type), N(1)));
}

TEST_F(SurPosteFrancais, TheLastStatementGivesTheLineType) {
    Metre m;
    m.InitMetre(true, true);
    int type = 0;
    m.EvalueLigne("A = 2 : A \xC3\x97 3", 0, type);
    EXPECT_EQ(type, -1);
    m.EvalueLigne("A \xC3\x97 3 : B = 2 : :", 0, type);  // empty statements are skipped
    EXPECT_EQ(type, LigneAffectation);
    EXPECT_TRUE(MemeValeur(m.EvalueLigne("A = \"x:y\"", 0, type), T("x:y")));  // ":" inside quotes stays
}

}  // namespace
}  // namespace convtol::formule::essai
