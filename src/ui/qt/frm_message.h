// frmMessage, the system's message box, and AfficheMessage on Qt. The text and the buttons come
// from the mini-language parser (texte_message.h) and are placed by the layout arithmetic
// (disposition_message.h); this unit only measures, places and handles the keyboard:
// Escape presses the cancel button, Enter the focused one, a letter the button it marks with "&";
// Escape, Enter, F1 and F10 do nothing during the first 0.4 s; the close box acts as Escape.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <string>
#include <vector>

#include "ui/disposition_message.h"
#include "ui/texte_message.h"

class QLabel;

namespace convtol::plateforme {
class StdBout;
}

namespace convtol::ui::qt {

class FrmMessage : public QDialog {
    Q_OBJECT
public:
    // Guard after loading during which Escape, Enter, F1 and F10 do nothing.
    static constexpr int GardeMs = 400;

    explicit FrmMessage(QWidget* parent = nullptr);
    ~FrmMessage() override;

    // Fills and lays the box out (no beep, not shown). titre is the caption.
    void Prepare(const std::string& texte, const std::string& titre, const std::string& boutons, int aideContexte);
    // Shows the box modal, after its beeps, and returns the 1-based number of the button pressed
    // (0 when it was closed otherwise).
    int Affiche(QWidget* parent);

    int Bips() const { return texte_.bips; }
    const DispositionMessage& Disposition() const { return disposition_; }
    const JeuBoutons& Jeu() const { return jeu_; }
    plateforme::StdBout* Bouton(int i) const { return cmd_.at(static_cast<std::size_t>(i)); }
    int NbBoutons() const { return static_cast<int>(cmd_.size()); }
    QLabel* Texte() const { return lbl_; }
    // The 0-based index of the pressed button (before any press: the cancel button's), -1: none.
    int Reponse() const { return reponse_; }

    // The box on the screen, if any (only one at a time).
    static FrmMessage* Visible();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    // The keyboard table; true when the event was handled (and goes no further).
    bool Touche(QKeyEvent* e);
    void Clic(int index);

    QLabel* icone_;
    QLabel* lbl_;
    std::vector<plateforme::StdBout*> cmd_;
    TexteMessage texte_;
    JeuBoutons jeu_;
    DispositionMessage disposition_;
    QElapsedTimer charge_;
    bool active_ = false;
    bool fermetureProgramme_ = false;
    int reponse_ = -1;
    bool presse_ = false;
};

// AfficheMessage on Qt: the box over parent; 0 (the empty result) when a box is already shown.
// Any failure: a beep and the platform's plain box "Message : Erreur …", result 0.
int AfficheMessageQt(QWidget* parent, const std::string& texte, const std::string& titre,
                     const std::string& boutons, int aideContexte);

}  // namespace convtol::ui::qt
