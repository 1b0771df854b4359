// Layout arithmetic of the message box.
#include <gtest/gtest.h>

#include "ui/disposition_message.h"

namespace convtol::ui {
namespace {

MesuresMessage Mesures(int largeurTexte, int largeurLegendePx, int nbBoutons) {
    MesuresMessage m;
    m.largeurTexte = largeurTexte;
    m.hauteurTexte = 195;
    m.largeurLegendePx = largeurLegendePx;
    m.nbBoutons = nbBoutons;
    m.cadreX = 90;
    m.cadreY = 375;
    return m;
}

TEST(DispositionMessage, UnBoutonSousUnTexteCourt) {
    // A short text: the box is at least twice the label's left plus the button.
    const auto d = DisposeMessage(Mesures(600, 20, 1));
    EXPECT_EQ(d.largeurBouton, (20 + 33) * 15);
    EXPECT_EQ(d.largeurRangee, d.largeurBouton);
    EXPECT_EQ(d.largeur, 1980 + d.largeurBouton);
    EXPECT_FALSE(d.retourLigne);
    // The icon (225 + 480) is lower than the label (195 + 195): the buttons go 20 pixels below it.
    ASSERT_EQ(d.boutons.size(), 1u);
    EXPECT_EQ(d.boutons[0].haut, 705 + 300);
    EXPECT_EQ(d.boutons[0].gauche, (d.largeur - 90 - d.largeurRangee) / 2);
    EXPECT_EQ(d.hauteur, 705 + 300 + 390 + 600);
    EXPECT_EQ(d.hauteurInterieure, d.hauteur - 375);
}

TEST(DispositionMessage, TroisBoutonsElargissentLaBoiteEtRestentCentres) {
    const auto d = DisposeMessage(Mesures(1500, 60, 3));
    const int b = (60 + 33) * 15, pas = b + 150;
    EXPECT_EQ(d.largeurBouton, b);
    EXPECT_EQ(d.pas, pas);
    EXPECT_EQ(d.largeurRangee, 3 * b + 2 * 150);
    EXPECT_EQ(d.largeur, 1980 + d.largeurRangee);  // wider than 990 + 1500 + 400
    ASSERT_EQ(d.boutons.size(), 3u);
    const int gauche = (d.largeurInterieure - d.largeurRangee) / 2;
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(d.boutons[k].gauche, gauche + k * pas);
        EXPECT_EQ(d.boutons[k].largeur, b);
    }
    // Centred: as much room on each side of the row, within a twip.
    const int droite = d.largeurInterieure - (d.boutons[2].gauche + b);
    EXPECT_LE(std::abs(droite - gauche), 1);
}

TEST(DispositionMessage, UnTexteLongSEnrouleA6000Twips) {
    auto m = Mesures(9000, 20, 1);
    m.hauteurEnveloppee = [](int largeur) { return largeur == 6000 ? 585 : -1; };
    const auto d = DisposeMessage(m);
    EXPECT_TRUE(d.retourLigne);
    EXPECT_EQ(d.texte.largeur, 6000);
    EXPECT_EQ(d.texte.hauteur, 585);
    EXPECT_EQ(d.largeur, 990 + 6000 + 400);
    EXPECT_EQ(d.boutons[0].haut, 195 + 585 + 300);
}

TEST(DispositionMessage, LeTitreElargitLaBoiteJusquALaLargeurDUnTexteLong) {
    // largeurTitre → box width, for a short text (990 + 600 + 400 = 1990 without it).
    const std::pair<int, int> cas[] = {
        {0, 1990},            // no caption
        {1500, 1990},         // fits already
        {5000, 5000},         // widened to it
        {20000, 990 + 6000 + 400},  // never wider than the widest text makes it
    };
    for (auto [titre, largeur] : cas) {
        auto m = Mesures(600, 20, 1);
        m.largeurTitre = titre;
        const auto d = DisposeMessage(m);
        EXPECT_EQ(d.largeur, std::max(largeur, 1980 + d.largeurBouton)) << titre;
        EXPECT_EQ(d.boutons[0].gauche, (d.largeurInterieure - d.largeurRangee) / 2) << titre;  // still centred
    }
}

TEST(DispositionMessage, RapportDePixelsDeLEcran) {
    auto m = Mesures(600, 20, 2);
    m.twipsParPixelX = 12;  // 120 dots per inch
    m.twipsParPixelY = 12;
    const auto d = DisposeMessage(m);
    EXPECT_EQ(d.largeurBouton, 53 * 12);
    EXPECT_EQ(d.largeurRangee, (2 * 53 + 10) * 12);
    EXPECT_EQ(d.boutons[0].haut, 705 + 240);
}

}  // namespace
}  // namespace convtol::ui
