// The JSON reader `convtol lot` reads its children's reports with: every string the writer can
// produce comes back byte for byte, and texts that are not one JSON value are refused.
#include "cli/lecture_json.h"

#include <gtest/gtest.h>

#include "cli/json.h"

namespace convtol {
namespace {

TEST(LectureJson, StringsWrittenByTheReportsComeBackWhole) {
    for (const std::string& s : {std::string(""), std::string("Société \"Dupont\" \\ fils"), std::string("a\nb\r\tc\b\f"),
                                std::string("\x01\x1f"), std::string("€ 😀 <script>")}) {
        const auto v = cli::LitJson("{\"t\": " + cli::ChaineJson(s) + "}");
        ASSERT_TRUE(v.has_value()) << s;
        EXPECT_EQ(v->Texte("t"), s);
    }
    const auto v = cli::LitJson(" {\"n\": -12.5e1, \"l\": [1, true, null, {\"x\": \"\\u00e9\\ud83d\\ude00\"}], \"o\": {}} ");
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->Nombre("n"), -125);
    const auto& l = v->Membre("l")->elements;
    ASSERT_EQ(l.size(), 4u);
    EXPECT_TRUE(l[1].booleen);
    EXPECT_EQ(l[2].genre, cli::ValeurJson::Genre::Nul);
    EXPECT_EQ(l[3].Texte("x"), "é😀");
    EXPECT_EQ(v->Texte("absent", "rien"), "rien");
    EXPECT_EQ(v->Nombre("l", -1), -1);
}

TEST(LectureJson, TextsThatAreNotOneValueAreRefused) {
    for (const char* t : {"", "{", "{\"a\": 1,}", "[1 2]", "{\"a\" 1}", "\"ouvert", "01x", "{} {}", "\"\\x\"",
                          "\"\\ud83d\"", "-", "1.", "tru", "\"a\nb\"", "{\"a\": 1} trop"}) {
        EXPECT_FALSE(cli::LitJson(t).has_value()) << t;
    }
    // A report cut by a full disk, deep or not, is refused rather than misread.
    EXPECT_FALSE(cli::LitJson(std::string(100000, '[')).has_value());
}

}  // namespace
}  // namespace convtol
