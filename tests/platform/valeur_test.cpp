// The variant value: kinds, conversions, field-type coercion, Format.
#include "platform/valeur.h"

#include <gtest/gtest.h>

#include "platform/dates.h"
#include "platform/jet/jet.h"
#include "platform/poste.h"

namespace convtol {
namespace {

// Exercises a value that carries its own kind and converts on request to text, number, truth or a
// database field type. Conversions of text and numbers use the workstation separators in poste, so
// the fixture restores the French ones before each test. Failures arrive as jet::Erreur, and
// NumeroErreur turns them into numbers to compare: 94 for Null, 13 for text that cannot be
// converted and 6 for a result out of range.
class ValeurTest : public ::testing::Test {
protected:
    void SetUp() override { poste::Definit(poste::Formats{}); }
};

// Returns 0 when nothing is thrown, so a missing error shows up as a mismatch. Exceptions of other
// types pass through and fail the test.
int NumeroErreur(const std::function<void()>& f) {
    try {
        f();
    } catch (const jet::Erreur& e) {
        return e.Numero();
    }
    return 0;
}

TEST_F(ValeurTest, NullHasNoConversionEmptyIsZero) {
    EXPECT_EQ(NumeroErreur([] { (void)Valeur::Null().Texte(); }), 94);
    EXPECT_EQ(NumeroErreur([] { (void)Valeur::Null().Nombre(); }), 94);
    EXPECT_EQ(NumeroErreur([] { (void)Valeur::Null().Vrai(); }), 94);
    EXPECT_EQ(Valeur().Texte(), "");
    EXPECT_EQ(Valeur().Nombre(), 0);
    // Unlike in SQL, Null equals Null here, which lets expected values be compared directly; it
    // still differs from an empty value.
    EXPECT_TRUE(Valeur::Null() == Valeur::Null());
    EXPECT_FALSE(Valeur::Null() == Valeur());
}

TEST_F(ValeurTest, TextToNumberFollowsTheWorkstation) {
    EXPECT_DOUBLE_EQ(Valeur("12,5").Nombre(), 12.5);
    EXPECT_DOUBLE_EQ(Valeur(" -1 234,5 ").Nombre(), -1234.5);
    EXPECT_DOUBLE_EQ(Valeur("1,5E2").Nombre(), 150);
    // True converts to -1, not 1.
    EXPECT_DOUBLE_EQ(Valeur("Vrai").Nombre(), -1);
    // "12.5" fails because the point is not the decimal separator here; Val, by contrast, would
    // read 12.5. Empty text is an error too, although an empty Valeur converts to 0.
    for (const char* mauvais : {"12.5", "", "abc", "1,2,3", "12 abc", "1E"})
        EXPECT_EQ(NumeroErreur([&] { (void)Valeur(mauvais).Nombre(); }), 13) << mauvais;
    poste::Definit({".", ",", '/'});
    EXPECT_DOUBLE_EQ(Valeur("1,234.5").Nombre(), 1234.5);
}

TEST_F(ValeurTest, TextForms) {
    EXPECT_EQ(Valeur(true).Texte(), "Vrai");
    EXPECT_EQ(Valeur(false).Texte(), "Faux");
    EXPECT_EQ(Valeur(12.5).Texte(), "12,5");
    // Monetary values keep at most four decimals, so 3.14159 becomes 3,1416, and trailing zeros
    // are not shown.
    EXPECT_EQ(Valeur::Monetaire(3.14159).Texte(), "3,1416");
    EXPECT_EQ(Valeur::Monetaire(3).Texte(), "3");
    EXPECT_EQ(Valeur::Monetaire(1e12).Texte(), "1000000000000");
    EXPECT_EQ(Valeur::Date(dates::Serie(2015, 3, 5)).Texte(), "05/03/2015");
    EXPECT_EQ(Valeur::Entier(-7).Texte(), "-7");
}

TEST_F(ValeurTest, TruthAndRounding) {
    EXPECT_TRUE(Valeur(3).Vrai());
    EXPECT_FALSE(Valeur(0.0).Vrai());
    EXPECT_TRUE(Valeur("True").Vrai());
    EXPECT_FALSE(Valeur("Faux").Vrai());
    EXPECT_EQ(NumeroErreur([] { (void)Valeur("peut-être").Vrai(); }), 13);
    EXPECT_EQ(Valeur(2.5).EntierArrondi(), 2);   // half to even
    EXPECT_EQ(Valeur(3.5).EntierArrondi(), 4);
    // 3e9 is above 2147483647, the largest 32-bit signed integer.
    EXPECT_EQ(NumeroErreur([] { (void)Valeur(3e9).EntierArrondi(); }), 6);
}

TEST_F(ValeurTest, CoercionToFieldTypes) {
    struct Cas { Valeur v; int type; Valeur attendu; };
    // Coercion rounds to what the field can hold: 200.4 becomes 200 and 1.23456789 becomes 1.2346.
    // Text fields keep leading zeros, and Null stays Null instead of raising 94.
    const Cas cas[] = {
        {Valeur(5), jet::dbBoolean, Valeur(true)},
        {Valeur("0"), jet::dbBoolean, Valeur(false)},
        {Valeur(200.4), jet::dbByte, Valeur::Octet(200)},
        {Valeur("12"), jet::dbInteger, Valeur::Entier(12)},
        {Valeur(70000), jet::dbLong, Valeur::EntierLong(70000)},
        {Valeur(1.23456789), jet::dbCurrency, Valeur::Monetaire(1.2346)},
        {Valeur(12), jet::dbText, Valeur("12")},
        {Valeur("0012"), jet::dbText, Valeur("0012")},
        {Valeur("15/03/2015"), jet::dbDate, Valeur::Date(dates::Serie(2015, 3, 15))},
        {Valeur::Null(), jet::dbLong, Valeur::Null()},
        {Valeur(1.5), jet::dbDouble, Valeur(1.5)},
    };
    for (const auto& c : cas) EXPECT_EQ(Valeur::VersType(c.v, c.type), c.attendu) << Decrit(c.v) << " " << c.type;
    // 256 and 32768 are each one past the largest value of their type, 255 and 32767.
    EXPECT_EQ(NumeroErreur([] { (void)Valeur::VersType(Valeur(256), jet::dbByte); }), 6);
    EXPECT_EQ(NumeroErreur([] { (void)Valeur::VersType(Valeur(-1), jet::dbByte); }), 6);
    EXPECT_EQ(NumeroErreur([] { (void)Valeur::VersType(Valeur(32768), jet::dbInteger); }), 6);
    EXPECT_EQ(NumeroErreur([] { (void)Valeur::VersType(Valeur(3e9), jet::dbLong); }), 6);
    EXPECT_EQ(NumeroErreur([] { (void)Valeur::VersType(Valeur("x"), jet::dbDate); }), 13);
    EXPECT_EQ(NumeroErreur([] { (void)Valeur::VersType(Valeur("x"), jet::dbLong); }), 13);
}

TEST_F(ValeurTest, FormatDispatchesOnThePicture) {
    EXPECT_EQ(Format(Valeur(1234.5), "#,0.000"), "1 234,500");
    // Text is converted according to the picture: here to a number through the decimal comma, and
    // to a date when the picture is "yy".
    EXPECT_EQ(Format(Valeur("1234,5"), "#,0.000"), "1 234,500");
    EXPECT_EQ(Format(Valeur::Date(dates::Serie(1915, 3, 15)), "dd/mm"), "15/03");
    EXPECT_EQ(Format(Valeur("15/03/1915"), "yy"), "15");
    EXPECT_EQ(Format(Valeur(2), "000"), "002");
    // Null formats as empty text where a direct conversion would raise 94, and text that is not a
    // number is returned unchanged rather than raising 13.
    EXPECT_EQ(Format(Valeur::Null(), "000"), "");
    EXPECT_EQ(Format(Valeur("abc"), "000"), "abc");
    EXPECT_EQ(Decrit(Valeur("a")), "Text(\"a\")");
    EXPECT_EQ(Decrit(Valeur::EntierLong(3)), "Long(3)");
}

}  // namespace
}  // namespace convtol
