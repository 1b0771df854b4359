// The screen's twips-per-pixel ratios and the conversions the windows use to place their
// controls from design sizes in twips (1/1440 inch).
#pragma once

#include <QRect>

class QWidget;

namespace convtol::plateforme {

// Twips per logical pixel, horizontally and vertically (15 on a 96 dpi screen).
double TwipsParPixelX(const QWidget* w = nullptr);
double TwipsParPixelY(const QWidget* w = nullptr);
// Twips to pixels, rounded to the nearest.
int EnPixelsX(int twips, const QWidget* w = nullptr);
int EnPixelsY(int twips, const QWidget* w = nullptr);
// A rectangle given in twips (left, top, width, height), in pixels.
QRect EnPixels(int gauche, int haut, int largeur, int hauteur, const QWidget* w = nullptr);

}  // namespace convtol::plateforme
