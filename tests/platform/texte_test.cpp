// Text functions counted in characters, Val, Windows-1252, number pictures.
#include "platform/texte.h"

#include <gtest/gtest.h>

#include "platform/poste.h"

namespace convtol::texte {
namespace {

class Texte : public ::testing::Test {
protected:
    // The formats are shared state that Definit replaces for later calls, and PlainNumberText
    // leaves a point as decimal sign. Setting them again before each test keeps the results
    // independent of test order.
    void SetUp() override { poste::Definit(poste::Formats{}); }  // French workstation
};

TEST_F(Texte, CountsAndCutsInCharactersNotBytes) {
    const std::string s = "Métré Type";
    // Ten characters but twelve bytes, since each é takes two in UTF-8; a count in bytes would
    // fail here.
    EXPECT_EQ(Len(s), 10u);
    EXPECT_EQ(Left(s, 2), "Mé");
    EXPECT_EQ(Right(s, 4), "Type");
    EXPECT_EQ(Right("éà", 1), "à");
    EXPECT_EQ(Mid(s, 2, 3), "étr");
    // Positions start at 1, so 7 is the T. Without a length Mid runs to the end, and a start past
    // the end gives an empty text.
    EXPECT_EQ(Mid(s, 7), "Type");
    EXPECT_EQ(Mid(s, 50), "");
    EXPECT_EQ(Left(s, 100), s);
    EXPECT_EQ(InStr(s, "Type"), 7u);
    // The search starts at character 3, but the result still counts from the start of the text:
    // the second é is at 5. 0 means not found.
    EXPECT_EQ(InStr(s, "é", 3), 5u);
    EXPECT_EQ(InStr(s, "x"), 0u);
}

TEST_F(Texte, MalformedBytesNeverStallOrOverrun) {
    const std::string s = "a\xC3";  // truncated sequence at the end
    // The lone lead byte counts as one character, and the case change passes it through unchanged.
    EXPECT_EQ(Len(s), 2u);
    EXPECT_EQ(Left(s, 1), "a");
    EXPECT_EQ(UCase(s), "A\xC3");
}

TEST_F(Texte, TrimOnlyRemovesSpaces) {
    // The tab stops the trim from the right: only the last space goes, and the one before the tab
    // stays.
    EXPECT_EQ(Trim("  a b \t "), "a b \t");
    EXPECT_EQ(LTrim("  x "), "x ");
    EXPECT_EQ(RTrim("  x "), "  x");
    EXPECT_EQ(Trim("   "), "");
}

TEST_F(Texte, CaseOfAccentedLatinLetters) {
    // ß has no single-letter capital here and stays as it is.
    EXPECT_EQ(UCase("éèàçœÿ straße"), "ÉÈÀÇŒŸ STRAßE");
    EXPECT_EQ(LCase("ÉÈÀÇŒŸ ABC"), "éèàçœÿ abc");
    EXPECT_TRUE(EgalSansCasse("Métré Type", "MÉTRÉ type"));
    EXPECT_FALSE(EgalSansCasse("Métré", "Metre"));
    EXPECT_FALSE(EgalSansCasse("abc", "abcd"));
}

TEST_F(Texte, RemplaceDoesNotRescanReplacedText) {
    // Each of the three letters is replaced once, giving six. An empty search text, below, leaves
    // the input unchanged.
    EXPECT_EQ(Remplace("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(Remplace("a;b;c", ";", ""), "abc");
    EXPECT_EQ(Remplace("abc", "", "x"), "abc");
}

TEST_F(Texte, ValReadsTheLeadingNumberWithAPoint) {
    struct Cas { const char* texte; double attendu; };
    // The comma ends the number even though the workstation's decimal sign is a comma. Spaces
    // between digits are skipped, an exponent without digits is dropped ("2E" gives 2), and &H1F
    // is 16 + 15 = 31.
    const Cas cas[] = {
        {"12.5", 12.5}, {"12,5", 12}, {"  -3.25abc", -3.25}, {"1 2 3", 123}, {"abc", 0}, {"", 0},
        {".5", 0.5}, {"1e3", 1000}, {"2E", 2}, {"&H1F", 31}, {"&O17", 15}, {"+7", 7}, {"-", 0},
    };
    for (const auto& c : cas) EXPECT_DOUBLE_EQ(Val(c.texte), c.attendu) << c.texte;
}

TEST_F(Texte, Windows1252RoundTripsEveryByte) {
    EXPECT_EQ(DepuisAnsi("Caf\xE9 \x80 \x9C"), "Café € œ");
    EXPECT_EQ(VersAnsi("Café € œ"), "Caf\xE9 \x80 \x9C");
    // A character with no Windows-1252 code becomes a question mark.
    EXPECT_EQ(VersAnsi("日"), "?");
    std::string tous;
    // Includes byte 0 and the five codes Windows-1252 leaves undefined, which must survive the
    // round trip too.
    for (int i = 0; i < 256; ++i) tous += static_cast<char>(i);
    EXPECT_EQ(VersAnsi(DepuisAnsi(tous)), tous);
    EXPECT_EQ(Chr(233), "é");
    EXPECT_EQ(Chr(300), "");
}

// The bounded form writes what VersAnsi gives for the first n characters, whatever the bytes.
TEST_F(Texte, BoundedWindows1252GivesTheFirstCharacters) {
    std::string tous;
    for (int i = 0; i < 256; ++i) tous += static_cast<char>(i);
    const std::string utf8 = DepuisAnsi(tous);
    struct Cas { std::string texte; std::size_t n; };
    const Cas cas[] = {
        {utf8, 256}, {utf8, 300}, {utf8, 200}, {utf8, 0},
        {"Café € œ 日", 5}, {"Café € œ 日", 20},
        {"\xC3", 4}, {"a\xC3(\xC2", 4}, {"\xC2\x80\xC2\x9F\xC3\xBF", 3},  // stray, truncated, C1 controls
        {"\xE2\x82", 2}, {"\xF0\x9F\x98\x80x", 2},
    };
    for (const auto& c : cas) {
        // Exactly n bytes are enough, because a character gives at most one byte in Windows-1252.
        std::string dest(c.n, '#');
        const std::size_t k = VersAnsi(c.texte, c.n, dest.data());
        // Decalage turns the character count into a byte offset, so the unbounded form, run on
        // that prefix, serves as the reference.
        EXPECT_EQ(dest.substr(0, k), VersAnsi(c.texte.substr(0, Decalage(c.texte, c.n)))) << c.texte << " " << c.n;
    }
}

TEST_F(Texte, NumberPictures) {
    struct Cas { double x; const char* image; const char* attendu; };
    // A 0 forces a digit where # does not, and digits beyond the picture are kept (1234 with
    // "000"). Sections split by semicolons serve positive, negative and zero values; the negative
    // one brings its own sign, so -5 gives "(5)".
    const Cas cas[] = {
        {1234.5, "#,0.000", "1 234,500"},
        {0, "#,0.000", "0,000"},
        {-1234567.891, "#,0.000", "-1 234 567,891"},
        {2.345, "0.00", "2,35"},        // half up from the 15-digit value
        {-2.345, "0.00", "-2,35"},      // half away from zero
        {-0.0001, "0.00", "0,00"},      // no "-0"
        {2, "000", "002"},
        {1234, "000", "1234"},
        {0.5, "#.##", ",5"},
        {5, "#.##", "5,"},
        {0, "#", ""},
        {0.256, "0%", "26%"},
        {1234567, "#,##0,", "1 235"},    // trailing comma scales by 1000
        {-5, "0;(0)", "(5)"},
        {0, "0;(0);\"zéro\"", "zéro"},
        {12, "\"N°\" 0", "N° 12"},
        {1234, "00-00", "12-34"},
        {999.9996, "0.000", "1000,000"},
    };
    for (const auto& c : cas) EXPECT_EQ(FormateNombre(c.x, c.image), c.attendu) << c.image << " " << c.x;
}

TEST_F(Texte, GroupsOfThreeFromTheRightAtEveryMagnitude) {
    // Every length of integer part from 1 to 21 digits, so each remainder of the length by three
    // appears several times; past 15 significant digits the platform shows zeros.
    struct Cas { double x; const char* attendu; };
    // 12345678901234567 keeps 15 digits, rounded to 123456789012346, then two zeros fill the
    // places.
    const Cas cas[] = {
        {0, "0,000"},
        {7, "7,000"},
        {12, "12,000"},
        {999, "999,000"},
        {1000, "1 000,000"},
        {12345.6, "12 345,600"},
        {99999, "99 999,000"},
        {99999.9996, "100 000,000"},  // the carry adds a digit and a group
        {123456, "123 456,000"},
        {1234567, "1 234 567,000"},
        {12345678.9, "12 345 678,900"},
        {123456789, "123 456 789,000"},
        {1e9, "1 000 000 000,000"},
        {12345678901, "12 345 678 901,000"},
        {123456789012, "123 456 789 012,000"},
        {1234567890123, "1 234 567 890 123,000"},
        {12345678901234, "12 345 678 901 234,000"},
        {123456789012345, "123 456 789 012 345,000"},
        {1e15, "1 000 000 000 000 000,000"},
        {12345678901234567.0, "12 345 678 901 234 600,000"},
        {1e17, "100 000 000 000 000 000,000"},
        {1e18, "1 000 000 000 000 000 000,000"},
        {1e19, "10 000 000 000 000 000 000,000"},
        {1e20, "100 000 000 000 000 000 000,000"},
        {-5, "-5,000"},
        {-1234, "-1 234,000"},
        {-12345, "-12 345,000"},
        {-99999.5, "-99 999,500"},
        {-123456, "-123 456,000"},
        {-12345678, "-12 345 678,000"},
        {-1e20, "-100 000 000 000 000 000 000,000"},
    };
    for (const auto& c : cas) EXPECT_EQ(FormateNombre(c.x, "#,0.000"), c.attendu) << c.x;
}

TEST_F(Texte, PlainNumberText) {
    EXPECT_EQ(TexteNombre(12.5), "12,5");
    EXPECT_EQ(TexteNombre(-3), "-3");
    EXPECT_EQ(TexteNombre(1e16), "1E+16");
    // The sum is slightly above 0.3 in binary; the default precision hides the difference.
    EXPECT_EQ(TexteNombre(0.1 + 0.2), "0,3");
    // Seven digits suit a float: more would show the error of its binary value.
    EXPECT_EQ(TexteNombre(1.0f / 3.0f, 7), "0,3333333");
    poste::Definit({".", ",", '/'});
    EXPECT_EQ(TexteNombre(12.5), "12.5");
    // The picture keeps its own comma and point; only the signs written out follow the formats.
    EXPECT_EQ(FormateNombre(1234.5, "#,0.00"), "1,234.50");
}

}  // namespace
}  // namespace convtol::texte
