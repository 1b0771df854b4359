// The control-library stand-ins on Qt widgets; see controles.h.
#include "platform/qt/controles.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QList>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimer>

namespace convtol::plateforme {

namespace {

// A press on a button that takes the focus on a click. Qt hands a real press the focus before
// delivering it; a posted one (CliqueBouton) takes it here, as a click would. When the field
// being left refused (its message has been shown, it kept the focus), the press is no press:
// the button is neither clicked nor left drawn down waiting for a release that has gone.
// (The focus is the window's own: after a message box the window may not be active yet.)
bool PressionAdmise(QAbstractButton* b, QMouseEvent* e) {
    auto aLeFocus = [b] { return b->window()->focusWidget() == b; };
    if ((b->focusPolicy() & Qt::ClickFocus) != Qt::ClickFocus || aLeFocus()) return true;
    if (!e->spontaneous()) b->setFocus(Qt::MouseFocusReason);
    if (!aLeFocus()) {
        e->ignore();
        return false;
    }
    return true;
}

}  // namespace

// ---- StdCoche ---------------------------------------------------------------------------------

StdCoche::StdCoche(const QString& legende, QWidget* parent) : QRadioButton(legende, parent) {
    // The window sets exactly one option of each array itself.
    setAutoExclusive(false);
}

void StdCoche::nextCheckState() {
    // A click sets the option; clearing the others is the window's business.
    setChecked(true);
}

void StdCoche::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && !PressionAdmise(this, e)) return;
    QRadioButton::mousePressEvent(e);
}

void StdCoche::focusInEvent(QFocusEvent* e) {
    QRadioButton::focusInEvent(e);
    emit focusRecu();
}

// ---- StdSais ----------------------------------------------------------------------------------

FormatSaisie LitFormatSaisie(const QString& format) {
    FormatSaisie f;
    const auto morceaux = format.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    static const QRegularExpression typeLongueur(QStringLiteral("^[A-Za-z](\\d+)$"));
    for (int i = 0; i < morceaux.size(); ++i) {
        const QString& m = morceaux[i];
        if (i == 0) {
            const auto t = typeLongueur.match(m);
            if (t.hasMatch()) {
                bool ok = false;
                const int n = t.captured(1).toInt(&ok);
                if (ok && n > 0) f.longueur = n;
                continue;
            }
        }
        if (m.compare(QLatin1String("RCH"), Qt::CaseInsensitive) == 0) f.recherche = true;
        else if (m.compare(QLatin1String("Sel=-1"), Qt::CaseInsensitive) == 0) f.selectionTout = true;
        else if (m == QLatin1String("Car=M")) f.majuscules = true;
    }
    return f;
}

StdSais::StdSais(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!format_.majuscules || t == t.toUpper()) return;
        const int pos = cursorPosition();
        setText(t.toUpper());
        setCursorPosition(pos);
    });
}

void StdSais::DefinitFormat(const QString& format) {
    format_ = LitFormatSaisie(format);
    setMaxLength(format_.longueur > 0 ? format_.longueur : 32767);
}

void StdSais::DefinitTexte(const QString& texte) {
    setText(texte);
    precedent_ = text();  // as the length limit left it
}

void StdSais::GardeFocus() { setFocus(Qt::OtherFocusReason); }

void StdSais::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F4 && !ModificateurTenu(e)) {
        if (format_.recherche) emit recherche();
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void StdSais::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (format_.selectionTout) QTimer::singleShot(0, this, [p = QPointer<StdSais>(this)] {
        if (p && p->hasFocus()) p->selectAll();
    });
    emit focusRecu();
}

void StdSais::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // The window losing its activation (a message box, another program) is not leaving the field.
    switch (e->reason()) {
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
        case Qt::MenuBarFocusReason:
        case Qt::NoFocusReason:
            return;
        default:
            break;
    }
    if (enValidation_ || !window()->isActiveWindow()) return;
    enValidation_ = true;
    bool refuse = false;
    emit validation(&refuse);
    enValidation_ = false;
    if (refuse) GardeFocus();
}

// ---- StdBout ----------------------------------------------------------------------------------

