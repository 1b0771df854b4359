// frmProgression on Qt: the modeless progress window of a long task. It only shows the state the
// plain state machine (progression.h) publishes; the operator cannot close it, only the program.
#pragma once

#include <QDialog>

#include "ui/operateur.h"

class QLabel;
class QProgressBar;

namespace convtol::ui::qt {

class FrmProgression : public QDialog {
    Q_OBJECT
public:
    explicit FrmProgression(QWidget* parent = nullptr);

    void Affiche(const EtatProgression& etat);
    // The program's own unloading (the only close it accepts).
    void Ferme();

    QLabel* PanelTitre() const { return panelTitre_; }
    QLabel* NomFic() const { return nomFic_; }
    QLabel* TexteDefaut() const { return texteDefaut_; }
    QLabel* TimeRest() const { return timeRest_; }
    QProgressBar* Progress() const { return progress_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QLabel* panelTitre_;
    QLabel* nomFic_;
    QLabel* texteDefaut_;
    QProgressBar* progress_;
    QLabel* timeRest_;
    bool fermeture_ = false;
};

}  // namespace convtol::ui::qt
