// Window services on Qt; see fenetres.h.
#include "ui/qt/fenetres.h"

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QScreen>
#include <exception>
#include <vector>

#include "platform/qt/controles.h"
#include "ui/message.h"
#include "ui/touches.h"

namespace convtol::ui::qt {
namespace {

bool touchesActives = false;
bool sablier = false;
int fleches = 0;               // arrows asked for on top of the hourglass
bool curseurInstalle = false;  // our override cursor is on Qt's stack

// One override cursor for both requests: the arrow wins over the hourglass.
void AppliqueCurseur() {
    const bool voulu = fleches > 0 || sablier;
    const Qt::CursorShape forme = fleches > 0 ? Qt::ArrowCursor : Qt::WaitCursor;
    if (voulu && !curseurInstalle) QApplication::setOverrideCursor(forme);
    else if (voulu) QApplication::changeOverrideCursor(forme);
    else if (curseurInstalle) QApplication::restoreOverrideCursor();
    curseurInstalle = voulu;
}

}  // namespace

void CliqueBouton(QWidget* controle) {
    if (!controle) return;
    const QPointF local(1, 1);
    const QPointF global = controle->mapToGlobal(local);
    QCoreApplication::postEvent(controle, new QMouseEvent(QEvent::MouseButtonPress, local, local, global,
                                                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(controle, new QMouseEvent(QEvent::MouseButtonRelease, local, local, global,
                                                          Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

void CentreFenetre(QWidget* fenetre, bool) {
    if (!fenetre) return;
    const QScreen* ecran = fenetre->screen() ? fenetre->screen() : QGuiApplication::primaryScreen();
    if (!ecran) return;
    const QRect zone = ecran->geometry();
    const QSize cadre = fenetre->frameGeometry().size();
    const int gauche = std::max(0, (zone.width() - cadre.width()) / 2);
    const int haut = std::max(0, (zone.height() - cadre.height()) / 2);
    fenetre->move(zone.left() + gauche, zone.top() + haut);
}

bool PopUp(QWidget*, QWidget* enfant, QWidget* ctlRetour, int modal) {
    plateforme::GestFleches(-1);
    if (!enfant) return false;
    QPointer<QWidget> garde(enfant);
    bool montre = true;
    try {
        if (modal & 1) {
            if (auto* d = qobject_cast<QDialog*>(enfant)) {
                d->exec();
            } else {
                enfant->setWindowModality(Qt::ApplicationModal);
                enfant->show();
            }
        } else {
            enfant->show();
            enfant->raise();
        }
        if (!garde) {
            // Unloaded while being shown.
            if (ctlRetour) ctlRetour->setFocus();
            montre = false;
        }
    } catch (const std::exception& e) {
        RapportErreur("PopUp", e);
        montre = false;
    }
    return montre;
}

void AfficheAide(QWidget*, int) {}

void ToucheFonction(QWidget* fenetre, int& code, Qt::KeyboardModifiers modificateurs) {
    if (modificateurs & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return;
    if (touchesActives || !fenetre) return;
    try {
        const auto nom = NommeTouche(code);
        if (!nom) return;
        if (nom->avale) code = 0;
        if (nom->aide) {
            AfficheAide(fenetre);
            return;
        }
        // The window's controls in their order.
        const auto enfants = fenetre->findChildren<QWidget*>();
        std::vector<BoutonCandidat> candidats;
        candidats.reserve(enfants.size());
        for (QWidget* w : enfants) {
            auto* b = qobject_cast<plateforme::StdBout*>(w);
            candidats.push_back({w->objectName().toStdString(), b ? b->Legende().toStdString() : std::string(),
                                 b != nullptr, w->isVisible(), w->isEnabled()});
        }
        const int i = ChoisitBouton(candidats, nom->nom);
        if (i < 0) return;
        // The focus moves at once: the field being left runs its check now (a refusal shows its
        // message and keeps the focus). The event queue is not run here: a press posted earlier
        // would then start its work (a whole run, for Valider) inside this key handler, with the
        // keys blocked until it ended. The click itself is posted, so it happens once the key
        // has been handled.
        QPointer<QWidget> f(fenetre);
        QPointer<QWidget> bouton(enfants[i]);
        touchesActives = true;
        bouton->setFocus(Qt::OtherFocusReason);
        touchesActives = false;
        if (f && bouton && QApplication::focusWidget() == bouton) CliqueBouton(bouton);
    } catch (const std::exception& e) {
        touchesActives = false;
        RapportErreur("(FKD)", e);
    }
}

void Sablier(bool occupe) {
    if (occupe == sablier) return;
    sablier = occupe;
    AppliqueCurseur();
}

bool SablierAffiche() { return sablier; }

FlecheTemporaire::FlecheTemporaire() {
    ++fleches;
    AppliqueCurseur();
}
FlecheTemporaire::~FlecheTemporaire() {
    --fleches;
    AppliqueCurseur();
}

}  // namespace convtol::ui::qt
