// The pictures of the main window, drawn by code: the three outcome pictures of a catalogue row
// ("COMPLET" a green tick, "AUCUN" a grey dash, "PARTIEL" an orange half disc; 15 × 15) and the
// status bar's logo.
#pragma once

#include <QPixmap>

#include "ui/operateur.h"

namespace convtol::appli::qt {

// The outcome picture; a null pixmap for Image::Aucune (no picture).
QPixmap PixmapResultat(ui::Image image, qreal ratio = 1.0);
// The status bar's logo (side pixels square).
QPixmap PixmapLogo(int cote, qreal ratio = 1.0);

}  // namespace convtol::appli::qt
