// EstVide, ValNum under both decimal separators, Arrondi on halves, near-halves and negatives.
#include "data/nombres.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/poste.h"

namespace convtol::data {
namespace {

// These tests pin down how loose database values become numbers: what counts as empty, how text is
// read as a number, and how results are rounded. EstVide and Arrondi are called directly, while
// ValNum depends on the workstation's separators, so its tests set them first through a fixture.
TEST(EstVide, NullVideEtTexteVideSeulement) {
    EXPECT_TRUE(EstVide(Valeur::Null()));
    EXPECT_TRUE(EstVide(Valeur::Vide()));
    EXPECT_TRUE(EstVide(Valeur("")));
    // Zero, false and the zero date are real values, and a lone space is real text.
    EXPECT_FALSE(EstVide(Valeur(0)));
    EXPECT_FALSE(EstVide(Valeur(0.0)));
    EXPECT_FALSE(EstVide(Valeur(false)));
    EXPECT_FALSE(EstVide(Valeur::Date(0)));
    EXPECT_FALSE(EstVide(Valeur(" ")));
}

class ValNumPoste : public ::testing::Test {
protected:
    // The formats are shared by the whole process, so the defaults are put back for later tests.
    void TearDown() override { poste::Definit(poste::Formats{}); }
    static void Separateur(const char* decimal, const char* milliers) {
        poste::Formats f;
        f.separateurDecimal = decimal;
        f.separateurMilliers = milliers;
        poste::Definit(f);
    }
};

TEST_F(ValNumPoste, VirguleDecimale) {
    Separateur(",", " ");
    EXPECT_DOUBLE_EQ(ValNum(Valeur("12,5")), 12.5);
    EXPECT_DOUBLE_EQ(ValNum(Valeur("12.5")), 12.5);  // by the fallback reading
    EXPECT_DOUBLE_EQ(ValNum(Valeur("-3,25")), -3.25);
}

TEST_F(ValNumPoste, PointDecimal) {
    Separateur(".", ",");
    EXPECT_DOUBLE_EQ(ValNum(Valeur("12.5")), 12.5);
    EXPECT_DOUBLE_EQ(ValNum(Valeur("-3.25")), -3.25);
}

TEST_F(ValNumPoste, SansNombre) {
    for (const char* d : {",", "."}) {
        Separateur(d, "");
        EXPECT_EQ(ValNum(Valeur("abc")), 0) << d;
        EXPECT_EQ(ValNum(Valeur("")), 0) << d;
        EXPECT_EQ(ValNum(Valeur::Null()), 0) << d;
        EXPECT_EQ(ValNum(Valeur::Vide()), 0) << d;
        EXPECT_DOUBLE_EQ(ValNum(Valeur("3 pommes")), 3) << d;  // the leading number of the text
        EXPECT_DOUBLE_EQ(ValNum(Valeur(7)), 7) << d;
        EXPECT_DOUBLE_EQ(ValNum(Valeur::Monetaire(1.2345)), 1.2345) << d;
        // True counts as -1, not 1.
        EXPECT_DOUBLE_EQ(ValNum(Valeur(true)), -1) << d;
    }
}

TEST(Arrondi, DemisVersLeHautEtNegatifsVersZero) {
    struct Cas {
        double x;
        int n;
        double attendu;
    };
    // Halves go towards plus infinity, as floor(x · 10^n + 0.5) would do: -234.5 + 0.5 gives -234,
    // hence -2.34. A small tolerance absorbs binary error: 234.4999999 still counts as a half,
    // 234.49989 does not.
    const Cas cas[] = {
        {2.345, 2, 2.35},
        {-2.345, 2, -2.34},
        {2.5, 0, 3},
        {-2.5, 0, -2},
        {-2.6, 0, -3},
        {-0.5, 0, 0},
        {2.45, 1, 2.5},
        {-2.45, 1, -2.4},
        {12.34, 1, 12.3},
        {2.4, -1, 2},  // no decimals for n <= 0
        {2.6, -3, 3},
        {1.005, 2, 1.01},    // 100.49999999999999 in binary: still a half
        {0.285, 2, 0.29},    // 28.499999999999996
        {-1.005, 2, -1.0},
        {2.344999999, 2, 2.35},  // a hair below the half goes up
        {2.3449989, 2, 2.34},    // further below does not
        {6.55957, 2, 6.56},
        {100 / 6.55957, 2, 15.24},
        {1234.5678, 3, 1234.568},
        {0, 6, 0},
    };
    // This comparison allows a few units in the last place and takes -0.0 as equal to 0.
    for (const auto& c : cas) EXPECT_DOUBLE_EQ(Arrondi(c.x, c.n), c.attendu) << c.x << " to " << c.n;
}

TEST(Arrondi, ValeursHorsEchelleInchangees) {
    EXPECT_DOUBLE_EQ(Arrondi(1e300, 2), 1e300);
    EXPECT_DOUBLE_EQ(Arrondi(1.23, 400), 1.23);  // 10^400 is no number
    // Scaled by 10^10 this is about 1.2e18, beyond 2^53, where a double has no fraction left to
    // round.
    EXPECT_DOUBLE_EQ(Arrondi(123456789.123, 10), 123456789.123);
    EXPECT_EQ(Arrondi(std::numeric_limits<double>::infinity(), 2), std::numeric_limits<double>::infinity());
    // NaN never equals itself, so an equality check could not pass.
    EXPECT_TRUE(std::isnan(Arrondi(std::nan(""), 2)));
}

}  // namespace
}  // namespace convtol::data
