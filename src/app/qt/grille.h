// The catalogue's grid in the main window: 29 lines (line r − 1 shows catalogue row r), the
// label, the counters of colonnes.h and the outcome picture, under one header panel per column
// and one over the scroll bar. The current cell is always parked in a column beyond the visible
// width, so the
// current line shows as one selected row without a focus frame; the mouse and the keys select
// one line only (dragging never extends it). GrilleBloquee keeps the grid's own selection events
// quiet while the program moves the current cell.
#pragma once

#include <QPalette>
#include <QTableWidget>
#include <array>

#include "app/qt/colonnes.h"
#include "run/catalogue.h"
#include "ui/operateur.h"

class QLabel;

namespace convtol::appli::qt {

class GrilleCatalogue : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int ColonneParking = qt::ColonneParking;
    static constexpr int ColonneImage = qt::ColonneImage;
    // Lines visible at a time: the run scrolls on this basis.
    static constexpr int LignesVisibles = 15;

    explicit GrilleCatalogue(QWidget* parent = nullptr);

    // ConstruitCatalogue's display part: the layout and the 29 lines with their labels.
    // panneaux are the header panels, laid out here with the grid at (gauche, haut); hauteur
    // is the room for both, which LignesVisibles rows share (the font is made to fit them).
    void Construit(const std::array<QLabel*, NbPanneaux>& panneaux, int gauche, int haut, int hauteur);
    // Makes the current line the only selected line, the current column the parking one and the
    // view back to column 0. Does nothing while GrilleBloquee.
    void SelectionneLigne();

    // Row 1..29: text of a counter column (1..NbCompteurs), the outcome picture.
    void Cellule(int ligne, int colonne, const QString& texte);
    void Image(int ligne, ui::Image image);
    // Row 1..29 current, scrolled into view (first visible line moved by the run's rule).
    void LigneCourante(int ligne);
    // Line r (0-based) into view by that rule; the keys use it too.
    void MontreLigne(int r);

    bool GrilleBloquee = false;
    int LigneSouris = 0;

    // The first visible line (0-based).
    int PremiereVisible() const;
    // The outcome picture shown on a line (1..29).
    ui::Image ImageDe(int ligne) const { return images_.at(static_cast<std::size_t>(ligne - 1)); }

signals:
    void focusRecu();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The selection's highlight, shown only while the grid has the focus.
    void MontreSelection(bool montre);

    QPalette paletteFocus_;
    std::array<ui::Image, run::NbElements> images_{};
    int largeurImage_ = 0;  // designed width of the picture column
};

}  // namespace convtol::appli::qt
