// ToucheFonction's key names and the choice of the button a key presses.
#include <gtest/gtest.h>

#include "ui/touches.h"

namespace convtol::ui {
namespace {

// Key codes are Windows virtual-key numbers: 112 to 123 are F1 to F12, 107 and 109 the numeric
// keypad's plus and minus.
TEST(Touches, NomsDesTouches) {
    EXPECT_EQ(NommeTouche(27)->nom, "ECHAP ESCAPE");
    EXPECT_TRUE(NommeTouche(112)->aide);
    EXPECT_TRUE(NommeTouche(112)->avale);
    EXPECT_EQ(NommeTouche(113)->nom, "F2");
    EXPECT_EQ(NommeTouche(120)->nom, "F9");
    EXPECT_EQ(NommeTouche(121)->nom, "F10");
    EXPECT_TRUE(NommeTouche(121)->avale);
    EXPECT_FALSE(NommeTouche(122)->avale);
    EXPECT_EQ(NommeTouche(123)->nom, "F12");
    // A name may hold several spellings separated by a space, so a caption using either one is
    // found in it.
    EXPECT_EQ(NommeTouche(13)->nom, "ENTREE ENTRÉE");
    EXPECT_EQ(NommeTouche(107)->nom, "+");
    EXPECT_EQ(NommeTouche(109)->nom, "-");
    EXPECT_FALSE(NommeTouche('A').has_value());
    EXPECT_FALSE(NommeTouche(124).has_value());
}

TEST(Touches, TexteDeLaLegende) {
    EXPECT_EQ(TexteToucheBouton("&Valider;F2"), "F2");
    EXPECT_EQ(TexteToucheBouton("&Quitter;Ech"), "ECH");
    // Only the first semicolon separates caption from key: the rest is trimmed at its ends and
    // upper-cased, keeping the inner space and second semicolon.
    EXPECT_EQ(TexteToucheBouton("&Quitter; ech ;x"), "ECH ;X");
    EXPECT_EQ(TexteToucheBouton("Ok"), "");
}

TEST(Touches, CorrespondanceParInclusion) {
    for (const char* l : {"A;Ech", "A;Esc", "A;echap", "A;ESCAPE"}) EXPECT_TRUE(ToucheCorrespond(l, "ECHAP ESCAPE")) << l;
    // The caption's key text is searched for inside the key name, so "F1" also matches "F10".
    for (const char* n : {"F1", "F10", "F11", "F12"}) EXPECT_TRUE(ToucheCorrespond("A;F1", n)) << n;
    EXPECT_FALSE(ToucheCorrespond("A;F1", "F2"));
    EXPECT_TRUE(ToucheCorrespond("A;Entrée", "ENTREE ENTRÉE"));
    // An empty key text must be refused explicitly, since a plain substring search finds it in
    // every name.
    EXPECT_FALSE(ToucheCorrespond("A;", "F2"));
    EXPECT_FALSE(ToucheCorrespond("A", "F2"));
}

TEST(Touches, ChoixDuBouton) {
    std::vector<BoutonCandidat> c = {
        {"Saisie", "x;F2", true, true, true},           // not a Bouton
        {"Bouton", "&Quitter;Ech", true, true, true},
        {"bouton", "&Valider;F2", false, true, true},  // not a library button
        {"Bouton", "&Valider;F2", true, true, false},   // disabled: passed over
        {"BOUTON", "&Autre;F2", true, true, true},
    };
    // Index 4 wins because candidates 0, 2 and 3 are each ruled out, and "BOUTON" matches whatever
    // its case.
    EXPECT_EQ(ChoisitBouton(c, "F2"), 4);
    EXPECT_EQ(ChoisitBouton(c, "ECHAP ESCAPE"), 1);
    c[1].visible = false;
    EXPECT_EQ(ChoisitBouton(c, "ECHAP ESCAPE"), -1);
    EXPECT_EQ(ChoisitBouton(c, "F3"), -1);
}

}  // namespace
}  // namespace convtol::ui
