// The rounding rules of amounts: fixed-point currency to four decimals and to the cent, and the
// franc-euro conversion, each on values that round up, down, exactly on the half, and negative.
#include <gtest/gtest.h>

#include "convert_win/monnaie.h"

namespace convtol::convwin {
namespace {

TEST(Monnaie, FourDecimalsAndTheCentRoundHalvesUp) {
    struct Cas {
        double x;
        double quatre;   // De(x)
        double centime;  // De(x).AuCentime()
    } cas[] = {
        {1.23454, 1.2345, 1.23},   // down
        {1.23456, 1.2346, 1.23},   // up to four decimals, down to the cent
        {1.23455, 1.2346, 1.23},   // on the half of the fourth decimal
        {1.235, 1.235, 1.24},      // on the half cent
        {1.2367, 1.2367, 1.24},    // up to the cent
        {-1.23456, -1.2346, -1.23},
        {-1.23455, -1.2345, -1.23},  // negative halves go towards zero
        {-1.235, -1.235, -1.23},
        {-1.2367, -1.2367, -1.24},
        {-0.005, -0.005, 0},
        {0.005, 0.005, 0.01},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.x);
        const Monnaie m = Monnaie::De(c.x);
        EXPECT_DOUBLE_EQ(m.EnDouble(), c.quatre);
        EXPECT_DOUBLE_EQ(m.AuCentime().EnDouble(), c.centime);
    }
}

TEST(Monnaie, FrancsAndEurosToTheCent) {
    constexpr double Taux = 6.55957;
    struct Cas {
        double francs, euros;
    } versEuros[] = {
        {100, 15.24},               // 15.2449
        {1000, 152.45},             // 152.4490
        {65.62849785, 10.01},       // 10.005 exactly
        {-1000, -152.45},
        {-65.62849785, -10.0},
        {0, 0},
    }, versFrancs[] = {
        {78.71, 12},                // 78.71484
        {655.96, 100},              // 655.957
        {3279.79, 500},             // 3279.785, on the half
        {-78.71, -12},
        {-655.96, -100},
        {-3279.78, -500},
    };
    for (const auto& c : versEuros) EXPECT_DOUBLE_EQ(FrancsVersEuros(c.francs, Taux), c.euros) << c.francs;
    for (const auto& c : versFrancs) EXPECT_DOUBLE_EQ(EurosVersFrancs(c.euros, Taux), c.francs) << c.euros;
}

}  // namespace
}  // namespace convtol::convwin
