// The main window's own reading of the settings file "ConvTol.Ini" (contexte/reglages.h): the
// chosen editions and the two folders put into the window's model at start-up.
#pragma once

#include "contexte/reglages.h"
#include "ui/menu.h"

namespace convtol::appli {

// Applies the file to the window's model at start-up: the pair of editions (an index outside
// 0..2, or a pair the window does not offer, gives origin Tolbrane DOS and destination Tolbrane
// Windows), the two folders trimmed, else the start-up defaults of the chosen editions, and the
// labels. Saisie(2) is not touched.
void LitReglages(ui::Menu& menu);

}  // namespace convtol::appli
