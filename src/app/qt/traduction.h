// Qt's own French translation for the window front end: the stock dialogs Qt draws (the folder
// search of F4, the standard boxes) and the context menus of the entry fields speak French like
// the rest of the program. The catalogues come with Debian's Qt translations package; the
// translator is owned by the application object once loaded.
#pragma once

class QCoreApplication;

namespace convtol::appli::qt {

// Installs Qt's French catalogue on the application and makes French the default locale (dates
// and numbers in the stock dialogs). False, with the program still usable in Qt's English, when
// the catalogue is not installed.
bool ChargeTraductionQt(QCoreApplication& application);

}  // namespace convtol::appli::qt
