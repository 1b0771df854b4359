// Twips-per-pixel ratios of the screen; see ecran.h.
#include "platform/qt/ecran.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace convtol::plateforme {
namespace {

// Gives null when the application has no screen at all, which is why both callers keep a 96 dpi
// default.
const QScreen* Ecran(const QWidget* w) {
    if (w && w->screen()) return w->screen();
    return QGuiApplication::primaryScreen();
}

}  // namespace

double TwipsParPixelX(const QWidget* w) {
    const QScreen* e = Ecran(w);
    const double dpi = e ? e->logicalDotsPerInchX() : 96.0;
    // A zero or negative density also counts as 96 dpi, so the divisor stays positive: 1440 / 96 =
    // 15, 1440 / 144 = 10.
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

double TwipsParPixelY(const QWidget* w) {
    const QScreen* e = Ecran(w);
    const double dpi = e ? e->logicalDotsPerInchY() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

int EnPixelsX(int twips, const QWidget* w) { return static_cast<int>(std::lround(twips / TwipsParPixelX(w))); }
int EnPixelsY(int twips, const QWidget* w) { return static_cast<int>(std::lround(twips / TwipsParPixelY(w))); }

// Position and size are rounded separately: at 96 dpi, left 7 and width 7 twips each give 0
// pixels, though their sum, 14, would give 1.
QRect EnPixels(int gauche, int haut, int largeur, int hauteur, const QWidget* w) {
    return QRect(EnPixelsX(gauche, w), EnPixelsY(haut, w), EnPixelsX(largeur, w), EnPixelsY(hauteur, w));
}

}  // namespace convtol::plateforme
