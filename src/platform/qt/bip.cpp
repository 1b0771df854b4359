// The beep through the application's platform; see bip.h.
#include "platform/qt/bip.h"

#include <QApplication>
#include <QThread>

namespace convtol::plateforme {
namespace {
int emis = 0;
}

void Bip(int fois) {
    for (int i = 0; i < fois; ++i) {
        if (i > 0) QThread::msleep(120);
        QApplication::beep();
        ++emis;
    }
}

int BipsEmis() { return emis; }

}  // namespace convtol::plateforme
