// Qt's French catalogue: the stock dialogs (the F4 folder search) speak French.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>

#include "app/qt/traduction.h"

namespace convtol::appli::qt {
namespace {

TEST(TraductionQt, LesDialoguesDeQtParlentFrancais) {
    ASSERT_TRUE(ChargeTraductionQt(*QCoreApplication::instance()))
        << "catalogue français de Qt introuvable (paquet qt6-translations-l10n)";
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:").toStdString(), "Voir dans :");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "Annuler");
    EXPECT_EQ(QLocale().language(), QLocale::French);
}

}  // namespace
}  // namespace convtol::appli::qt
