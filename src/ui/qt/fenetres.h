// The window services of the dialog layer on Qt: the simulated click (CliqueBouton), centring
// (CentreFenetre), showing a window (PopUp), the help hook (AfficheAide), the function keys of a
// window's buttons (ToucheFonction) and the mouse pointer (hourglass or arrow).
#pragma once

#include <QPointer>
#include <QWidget>

namespace convtol::ui::qt {

// Posts a left-button press and release at the client point (1, 1) of the control: the click
// happens when the event queue next runs, after the current handler has returned.
void CliqueBouton(QWidget* controle);

// Centres the window on its screen (left and top raised to 0 when negative).
void CentreFenetre(QWidget* fenetre, bool inutilise = false);

// Shows enfant, modal when bit 0 of modal is set (returns once it is hidden); parent is left as
// it is. True when the window was shown; when it vanished while being shown, ctlRetour (if any)
// takes the focus and the result is false.
bool PopUp(QWidget* parent, QWidget* enfant, QWidget* ctlRetour, int modal);

// The help hook of F1 and of the "Aide" button: the system has no help to show, so nothing
// happens and the window stays as it is.
void AfficheAide(QWidget* fenetre, int contexte = 0);

// For a key going down in a window: presses the window's first visible, enabled button named
// "Bouton" whose caption names the key after ";" (F2 = "&Valider;F2", Escape = "&Quitter;Ech").
// code may be set to 0 (F1, F10: the key goes no further). Nothing with Shift, Ctrl or Alt held,
// or while a previous call is still moving the focus (a refusal box is on the screen). The focus
// goes to the button first, so a field that refuses to be left prevents the press; the press is
// posted (CliqueBouton), so what the button starts runs after the key handler has returned.
void ToucheFonction(QWidget* fenetre, int& code, Qt::KeyboardModifiers modificateurs);

// The hourglass over the whole application (idempotent both ways).
void Sablier(bool occupe);
bool SablierAffiche();

// While it lives, the pointer is the arrow (a message box during a run).
class FlecheTemporaire {
public:
    FlecheTemporaire();
    ~FlecheTemporaire();
    FlecheTemporaire(const FlecheTemporaire&) = delete;
    FlecheTemporaire& operator=(const FlecheTemporaire&) = delete;
};

}  // namespace convtol::ui::qt
