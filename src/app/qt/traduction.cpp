// Qt's French catalogue; see traduction.h.
#include "app/qt/traduction.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace convtol::appli::qt {

bool ChargeTraductionQt(QCoreApplication& application) {
    const QLocale francais(QLocale::French, QLocale::France);
    QLocale::setDefault(francais);
    auto* traducteur = new QTranslator(&application);
    // "qt" gathers the catalogues of every Qt module installed (qtbase for the widgets).
    if (!traducteur->load(francais, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducteur;
        return false;
    }
    return QCoreApplication::installTranslator(traducteur);
}

}  // namespace convtol::appli::qt
