// Layout of the message box as arithmetic on measured sizes, so that it is exact and testable
// without widgets: the label sizes itself to its text (6000 twips at most, then it wraps and grows
// downwards), the box widens to the buttons and to its caption (which names the record or the
// folder concerned and is not to be cut), up to the width the widest text gives it, the buttons
// share one width and stay centred in a row under the lower of the label and the icon. Sizes are in twips (1/1440 inch); the caller
// measures in pixels and gives the screen's twips-per-pixel ratios.
#pragma once

#include <functional>
#include <vector>

namespace convtol::ui {

// The box as designed (twips).
namespace dessin {
inline constexpr int GaucheTexte = 990, HautTexte = 195;
inline constexpr int GaucheIcone = 240, HautIcone = 225, TailleIcone = 480;
inline constexpr int HauteurBouton = 390;
inline constexpr int LargeurTexteMax = 6000;
inline constexpr int MargeDroite = 400;  // right of the label, in the box width
inline constexpr int MargeBas = 600;     // under the buttons, in the box height
inline constexpr int EcartBoutonsPx = 10, ExtraBoutonPx = 33, EcartSousTextePx = 20;
}  // namespace dessin

struct MesuresMessage {
    double twipsParPixelX = 15, twipsParPixelY = 15;
    int largeurTexte = 0;  // the label without word wrap: width of its longest line
    int hauteurTexte = 0;  // and its height
    // Height of the label wrapped within the given width (used only beyond 6000 twips).
    std::function<int(int largeur)> hauteurEnveloppee;
    int largeurLegendePx = 0;  // widest caption as the font measures it, "&" included
    int nbBoutons = 1;
    // Frame of the window: outer size minus inner size, horizontally and vertically.
    int cadreX = 0, cadreY = 0;
    // The caption as the title bar needs it: its text, the window's icon and close box (0: none).
    int largeurTitre = 0;
};

struct Rect {
    int gauche = 0, haut = 0, largeur = 0, hauteur = 0;
    bool operator==(const Rect&) const = default;
};

struct DispositionMessage {
    int largeur = 0, hauteur = 0;  // the box, frame included
    int largeurInterieure = 0, hauteurInterieure = 0;
    Rect icone;
    Rect texte;
    bool retourLigne = false;  // the label wraps (its text was wider than 6000 twips)
    int largeurBouton = 0;     // B
    int pas = 0;               // P, from one button's left to the next
    int largeurRangee = 0;     // R, the whole row of buttons
    std::vector<Rect> boutons;  // left to right
};

// Requires nbBoutons >= 1.
DispositionMessage DisposeMessage(const MesuresMessage& m);

}  // namespace convtol::ui
