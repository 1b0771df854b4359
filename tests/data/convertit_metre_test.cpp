// ConvertitMetre: the métré texts of the origin turned into the destination's formula and result.
#include <gtest/gtest.h>

#include <string>

#include "data/convertit_metre.h"
#include "platform/poste.h"

namespace convtol::data {
namespace {

using namespace std::string_literals;

// Each test feeds one métré text to ConvertitMetre and checks the two strings it fills. The
// formula uses decimal points and ends in three NULs; the result has one row per line, the value
// with three decimals followed by two tabs, rows parted by CR LF. Results follow the workstation's
// separators, so the fixture sets a decimal comma and puts the previous formats back afterwards.
// Both strings start with old text, so a test can tell an untouched entry from a cleared one.
class ConvertitMetreTest : public ::testing::Test {
protected:
    void SetUp() override {
        avant_ = poste::Actuels();
        poste::Formats f = avant_;
        f.separateurDecimal = ",";
        f.separateurMilliers = " ";
        poste::Definit(f);
    }
    void TearDown() override { poste::Definit(avant_); }

    poste::Formats avant_;
    std::string formule = "ancienne formule", resultat = "ancien résultat";
};

TEST_F(ConvertitMetreTest, BlankTextLeavesBothEntriesUnchanged) {
    // Both turns share the same strings, so a write in the first would also show in the second.
    for (const std::string& texte : {""s, "    "s}) {
        EXPECT_TRUE(ConvertitMetre(texte, formule, resultat));
        EXPECT_EQ(formule, "ancienne formule");
        EXPECT_EQ(resultat, "ancien résultat");
    }
}

TEST_F(ConvertitMetreTest, DecimalCommasBecomePoints) {
    EXPECT_TRUE(ConvertitMetre("2,5 \xC3\x97 2\r\n1,25", formule, resultat));
    // The s suffix keeps the three closing NULs; a plain literal would be cut at the first one.
    // The first line's 2.5 × 2 gives the 5,000 below.
    EXPECT_EQ(formule, "2.5 \xC3\x97 2\r\n1.25\0\0\0"s);
    EXPECT_EQ(resultat, "5,000\t\t\r\n1,250\t\t");
}

TEST_F(ConvertitMetreTest, LineFeedThenCarriageReturnBecomesALineEnd) {
    EXPECT_TRUE(ConvertitMetre("1\n\r2", formule, resultat));
    EXPECT_EQ(formule, "1\r\n2\0\0\0"s);
    EXPECT_EQ(resultat, "1,000\t\t\r\n2,000\t\t");
}

TEST_F(ConvertitMetreTest, AMetreThatFailsAsAWholeGivesEmptyTexts) {
    // The literal is split because "\02" would be read as one octal escape.
    EXPECT_FALSE(ConvertitMetre("1\0" "2\0" "3\0" "4"s, formule, resultat));
    EXPECT_EQ(formule, "");
    EXPECT_EQ(resultat, "");
    std::string lignes;
    for (int k = 0; k < 502; ++k) lignes += "1\r\n";
    // Filled again, so that the empty texts below can only come from the second call, whose text
    // has 503 lines.
    formule = resultat = "x";
    EXPECT_FALSE(ConvertitMetre(lignes + "1", formule, resultat));
    EXPECT_EQ(formule, "");
    EXPECT_EQ(resultat, "");
}

TEST_F(ConvertitMetreTest, TheDestinationVersionChoosesTheRules) {
    // A line opening with × carries on from the result above: 5, then 5 × 2 = 10. Under 13000 the
    // same line becomes an error comment in the formula and gives no row.
    ASSERT_TRUE(ConvertitMetre("5\r\n\xC3\x97" "2", formule, resultat));
    EXPECT_EQ(formule, "5\r\n\xC3\x97" "2\0\0\0"s);
    EXPECT_EQ(resultat, "5,000\t\t\r\n10,000\t\t");
    ASSERT_TRUE(ConvertitMetre("5\r\n\xC3\x97" "2", formule, resultat, 13000));
    EXPECT_EQ(formule, "5\r\n'ERREUR Op\xC3\xA9rande manquante : \xC3\x97" "2\0\0\0"s);
    EXPECT_EQ(resultat, "5,000\t\t");  // the comment left at the end is no line
}

TEST_F(ConvertitMetreTest, VariablesLastFromTheFirstPassToTheSecondButNotToTheNextMetre) {
    // The first line reads B before it is set: the second pass sees the value of the first.
    ASSERT_TRUE(ConvertitMetre("B\r\nB = 4", formule, resultat));
    EXPECT_EQ(resultat, "4,000\t\t\r\n4,000\t\t");
    // G is 3 at the end of this métré, yet the next call reads it as 0, even though it was
    // declared GLOBAL.
    ASSERT_TRUE(ConvertitMetre("G = 3 : GLOBAL G", formule, resultat));
    ASSERT_TRUE(ConvertitMetre("G", formule, resultat));
    EXPECT_EQ(resultat, "0,000\t\t");
}

TEST_F(ConvertitMetreTest, ErrorsOfOneLineShowInItsRowOnly) {
    // The call still returns true: a bad line costs only its own row.
    ASSERT_TRUE(ConvertitMetre("2*3\r\n4", formule, resultat));
    EXPECT_EQ(resultat, "Erreur\t\t\r\n4,000\t\t");
}

}  // namespace
}  // namespace convtol::data