StdBout::StdBout(const QString& legende, QWidget* parent, bool avecTouche)
    : QPushButton(parent), avecTouche_(avecTouche) {
    setAutoDefault(false);
    DefinitLegende(legende);
}

void StdBout::DefinitLegende(const QString& legende) {
    legende_ = legende;
    const int p = avecTouche_ ? legende.indexOf(QLatin1Char(';')) : -1;
    setText(p < 0 ? legende : legende.left(p));
}

void StdBout::paintEvent(QPaintEvent*) {
    // The style marks the focus only after a Tab, but the program moves it itself (a message box
    // gives it to its "+" button, a function key to its button): the mark shows whatever moved
    // it, so the operator sees which button Enter or Space presses.
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (hasFocus()) option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    p.drawControl(QStyle::CE_PushButton, option);
}

void StdBout::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && !PressionAdmise(this, e)) return;
    QPushButton::mousePressEvent(e);
}

// ---- StdLabel ---------------------------------------------------------------------------------

StdLabel::StdLabel(const QString& texte, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setText(texte);
}

// ---- GestFleches --------------------------------------------------------------------------------

namespace {

class Fleches final : public QObject {
public:
    QList<QPointer<QWidget>> fenetres;

    bool Active(const QWidget* fenetre) const {
        for (const auto& f : fenetres)
            if (f == fenetre) return true;
        return false;
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() != Qt::Key_Up && k->key() != Qt::Key_Down) || ModificateurTenu(k)) return false;
        auto* champ = qobject_cast<StdSais*>(o);
        if (!champ || !Active(champ->window())) return false;
        const bool suivant = k->key() == Qt::Key_Down;
        // Along the focus chain up to the window itself: the last field does not wrap to the first.
        QWidget* fenetre = champ->window();
        for (QWidget* w = suivant ? champ->nextInFocusChain() : champ->previousInFocusChain();
             w && w != champ && w != fenetre; w = suivant ? w->nextInFocusChain() : w->previousInFocusChain()) {
            auto* autre = qobject_cast<StdSais*>(w);
            if (autre && autre->window() == champ->window() && autre->isVisible() && autre->isEnabled() &&
                (autre->focusPolicy() & Qt::TabFocus)) {
                autre->setFocus(suivant ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
        }
        return false;  // no other field: the key goes on to the field and its window
    }
};

Fleches* LesFleches() {
    static Fleches* f = [] {
        auto* n = new Fleches;
        n->setParent(qApp);
        qApp->installEventFilter(n);
        return n;
    }();
    return f;
}

}  // namespace

int GestFleches(int mode) {
    QWidget* fenetre = QApplication::activeWindow();
    if (!fenetre) return 0;
    auto* f = LesFleches();
    const int avant = f->Active(fenetre) ? -1 : 0;
    f->fenetres.removeIf([](const QPointer<QWidget>& p) { return p.isNull(); });
    if (mode == -1 && !avant) f->fenetres.append(fenetre);
    if (mode == 0) f->fenetres.removeIf([fenetre](const QPointer<QWidget>& p) { return p == fenetre; });
    return avant;
}

// ---- Key codes --------------------------------------------------------------------------------

int CodeTouche(const QKeyEvent* e) {
    const int k = e->key();
    const bool pave = e->modifiers() & Qt::KeypadModifier;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9 && !pave) return '0' + (k - Qt::Key_0);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return 96 + (k - Qt::Key_0);
    switch (k) {
        case Qt::Key_Escape: return 27;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Plus: return pave ? 107 : 0;
        case Qt::Key_Minus: return pave ? 109 : 0;
        case Qt::Key_Asterisk: return pave ? 106 : 0;
        case Qt::Key_Slash: return pave ? 111 : 0;
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return 9;
        case Qt::Key_Space: return 32;
        case Qt::Key_PageUp: return 33;
        case Qt::Key_PageDown: return 34;
        case Qt::Key_End: return 35;
        case Qt::Key_Home: return 36;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        case Qt::Key_Insert: return 45;
        case Qt::Key_Delete: return 46;
        default: return 0;
    }
}

bool ModificateurTenu(const QKeyEvent* e) {
    return e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

}  // namespace convtol::plateforme
