// Stand-ins for the maker's control library on Qt widgets: the option button (StdCoche), the
// entry field with its input format (StdSais), the button whose caption carries its key after
// ";" (StdBout), the text label (StdLabel), and GestFleches (arrow keys between entry fields).
// The windows build from these; the captions, modes, formats and lengths they are given are
// the system's own.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

class QKeyEvent;

namespace convtol::plateforme {

// Option button: its state is set by the program (the window's model); a click asks for it and
// never clears a set option by itself.
class StdCoche : public QRadioButton {
    Q_OBJECT
public:
    explicit StdCoche(const QString& legende = {}, QWidget* parent = nullptr);

signals:
    void focusRecu();

protected:
    void nextCheckState() override;
    // A press that could not take the focus (a field refused to be left) is no click.
    void mousePressEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
};

// The entry field's design: its format text, e.g. "A8 Car=m Sel=-1 " or
// "A30000 Car=m RCH Sel=-1 ": a type letter and a maximum length, "RCH" for the F4 search,
// "Sel=-1" to select the whole text on entry, "Car=M" upper-cases what is typed.
struct FormatSaisie {
    int longueur = 0;           // maximum characters, 0 for no limit
    bool recherche = false;     // F4 raises the search event
    bool selectionTout = false;
    bool majuscules = false;
};
FormatSaisie LitFormatSaisie(const QString& format);

// Single-line entry field. It keeps the previous text (the text when it was last set by the
// program or accepted), so that the window can tell whether the operator changed it; leaving
// it with a change raises `validation`, whose handler may refuse (the field then keeps the focus).
class StdSais : public QLineEdit {
    Q_OBJECT
public:
    explicit StdSais(QWidget* parent = nullptr);

    void DefinitMode(const QString& mode) { mode_ = mode; }
    const QString& Mode() const { return mode_; }
    void DefinitFormat(const QString& format);
    const FormatSaisie& Format() const { return format_; }

    // The program sets the text: it also becomes the previous text.
    void DefinitTexte(const QString& texte);
    const QString& TextePrecedent() const { return precedent_; }
    bool Change() const { return text() != precedent_; }
    // The current text is accepted: it becomes the previous text.
    void Accepte() { precedent_ = text(); }
    // Takes the focus back at once (after a refused entry).
    void GardeFocus();

signals:
    void focusRecu();
    // F4 in a field whose format carries "RCH".
    void recherche();
    // The operator leaves the field while its window is active; set *refuse to keep the focus.
    void validation(bool* refuse);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    QString mode_;
    FormatSaisie format_;
    QString precedent_;
    bool enValidation_ = false;
};

// Push button whose caption is the visible text, ";" and the name of the key that presses it
// ("&Valider;F2"). With avecTouche false the whole caption is shown (the message box's buttons,
// whose ";" comes from a "," of the button list).
class StdBout : public QPushButton {
    Q_OBJECT
public:
    explicit StdBout(const QString& legende = {}, QWidget* parent = nullptr, bool avecTouche = true);
    void DefinitLegende(const QString& legende);
    const QString& Legende() const { return legende_; }

protected:
    // A press that could not take the focus (a field refused to be left) is no click.
    void mousePressEvent(QMouseEvent* e) override;
    // The focus mark is drawn however the focus came.
    void paintEvent(QPaintEvent* e) override;

private:
    QString legende_;
    bool avecTouche_;
};

// Text label: plain text, "&" shown as it is.
class StdLabel : public QLabel {
    Q_OBJECT
public:
    explicit StdLabel(const QString& texte = {}, QWidget* parent = nullptr);
};

// -1 switches on, for the active window, the arrow keys between entry fields (Up: previous field,
// Down: next one; past the first or last field the key is left to the field and its window);
// 0 switches them off. Returns the previous setting for that window (-1 or 0).
int GestFleches(int mode);

// The key code of a keyboard event as the windows number keys (Escape 27, Enter 13, F1 112 …
// F12 123, numeric-pad + 107 and - 109, letters and digits their upper-case character); 0 for
// the others.
int CodeTouche(const QKeyEvent* e);
// Shift, Ctrl or Alt held.
bool ModificateurTenu(const QKeyEvent* e);

}  // namespace convtol::plateforme
