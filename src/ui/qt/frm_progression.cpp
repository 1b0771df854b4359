// frmProgression on Qt; see frm_progression.h.
#include "ui/qt/frm_progression.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>

#include "platform/qt/controles.h"
#include "platform/qt/ecran.h"
#include "ui/qt/fenetres.h"

namespace convtol::ui::qt {

using plateforme::EnPixels;

// Builds every widget once, then lets Affiche refill them from each EtatProgression it is given.
// The title and detail lines and the time line start hidden, so a window shown before any state
// carries only the default text and an empty bar. Affiche shows the window when it is hidden;
// Ferme takes it down through closeEvent, with fermeture_ telling the program's close from the
// operator's.
FrmProgression::FrmProgression(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmProgression"));
    setWindowTitle(QStringLiteral("Progression"));
    setModal(false);
    setFixedSize(plateforme::EnPixelsX(3855 - 90, this), plateforme::EnPixelsY(1200 - 375, this));
    if (parent) setWindowIcon(parent->windowIcon());

    panelTitre_ = new QLabel(this);
    panelTitre_->setObjectName(QStringLiteral("PanelTitre"));
    panelTitre_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panelTitre_->setAlignment(Qt::AlignCenter);
    // Plain text, because a QLabel left to detect the format could read a title holding markup as
    // rich text.
    panelTitre_->setTextFormat(Qt::PlainText);
    panelTitre_->setGeometry(EnPixels(600, 30, 2670, 300, this));

    nomFic_ = new plateforme::StdLabel(QString(), this);
    nomFic_->setObjectName(QStringLiteral("NomFic"));
    nomFic_->setGeometry(EnPixels(90, 360, 3705, 240, this));
    nomFic_->setAlignment(Qt::AlignCenter);
    nomFic_->hide();

    texteDefaut_ = new QLabel(QStringLiteral("Travail en cours..."), this);
    texteDefaut_->setObjectName(QStringLiteral("TexteDefaut"));
    texteDefaut_->setWordWrap(true);
    texteDefaut_->setAttribute(Qt::WA_TranslucentBackground);
    // Only the position is taken from the conversion, hence the zero sizes; adjustSize then fits
    // the label to its text.
    texteDefaut_->move(EnPixels(120, 225, 0, 0, this).topLeft());
    texteDefaut_->adjustSize();

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("Progress"));
    // The range matches pourcent: QProgressBar ignores a value outside it and the bar stays where
    // it was.
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    progress_->setGeometry(EnPixels(105, 675, 3690, 270, this));

    timeRest_ = new plateforme::StdLabel(QString(), this);
    timeRest_->setObjectName(QStringLiteral("TimeRest"));
    timeRest_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    timeRest_->setGeometry(EnPixels(1500, 945, 2325, 240, this));
    timeRest_->hide();

    panelTitre_->hide();
    // Comes after setFixedSize because the centring uses the window's size. Affiche does not
    // centre again, so updates leave a moved window in place.
    CentreFenetre(this);
}

void FrmProgression::Affiche(const EtatProgression& etat) {
    setWindowTitle(QString::fromStdString(etat.legende));
    panelTitre_->setText(QString::fromStdString(etat.titre));
    nomFic_->setText(QString::fromStdString(etat.fichier));
    panelTitre_->setVisible(etat.lignesVisibles);
    nomFic_->setVisible(etat.lignesVisibles);
    texteDefaut_->setVisible(!etat.lignesVisibles);
    progress_->setValue(etat.pourcent);
    timeRest_->setText(QString::fromStdString(etat.tempsRestant));
    timeRest_->setVisible(etat.tempsVisible);
    // Only a hidden window goes through PopUp, so later updates do not raise it over the others.
    if (!isVisible()) PopUp(parentWidget(), this, nullptr, 0);
    // Paints now rather than at the next event loop pass, which a task busy on this thread would
    // delay.
    repaint();
}

void FrmProgression::Ferme() {
    // close() calls closeEvent before it returns, so the flag need only cover this call; clearing
    // it makes a window shown again refuse the operator's close.
    fermeture_ = true;
    close();
    fermeture_ = false;
}

void FrmProgression::closeEvent(QCloseEvent* e) {
    // Only the program closes it: the close box, the system menu and the session are refused.
    if (fermeture_)
        e->accept();
    else
        e->ignore();
}

void FrmProgression::keyPressEvent(QKeyEvent* e) {
    // Escape would reject a dialog: the operator cannot end the task from here.
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

}  // namespace convtol::ui::qt
