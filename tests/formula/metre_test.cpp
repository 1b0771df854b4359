// A métré as a whole: sections, cleaning, subtotals, carried values, totals, the second pass, the
// formula and result texts, and the failure rules of the fixed tables.
#include <gtest/gtest.h>

#include <string>

#include "formula/metre.h"
#include "formula/outils_metre.h"

namespace convtol::formule::essai {
namespace {

using namespace std::string_literals;

const std::string Fois = "\xC3\x97";

std::vector<int> Types(const Metre& m, int section) {
    std::vector<int> r;
    for (const auto& l : m.Lignes(section)) r.push_back(l.type);
    return r;
}

// The worked example: section 0 holds 2 × 3, 4 and =; sections 1 and 2 are empty.
TEST_F(SurPosteFrancais, WorkedOutputByteForByte) {
    const Metre m = Evalue("2 " + Fois + " 3\r\n4\r\n=");
    EXPECT_EQ(m.SortieFormule(), "2 " + Fois + " 3\r\n4\r\n=\0\0\0"s);
    EXPECT_EQ(m.SortieResultat(), "6,000\t\t\r\n4,000\t\t\r\n\t0,000\t");
    EXPECT_EQ(m.Quantite(), 10);
}

TEST(Metre, WorkedOutputOnAPointWorkstation) {
    FormatsPoste formats(".", ",");
    const Metre m = Evalue("2 " + Fois + " 3\r\n4\r\n=");
    EXPECT_EQ(m.SortieResultat(), "6.000\t\t\r\n4.000\t\t\r\n\t0.000\t");
    EXPECT_EQ(Evalue("1234.5").SortieResultat(), "1,234.500\t\t");
}

TEST_F(SurPosteFrancais, DigitsAreGroupedAsTheWorkstationDoes) {
    EXPECT_EQ(Evalue("1234567.5").SortieResultat(), "1 234 567,500\t\t");
    EXPECT_EQ(Evalue("12345.6").SortieResultat(), "12 345,600\t\t");
    EXPECT_EQ(Evalue("99999").SortieResultat(), "99 999,000\t\t");
    FormatsPoste sansGroupe(",", "");
    EXPECT_EQ(Evalue("1234567.5").SortieResultat(), "1234567,500\t\t");
}

TEST_F(SurPosteFrancais, AnEmptyMetreGivesEmptyTexts) {
    for (const std::string& texte : {""s, "   "s, "\0\0\0"s, "\r\n\r\n\0  \0"s}) {
        Metre m = Evalue(texte);
        EXPECT_EQ(m.SortieFormule(), "");
        EXPECT_EQ(m.SortieResultat(), "");
    }
}

TEST_F(SurPosteFrancais, HeadingsAndCommentsCountForNothingButStayInTheFormula) {
    const std::string texte = "Salon :\r\n2 " + Fois + " 3 ' murs\r\n4\r\n";
    const Metre m = Evalue(texte);
    EXPECT_EQ(m.Lignes(0).size(), 3u);
    EXPECT_EQ(m.Lignes(0)[0].affichage, "");
    EXPECT_EQ(m.Quantite(), 10);
    EXPECT_EQ(m.SortieFormule(), "Salon :\r\n2 " + Fois + " 3 ' murs\r\n4\0\0\0"s);
    EXPECT_EQ(m.SortieResultat(), "\t\t\r\n6,000\t\t\r\n4,000\t\t");
    // A quote before the apostrophe keeps it out of a comment.
    EXPECT_TRUE(MemeValeur(Evalue("A = \"l'\xC3\xA9t\xC3\xA9\"").Lignes(0)[0].valeur, T("l'\xC3\xA9t\xC3\xA9")));
}

struct CasTotal {
    const char* texte;
    double quantite;
    std::vector<int> types;  // of section 0
};

void PrintTo(const CasTotal& c, std::ostream* os) { *os << c.texte; }

class Total : public SurPosteFrancais, public ::testing::WithParamInterface<CasTotal> {};

TEST_P(Total, OfSectionZero) {
    const Metre m = Evalue(GetParam().texte);
    EXPECT_DOUBLE_EQ(m.Quantite(), GetParam().quantite);
    EXPECT_EQ(Types(m, 0), GetParam().types);
}

INSTANTIATE_TEST_SUITE_P(SousTotaux, Total, ::testing::Values(
    CasTotal{"2\r\n3\r\n=", 5, {3, 3, 2}},                       // lines of type 3 are not added again
    CasTotal{"2\r\n3\r\n- =", -5, {3, 3, 2}},                    // "-" before "=" changes the sign
    CasTotal{"1\r\n=\r\n2\r\n3\r\n=", 6, {3, 2, 3, 3, 2}},       // a subtotal stops at the one before
    CasTotal{"2\r\n\r\n=", 2, {3, 3, 2}},                        // a blank line adds 0
    CasTotal{"A = 9\r\n2\r\n=", 2, {4, 3, 2}},                   // assignments are not taken
    CasTotal{"2*3\r\n2\r\n=", 2, {1, 3, 2}},                     // nor lines in error
    CasTotal{"\"abc\"\r\n2\r\n=", 2, {0, 3, 2}},                 // nor texts
    CasTotal{"[Quantit\xC3\xA9] = 12\r\n3\r\n=", 15, {5, 3, 2}}, // a total line is added and ends the sum
    CasTotal{"4\r\n[Quantit\xC3\xA9] = 12\r\n3", 15, {0, 5, 0}}, // the total restarts at 12
    CasTotal{"A = 5\r\nA \xC3\x97 2", 10, {4, 0}},
    CasTotal{"1.2344\r\n1.2344\r\n=", 2.468, {3, 3, 2}}));        // each value rounded to 3 decimals

// From version 14000 a line that begins with an operator applies to the value of the line above.
INSTANTIATE_TEST_SUITE_P(Reports, Total, ::testing::Values(
    CasTotal{"5\r\n\xC3\x97" "2", 10, {4, 0}},                   // 10, not 15
    CasTotal{"5\r\n+3", 8, {4, 0}},
    CasTotal{"5\r\n-2", 3, {4, 0}},
    CasTotal{"5\r\n/2", 2.5, {4, 0}},
    CasTotal{"5\r\n0\r\n\xC3\x97" "2", 10, {4, 0, 0}},           // a 0 line is passed over
    CasTotal{"5\r\n2*3\r\n\xC3\x97" "2", 10, {4, 1, 0}},         // so is a line in error
    CasTotal{"0.0004\r\n\xC3\x97" "2", 0, {0, 0}},               // rounds to 0: nothing carried
    CasTotal{"2\r\n3\r\n=\r\n\xC3\x97" "2", 10, {3, 3, 6, 0}},   // a subtotal carried becomes type 6
    CasTotal{"\xC3\x97" "2", 0, {0}},                            // nothing above: 0
    CasTotal{" +3", 3, {0}}));                                   // a leading space carries nothing

TEST_F(SurPosteFrancais, BeforeVersion14000LinesOpeningWithAnOperatorAreRewritten) {
    const Metre m = Evalue("5\r\n" + Fois + "2\r\n  /2\r\n+3\r\n-1", 13000);
    EXPECT_EQ(m.SortieFormule(), "5\r\n'ERREUR Op\xC3\xA9rande manquante : " + Fois +
                                     "2\r\n'ERREUR Op\xC3\xA9rande manquante :   /2\r\n3\r\n-1\0\0\0"s);
    EXPECT_EQ(Types(m, 0), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(m.Quantite(), 7);  // 5 + 3 - 1: nothing is carried
    EXPECT_TRUE(MemeValeur(m.Lignes(0)[4].valeur, N(-1)));
}

TEST_F(SurPosteFrancais, DivisionByZeroDependsOnTheVersion) {
    EXPECT_TRUE(MemeValeur(Evalue("5 / 0", 14000).Lignes(0)[0].valeur, N(0)));
    EXPECT_TRUE(MemeValeur(Evalue("5 / 0", 13500).Lignes(0)[0].valeur, E(ErrDivisionZero)));
    // An operator as the first token of a later statement: carried value from 14000, error before.
    EXPECT_TRUE(MemeValeur(Evalue("5\r\nA = 1 : \xC3\x97 2", 14000).Lignes(0)[1].valeur, N(0)));
    EXPECT_TRUE(MemeValeur(Evalue("5\r\nA = 1 : \xC3\x97 2", 13000).Lignes(0)[1].valeur, E(ErrOperandeManquante)));
    EXPECT_TRUE(MemeValeur(Evalue("5\r\nA = 1 : - 2", 13000).Lignes(0)[1].valeur, N(-2)));
}

TEST_F(SurPosteFrancais, PriceSectionTotal) {
    Metre m = Evalue("1\0" "10\r\n20\r\n="s);
    EXPECT_DOUBLE_EQ(m.PrixVente(), 30);
    m = Evalue("1\0" "4\r\n[Prix Vente] = 10\r\n2"s);
    EXPECT_DOUBLE_EQ(m.PrixVente(), 12);
    EXPECT_EQ(Types(m, 1), (std::vector<int>{0, 5, 0}));
    // A subtotal after a reset takes the reset value back out once.
    m = Evalue("1\0" "[Prix Vente] = 10\r\n2\r\n="s);
    EXPECT_DOUBLE_EQ(m.PrixVente(), 12);
}

TEST_F(SurPosteFrancais, TheSecondPassSeesTheTotalsOfTheWholeMetre) {
    const std::string texte = "5\r\n3\0[Quantit\xC3\xA9] \xC3\x97 2"s;
    EXPECT_DOUBLE_EQ(Evalue(texte).PrixVente(), 16);
    Metre uneFois;
    uneFois.InitMetre(true, true);
    uneFois.EvalueMetre(texte, true, false);
    EXPECT_DOUBLE_EQ(uneFois.PrixVente(), 0);
}

TEST_F(SurPosteFrancais, TheClosingSectionOnlySetsVariables) {
    Metre m = Evalue("1\0\0A = 7 : B = A + 1"s);
    ValeurMetre v;
    ASSERT_TRUE(m.LitVariable("b", v));
    EXPECT_TRUE(MemeValeur(v, N(8)));
    EXPECT_DOUBLE_EQ(m.Quantite(), 1);
    EXPECT_EQ(m.SortieFormule(), "1\0\0A = 7 : B = A + 1\0"s);
}

TEST_F(SurPosteFrancais, LocalVariablesAreDroppedUnlessKept) {
    Metre m;
    m.InitMetre(true, true);
    m.EvalueMetre("B = 4", true);
    m.EvalueMetre("B", true);
    EXPECT_TRUE(MemeValeur(m.Lignes(0)[0].valeur, N(4)));
    m.EvalueMetre("B", false);
    EXPECT_TRUE(MemeValeur(m.Lignes(0)[0].valeur, N(0)));
}

TEST_F(SurPosteFrancais, ResultCellsOfSubtotalAndTotalRows) {
    // Subtotal rows show the values of the price and closing sections' lines: positive ones in the
    // second cell, negative ones in the third.
    Metre m = Evalue("2\r\n3\r\n=\0\r\n\r\n7\0\r\n\r\n-4"s);
    EXPECT_EQ(m.SortieResultat(), "2,000\t\t\r\n3,000\t\t\r\n\t7,000\t4,000");
    // A price line that sets its own total: shown as it is, on the side of its sign.
    m = Evalue("1\0[Prix Vente] = 8"s);
    EXPECT_EQ(m.SortieResultat(), "1,000\t8,000\t");
    m = Evalue("1\0[Prix Vente] = -8"s);
    EXPECT_EQ(m.SortieResultat(), "1,000\t\t");
    // Errors, and a total line of section 0, which shows nothing in its own cell.
    m = Evalue("2*3\r\n[Quantit\xC3\xA9] = 3\0" "1\r\n2*3"s);
    EXPECT_EQ(m.SortieResultat(), "Erreur\t\t\r\n\tErreur\t");
    // Texts are shown unchanged.
    EXPECT_EQ(Evalue("\"Hors lot\"").SortieResultat(), "Hors lot\t\t");
}

TEST_F(SurPosteFrancais, EveryEvaluatedLineOfSectionZeroHasItsRow) {
    // Trailing line ends of any section cost no row.
    const Metre m = Evalue("1\r\n2\r\n\r\n\0" "3\r\n\r\n\0\r\n"s);
    EXPECT_EQ(m.SortieFormule(), "1\r\n2\0" "3\0\0"s);
    EXPECT_EQ(m.SortieResultat(), "1,000\t\t\r\n2,000\t\t");
}

// ---- Failure rules of the fixed tables ---------------------------------------------------------

std::string Repete(const std::string& morceau, int n, const std::string& separateur) {
    std::string r;
    for (int k = 0; k < n; ++k) r += (k ? separateur : "") + morceau;
    return r;
}

TEST_F(SurPosteFrancais, AStatementHoldsAtMost500Tokens) {
    EXPECT_TRUE(MemeValeur(Evalue(Repete("1", 500, " ")).Lignes(0)[0].valeur, N(1)));
    EXPECT_TRUE(MemeValeur(Evalue(Repete("1", 501, " ")).Lignes(0)[0].valeur, E(ErrTableau)));
    // Counted per statement, not per line.
    EXPECT_TRUE(MemeValeur(Evalue(Repete("1", 400, " ") + " : " + Repete("1", 400, " ")).Lignes(0)[0].valeur, N(1)));
}

TEST_F(SurPosteFrancais, AtMost501GlobalVariables) {
    Metre m;
    m.InitMetre(true, true);
    int type = 0;
    for (int k = 0; k < 5; ++k) {
        std::string ligne = "GLOBAL";
        for (int j = 0; j < 100; ++j) ligne += " V" + std::to_string(k * 100 + j);
        ASSERT_FALSE(m.EvalueLigne(ligne, 0, type).EstErreur());
    }
    EXPECT_FALSE(m.EvalueLigne("GLOBAL W1", 0, type).EstErreur());
    EXPECT_FALSE(m.EvalueLigne("GLOBAL V7", 0, type).EstErreur());  // already global: nothing new
    EXPECT_TRUE(MemeValeur(m.EvalueLigne("GLOBAL W2", 0, type), E(ErrTableau)));
    EXPECT_EQ(m.variables().NombreGlobales(), 501u);
}

TEST_F(SurPosteFrancais, A502ndLocalVariableIsNotStoredWithoutError) {
    Metre m;
    m.InitMetre(true, true);  // PI is the first
    int type = 0;
    for (int k = 1; k < 501; ++k) m.EvalueLigne("V" + std::to_string(k) + " = " + std::to_string(k), 0, type);
    EXPECT_EQ(m.variables().NombreLocales(), 501u);
    EXPECT_TRUE(MemeValeur(m.EvalueLigne("Z = 3", 0, type), N(3)));
    ValeurMetre v;
    EXPECT_FALSE(m.LitVariable("Z", v));
    EXPECT_TRUE(MemeValeur(m.EvalueLigne("Y + V500", 0, type), N(500)));  // an unknown name still reads 0
}

TEST_F(SurPosteFrancais, ASectionHoldsAtMost501Lines) {
    Metre m;
    m.InitMetre(true, true);
    EXPECT_TRUE(m.EvalueMetre(Repete("1", 501, "\r\n"), true));
    EXPECT_EQ(m.Quantite(), 501);
    EXPECT_FALSE(m.EvalueMetre(Repete("1", 502, "\r\n"), true));
    EXPECT_EQ(m.SortieFormule(), "");
    EXPECT_EQ(m.SortieResultat(), "");
    EXPECT_FALSE(m.EvalueMetre("1\0" + Repete("1", 502, "\r\n"), true));
}

TEST_F(SurPosteFrancais, AFourthSectionLeavesTheMetreUnfinished) {
    Metre m;
    m.InitMetre(true, true);
    EXPECT_TRUE(m.EvalueMetre("1\0" "2\0" "3\0"s, true));
    EXPECT_FALSE(m.EvalueMetre("1\0" "2\0" "3\0" "4"s, true));
    EXPECT_FALSE(m.EvalueMetre("1\0\0\0\0"s, true));
    EXPECT_EQ(m.SortieFormule(), "");
}

TEST_F(SurPosteFrancais, ACustomKeywordListChangesPriorities) {
    Metre m;
    // "+" above "×": 1 + 2 × 3 is 9.
    m.InitMetre(true, true, std::string(" := \xC3\x97 + "));
    int type = 0;
    EXPECT_TRUE(MemeValeur(m.EvalueLigne("1 + 2 \xC3\x97 3", 0, type), N(9)));
    // A word that no operator implements is an error, not a crash.
    m.InitMetre(true, true, std::string(" PLOUF "));
    EXPECT_TRUE(m.EvalueLigne("PLOUF 3", 0, type).EstErreur());
}

}  // namespace
}  // namespace convtol::formule::essai
