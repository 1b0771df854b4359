// The progress window's state machine and its time-left estimate, on a clock the test moves.
#include <gtest/gtest.h>

#include "ui/operateur_script.h"
#include "ui/progression.h"

namespace convtol::ui {
namespace {

// Checks how a number of seconds becomes the time-left text, then drives a Progression and reads
// what it showed from the scripted operator op. SetProgress opens the window or restarts its
// measure, DoProgress moves the bar and works out the estimate, and FinProgress or destruction
// closes it. The estimate is elapsed time × (100 - percent) / percent, so the tests on it move
// maintenant before they call DoProgress.
TEST(TempsRestant, TableDesTextes) {
    // Rounding goes to the next step strictly above: 10 seconds under a minute, 1 minute under an
    // hour, 10 minutes beyond. So 10 gives 20 seconds, 59 gives 60 and reads as 1 minute, and 4000
    // (1 h 6 min 40 s) gives 1 h 10. One second left gives an empty text.
    const std::pair<long long, const char*> cas[] = {
        {7, "10 secondes restantes ..."},
        {10, "20 secondes restantes ..."},
        {59, "1 minute restante ..."},
        {60, "2 minutes restantes ..."},
        {125, "3 minutes restantes ..."},
        {3599, "1 heure restante ..."},
        {3600, "1 heure 10 minutes restantes ..."},
        {4000, "1 heure 10 minutes restantes ..."},
        {7300, "2 heures 10 minutes restantes ..."},
        {2, "10 secondes restantes ..."},
        {1, ""},
    };
    for (const auto& [r, texte] : cas) EXPECT_EQ(TexteTempsRestant(r), texte) << r;
}

class ProgressionTest : public ::testing::Test {
protected:
    double maintenant = 1000;
    // Declared before prog, so it is destroyed after it: the end of prog closes the window, and op
    // has to be there to record that.
    test::OperateurScript op;
    // The lambda reads maintenant at each call, so a test that adds to it moves the clock prog
    // sees.
    Progression prog{[this] { return maintenant; }};
};

TEST_F(ProgressionTest, PremierAffichageEtTexteParDefaut) {
    EXPECT_TRUE(prog.SetProgress("Conversion Tolbrane Dos", 200, 50));
    EXPECT_TRUE(op.progressionOuverte);
    EXPECT_TRUE(op.sablier);
    EXPECT_EQ(op.progression.legende, "Conversion Tolbrane Dos");
    EXPECT_FALSE(op.progression.lignesVisibles);
    EXPECT_EQ(op.progression.pourcent, 25);
    EXPECT_FALSE(op.progression.tempsVisible);

    // Passing a title and a file name on a window already open is what brings up the two lines.
    prog.SetProgress("Conversion Tolbrane Dos", 200, 0, "Conversion en cours ...", "CLIENT.BTR");
    EXPECT_TRUE(op.progression.lignesVisibles);
    EXPECT_EQ(op.progression.titre, "Conversion en cours ...");
    EXPECT_EQ(op.progression.fichier, "CLIENT.BTR");
}

TEST_F(ProgressionTest, TotalNulFermeLaFenetre) {
    prog.SetProgress("T", 0, 0);
    EXPECT_FALSE(op.progressionOuverte);
    EXPECT_EQ(op.fermeturesProgression, 1);
    EXPECT_FALSE(prog.Affichee());
}

// The percentage is clamped to 0..100 before display: 500 of 200 would be 250 %, and -3 would be
// negative.
TEST_F(ProgressionTest, BornesEtArrondiAuPair) {
    prog.SetProgress("T", 200, 0);
    prog.DoProgress(500);
    EXPECT_EQ(op.progression.pourcent, 100);
    prog.DoProgress(-3);
    EXPECT_EQ(op.progression.pourcent, 0);
    prog.DoProgress(1);  // 0.5 % goes to the even neighbour
    EXPECT_EQ(op.progression.pourcent, 0);
    prog.DoProgress(3);  // 1.5 %
    EXPECT_EQ(op.progression.pourcent, 2);
}

// Both conditions must hold. After 4 s, 10 % is far enough but too early; after 104 s, 1 % is late
// enough but would extrapolate to almost three hours.
TEST_F(ProgressionTest, PasDEstimationAvantCinqSecondesNiAUnPourCent) {
    prog.SetProgress("T", 100, 0);
    maintenant += 4;
    prog.DoProgress(10);
    EXPECT_FALSE(op.progression.tempsVisible);
    maintenant += 100;
    prog.DoProgress(1);  // 1 %: no estimate however long it took
    EXPECT_FALSE(op.progression.tempsVisible);
    prog.DoProgress(20);  // 104 s for 20 %: 416 s left
    EXPECT_TRUE(op.progression.tempsVisible);
    EXPECT_EQ(op.progression.tempsRestant, "7 minutes restantes ...");
}

TEST_F(ProgressionTest, LEstimationNeFaitQueBaisser) {
    prog.SetProgress("T", 100, 0);
    maintenant += 45;
    prog.DoProgress(20);  // 180 s left: "4 minutes" (rounded up a whole step)
    EXPECT_EQ(op.progression.tempsRestant, "4 minutes restantes ...");
    // Kept to show that an estimate which is held back also leaves this counter alone.
    const int evenements = op.evenements;
    EXPECT_GT(evenements, 0);
    maintenant += 60;
    prog.DoProgress(21);  // slower now: 395 s, not shown
    EXPECT_EQ(op.progression.tempsRestant, "4 minutes restantes ...");
    EXPECT_EQ(op.evenements, evenements);
    maintenant += 10;
    prog.DoProgress(50);  // 115 s: 2 minutes replaces it
    EXPECT_EQ(op.progression.tempsRestant, "2 minutes restantes ...");
}

TEST_F(ProgressionTest, PresqueFiniAbandonneLEstimation) {
    prog.SetProgress("T", 100, 0);
    maintenant += 10;
    prog.DoProgress(50);
    EXPECT_TRUE(op.progression.tempsVisible);
    maintenant += 90;
    prog.DoProgress(99);  // 1 s left: the estimate goes and does not come back
    EXPECT_FALSE(op.progression.tempsVisible);
    maintenant += 500;
    // 600 s for 60 % would give 400 s left, yet the line stays hidden, because giving up lasts for
    // the rest of the run.
    prog.DoProgress(60);
    EXPECT_FALSE(op.progression.tempsVisible);
}

TEST_F(ProgressionTest, UnNouveauSetProgressRelanceLeChronometre) {
    prog.SetProgress("A", 100, 0);
    maintenant += 30;
    prog.DoProgress(50);
    EXPECT_TRUE(op.progression.tempsVisible);
    prog.SetProgress("B", 100, 0);
    EXPECT_FALSE(op.progression.tempsVisible);
    EXPECT_EQ(op.progression.legende, "B");
    // Three seconds after the restart is too early; a clock still counting from "A" would read 33
    // s and show an estimate. At 6 s and 70 % it is allowed again.
    maintenant += 3;
    prog.DoProgress(60);
    EXPECT_FALSE(op.progression.tempsVisible);
    maintenant += 3;
    prog.DoProgress(70);
    EXPECT_TRUE(op.progression.tempsVisible);
}

TEST_F(ProgressionTest, LignesDeTitreEtDeDetail) {
    prog.SetProgress("T", 100, 0, "Titre", "a.btr");
    prog.DoProgress(5, std::nullopt, "Autre titre");  // a title without a file changes nothing
    EXPECT_EQ(op.progression.titre, "Titre");
    prog.DoProgress(5, "b.btr", "Autre titre");
    EXPECT_EQ(op.progression.titre, "Autre titre");
    EXPECT_EQ(op.progression.fichier, "b.btr");
    // Ending the run also puts the total back to 0, besides closing the window.
    prog.FinProgress();
    EXPECT_FALSE(op.progressionOuverte);
    EXPECT_EQ(prog.Total(), 0);
}

TEST_F(ProgressionTest, LaFenetreSeFermeAvecLInstance) {
    {
        // A second instance in its own block, so that its destructor runs before the last check,
        // with no FinProgress call.
        Progression p{[this] { return maintenant; }};
        p.SetProgress("T", 10, 1);
        EXPECT_TRUE(op.progressionOuverte);
    }
    EXPECT_FALSE(op.progressionOuverte);
}

}  // namespace
}  // namespace convtol::ui
