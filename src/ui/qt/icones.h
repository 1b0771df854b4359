// The message box's three icons, drawn by code (32 × 32): a red disc with a white "!", a yellow
// disc with a black "i", a blue disc with a white "?".
#pragma once

#include <QPixmap>

#include "ui/texte_message.h"

namespace convtol::ui::qt {

// The icon at the given device pixel ratio; a null pixmap for Icone::Aucune.
QPixmap PixmapIcone(Icone icone, qreal ratio = 1.0);

}  // namespace convtol::ui::qt
