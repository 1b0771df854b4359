// Layout arithmetic of the message box; see disposition_message.h.
#include "ui/disposition_message.h"

#include <algorithm>
#include <cmath>

namespace convtol::ui {

namespace {
int EnTwips(double pixels, double ratio) { return static_cast<int>(std::lround(pixels * ratio)); }
}  // namespace

DispositionMessage DisposeMessage(const MesuresMessage& m) {
    using namespace dessin;
    DispositionMessage d;
    const int n = std::max(1, m.nbBoutons);

    // The label takes the width of its longest line, up to 6000 twips; beyond, it wraps there.
    d.texte = {GaucheTexte, HautTexte, m.largeurTexte, m.hauteurTexte};
    if (m.largeurTexte > LargeurTexteMax) {
        d.retourLigne = true;
        d.texte.largeur = LargeurTexteMax;
        d.texte.hauteur = m.hauteurEnveloppee ? m.hauteurEnveloppee(LargeurTexteMax) : m.hauteurTexte;
    }
    d.icone = {GaucheIcone, HautIcone, TailleIcone, TailleIcone};
    d.largeur = GaucheTexte + d.texte.largeur + MargeDroite;

    d.largeurBouton = EnTwips(m.largeurLegendePx + ExtraBoutonPx, m.twipsParPixelX);
    d.pas = EnTwips(m.largeurLegendePx + ExtraBoutonPx + EcartBoutonsPx, m.twipsParPixelX);
    d.largeurRangee = EnTwips(static_cast<double>(n) * (m.largeurLegendePx + ExtraBoutonPx) +
                                  (n - 1) * EcartBoutonsPx,
                              m.twipsParPixelX);
    d.largeur = std::max(d.largeur, 2 * GaucheTexte + d.largeurRangee);
    // The caption whole, as far as the widest text would widen the box.
    d.largeur = std::max(d.largeur, std::min(m.largeurTitre, GaucheTexte + LargeurTexteMax + MargeDroite));

    const int haut = std::max(d.texte.haut + d.texte.hauteur, d.icone.haut + d.icone.hauteur) +
                     EnTwips(EcartSousTextePx, m.twipsParPixelY);
    d.largeurInterieure = d.largeur - m.cadreX;
    const int gauche = (d.largeurInterieure - d.largeurRangee) / 2;
    for (int k = 0; k < n; ++k) d.boutons.push_back({gauche + k * d.pas, haut, d.largeurBouton, HauteurBouton});

    d.hauteur = haut + HauteurBouton + MargeBas;
    d.hauteurInterieure = d.hauteur - m.cadreY;
    return d;
}

}  // namespace convtol::ui
