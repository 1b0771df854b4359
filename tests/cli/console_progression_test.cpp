// The progress of a long item in batch, on an injected clock: nothing for an item shorter than a
// second, then position, rate and time left; "PROGRESSION" lines at most once a second on a pipe,
// one line rewritten in place on a terminal and cleared before anything else is written.
#include "cli/console.h"

#include <gtest/gtest.h>

#include <sstream>

#include "run/catalogue.h"
#include "run/etat.h"
#include "ui/operateur.h"

namespace convtol {
namespace {

class ConsoleProgression : public ::testing::Test {
protected:
    void SetUp() override {
        run::ConstruitCatalogue();
        run::Element(13).NbTot = 1010;
        run::Element(14).NbTot = 10;
    }
    void TearDown() override {
        ui::DefinitOperateur(nullptr);
        run::Etat().LigneEnCours = 0;
    }
    // Row 13 for 4 seconds at 200 records a second, then row 14 for half a second.
    void Deroule(cli::Console& c) {
        double t = 0;
        c.horloge = [&t] { return t; };
        ui::DefinitOperateur(&c);
        run::Etat().LigneEnCours = 13;
        for (int k = 0; k <= 16; ++k) {
            t = k * 0.25;
            run::NbConvertis(13, k * 50);
        }
        c.ImageGrille(13, ui::Image::Aucun);
        run::Etat().LigneEnCours = 14;
        for (int k = 0; k <= 5; ++k) {
            t = 4 + k * 0.1;
            run::NbConvertis(14, k);
        }
        run::Etat().LigneEnCours = 0;
        c.ImageGrille(14, ui::Image::Complet);
    }
};

TEST_F(ConsoleProgression, OnAPipeOneLineASecondOnceTheItemHasLastedASecond) {
    std::ostringstream sortie, erreurs;
    cli::Console c(sortie, erreurs);
    Deroule(c);
    EXPECT_EQ(erreurs.str(),
              "PROGRESSION [Clients] 250 / 1010 (24 %), 200 enr./s, reste 3,8 s\n"
              "PROGRESSION [Clients] 450 / 1010 (44 %), 200 enr./s, reste 2,8 s\n"
              "PROGRESSION [Clients] 650 / 1010 (64 %), 200 enr./s, reste 1,8 s\n");
    EXPECT_NE(sortie.str().find(" 13  Clients"), std::string::npos);
    // Each row's time, for the reports: from its start to its picture.
    EXPECT_DOUBLE_EQ(c.DureeLigne(13), 4.0);
    EXPECT_NEAR(c.DureeLigne(14), 0.5, 1e-9);
    EXPECT_EQ(c.DureeLigne(15), 0.0);
}

TEST_F(ConsoleProgression, OnANarrowTerminalTheLineIsCutToItsWidth) {
    // A line that wraps could not be rewritten in place.
    std::ostringstream sortie, erreurs;
    cli::Console c(sortie, erreurs);
    c.terminal = true;
    c.colonnes = 30;
    Deroule(c);
    const std::string s = erreurs.str();
    ASSERT_NE(s.find("\rPROGRESSION [Clients] 250 / 1\033[K"), std::string::npos) << s;
    for (std::size_t p = s.find('\r'); p != std::string::npos; p = s.find('\r', p + 1))
        EXPECT_LE(s.find("\033[K", p) - p - 1, 29u);
}

TEST_F(ConsoleProgression, OnATerminalOneLineRewrittenAndClearedBeforeTheGrid) {
    // Standard output and error on one terminal: one stream shows their order.
    std::ostringstream ecran;
    cli::Console c(ecran, ecran);
    c.terminal = true;
    Deroule(c);
    const std::string s = ecran.str();
    EXPECT_EQ(s.rfind("\rPROGRESSION [Clients] 250 / 1010 (24 %), 200 enr./s, reste 3,8 s\033[K"
                      "\rPROGRESSION [Clients] 300 / 1010 (29 %), 200 enr./s, reste 3,5 s\033[K",
                      0),
              0u)
        << s;
    // Rewritten every fifth of a second, never with a line end, then cleared before row 13's line.
    const auto grille = s.find("  N° Fichiers");
    ASSERT_NE(grille, std::string::npos);
    EXPECT_EQ(s.substr(grille - 4, 4), "\r\033[K");
    EXPECT_EQ(s.substr(0, grille).find('\n'), std::string::npos);
    EXPECT_NE(s.find("PROGRESSION [Clients] 800 / 1010 (79 %), 200 enr./s, reste 1,1 s\033[K\r\033[K"), std::string::npos);
    // Row 14 lasted half a second: no progress after the grid.
    EXPECT_EQ(s.find("PROGRESSION", grille), std::string::npos) << s;
}

}  // namespace
}  // namespace convtol
