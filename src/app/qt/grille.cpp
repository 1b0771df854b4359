// The catalogue's grid; see grille.h.
#include "app/qt/grille.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "contexte/appli.h"
#include "app/qt/images.h"
#include "platform/qt/ecran.h"

namespace convtol::appli::qt {
namespace {

// Header panel widths (twips); the columns below follow them.
constexpr int LargeursPanneaux[5] = {3150, 1155, 1155, 225, 255};
constexpr const char* TitresPanneaux[5] = {"  Fichiers", "Existants  ", "Convertis  ", "", ""};
constexpr int LargeurParking = 1000;
// Twips, like the widths above: 285 come to 19 pixels at 96 dpi.
constexpr int HauteurPanneaux = 285;

// Draws the selection only while the grid has the focus (a soft tint during a run, so the
// current item stays visible), and the outcome picture centred in its cell.
class Delegue final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Focus is read from the delegate's parent, so the parent must be the view itself. As the
    // result depends on focus, focusInEvent and focusOutEvent repaint the whole viewport.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        opt.state &= ~QStyle::State_HasFocus;
        const auto* vue = qobject_cast<const QWidget*>(parent());
        const bool focus = vue && vue->hasFocus();
        if ((opt.state & QStyle::State_Selected) && !focus) {
            // Without this flag the base class paints the cell in ordinary colours. The tint goes
            // down first, so text and picture stay on top of it; alpha 60 of 255 is roughly a
            // quarter opaque.
            opt.state &= ~QStyle::State_Selected;
            if (ConversionEnCours) {
                QColor teinte = opt.palette.color(QPalette::Active, QPalette::Highlight);
                teinte.setAlpha(60);
                p->fillRect(opt.rect, teinte);
            }
        }
        if (index.column() != 3) {
            QStyledItemDelegate::paint(p, opt, index);
            return;
        }
        // The picture, centred: the cell is drawn without it, then the picture over it.
        QStyleOptionViewItem cellule(opt);
        // Must come before the lines below: it loads icon and text from the item, and would bring
        // back what they clear.
        initStyleOption(&cellule, index);
        cellule.icon = QIcon();
        cellule.features &= ~QStyleOptionViewItem::HasDecoration;
        cellule.text.clear();
        const QWidget* w = cellule.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cellule, p, w);
        const QPixmap pm = index.data(Qt::DecorationRole).value<QPixmap>();
        if (pm.isNull()) return;
        // Size in logical pixels: on a screen of ratio 2, a pixmap 32 pixels wide takes 16 here.
        // In a cell 20 wide it then starts 2 pixels from the left.
        const QSize s = pm.deviceIndependentSize().toSize();
        const QPoint coin(opt.rect.left() + (opt.rect.width() - s.width()) / 2,
                          opt.rect.top() + (opt.rect.height() - s.height()) / 2);
        p->drawPixmap(QRect(coin, s), pm);
    }
};

}  // namespace

GrilleCatalogue::GrilleCatalogue(QWidget* parent) : QTableWidget(parent) {
    setObjectName(QStringLiteral("Grid"));
    // The parent serves twice: it deletes the delegate, which setItemDelegate does not take over,
    // and it is the widget whose focus paint tests.
    setItemDelegate(new Delegue(this));
}

// To be called once, before the other operations: it creates the items they write to and connects
// the selection signals, which a second call would connect again.
void GrilleCatalogue::Construit(const std::array<QLabel*, 5>& panneaux, int gauche, int haut) {
    GrilleBloquee = true;
    constexpr int px = 1;  // one pixel, as the grid's borders take it
    int largeurs[5];
    // Each width is converted once and shared by panel and column, so rounding cannot shift a
    // column away from its title.
    for (int i = 0; i < 5; ++i) largeurs[i] = plateforme::EnPixelsX(LargeursPanneaux[i], this);
    const int hauteurPanneaux = plateforme::EnPixelsY(HauteurPanneaux, this);

    // Panels side by side; panel 4 (over the scroll bar) one pixel narrower.
    int x = gauche;
    for (int i = 0; i < 5; ++i) {
        QLabel* p = panneaux[static_cast<std::size_t>(i)];
        p->setObjectName(QStringLiteral("PanTitre%1").arg(i));
        p->setText(QString::fromUtf8(TitresPanneaux[i]));
        p->setFrameStyle(QFrame::Panel | QFrame::Raised);
        p->setAlignment((i == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        // x still advances by the full width; the pixel taken off here matches the one taken off
        // the grid's total width below, so both end at the same right edge.
        const int l = i == 4 ? largeurs[i] - px : largeurs[i];
        p->setGeometry(x, haut, l, hauteurPanneaux);
        x += largeurs[i];
    }

    setColumnCount(5);
    setRowCount(catalogue::NbElements);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setShowGrid(false);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    // Otherwise Qt would scroll to each new current cell, and that cell is parked beyond the right
    // edge.
    setAutoScroll(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The scroll bar's value is then a line index, which LigneCourante and PremiereVisible rely
    // on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // A style's own minimum could be wider than the picture column, which is 15 pixels at 96 dpi.
    horizontalHeader()->setMinimumSectionSize(1);
    for (int c = 0; c < 3; ++c) setColumnWidth(c, largeurs[c] - px);
    largeurImage_ = largeurs[3];
    setColumnWidth(3, largeurs[3]);
    setColumnWidth(ColonneParking, plateforme::EnPixelsX(LargeurParking, this));
    // The scroll bar fills panel 4's width, so the parked column starts right at the view's edge.
    verticalScrollBar()->setFixedWidth(largeurs[4]);

    // At 96 dpi: 210 + 77 + 77 + 15 + 17 - 1 = 395 pixels.
    const int largeur = largeurs[0] + largeurs[1] + largeurs[2] + largeurs[3] + largeurs[4] - px;
    // Font height plus 3, but at least 16: a font 15 high gives 18, one 12 high gives 16. With
    // lines of 18 and a frame of 1, the grid is 15 * 18 + 2 = 272 high.
    const int hauteurLigne = std::max(fontMetrics().height() + 3, 16);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(hauteurLigne);
    setGeometry(gauche, haut + hauteurPanneaux, largeur, hauteurLigne * LignesVisibles + 2 * frameWidth());

    // The 29 lines: line r - 1 shows catalogue row r.
    for (int r = 1; r <= catalogue::NbElements; ++r) {
        auto* libelle = new QTableWidgetItem(QStringLiteral("  ") + QString::fromStdString(catalogue::Element(r).Libelle));
        libelle->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        libelle->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(r - 1, 0, libelle);
        // The parking column gets items too. Cellule and Image skip a cell that has none, without
        // any error.
        for (int c = 1; c <= ColonneParking; ++c) {
            auto* it = new QTableWidgetItem;
            it->setTextAlignment((c == 3 ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter);
            it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            setItem(r - 1, c, it);
        }
    }
    // Agrees with the new items, which carry no picture; Image compares against this table to
    // decide whether to redraw.
    images_.fill(ui::Image::Aucune);
    // Both signals are needed: a Ctrl+click on the selected line can clear the selection without
    // moving the current cell.
    connect(this, &QTableWidget::currentCellChanged, this, [this] { SelectionneLigne(); });
    connect(this, &QTableWidget::itemSelectionChanged, this, [this] { SelectionneLigne(); });
    // Still blocked, so the handlers just connected return at once; the selection is made by the
    // direct call after unblocking.
    setCurrentCell(0, ColonneParking);
    GrilleBloquee = false;
    SelectionneLigne();
}

void GrilleCatalogue::SelectionneLigne() {
    if (GrilleBloquee) return;
    // The calls below emit the two signals connected to this method; without the flag it would
    // re-enter itself.
    GrilleBloquee = true;
    // With no current cell currentRow is -1, and the first line is taken.
    const int r = std::max(0, currentRow());
    // NoUpdate moves the current cell and leaves the selection alone; the next statement replaces
    // it with columns 0 to 3.
    if (currentColumn() != ColonneParking || currentRow() != r)
        selectionModel()->setCurrentIndex(model()->index(r, ColonneParking), QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(model()->index(r, 0), model()->index(r, 3)),
                             QItemSelectionModel::ClearAndSelect);
    horizontalScrollBar()->setValue(0);
    GrilleBloquee = false;
}

// A line or column outside the grid has no item and is ignored. Unchanged text is not set again,
// which spares a repaint.
void GrilleCatalogue::Cellule(int ligne, int colonne, const QString& texte) {
    if (auto* it = item(ligne - 1, colonne); it && it->text() != texte) it->setText(texte);
}

void GrilleCatalogue::Image(int ligne, ui::Image image) {
    // Unlike Cellule, a line outside 1..29 throws here, through at().
    auto& actuelle = images_.at(static_cast<std::size_t>(ligne - 1));
    if (actuelle == image) return;
    actuelle = image;
    if (auto* it = item(ligne - 1, 3)) it->setData(Qt::DecorationRole, PixmapResultat(image, devicePixelRatioF()));
}

void GrilleCatalogue::LigneCourante(int ligne) {
    const int r = ligne - 1;
    // Restored rather than cleared, so a caller's own block survives; in that case the final
    // SelectionneLigne does nothing.
    const bool bloquee = GrilleBloquee;
    GrilleBloquee = true;
    if (currentRow() != r)
        selectionModel()->setCurrentIndex(model()->index(r, ColonneParking), QItemSelectionModel::NoUpdate);
    GrilleBloquee = bloquee;
    // The run's scrolling: a line below the fifteen visible ones becomes the last of them, a line
    // above becomes the first.
    auto* barre = verticalScrollBar();
    const int premiere = barre->value();
    if (r > premiere + (LignesVisibles - 1))
        barre->setValue(r - (LignesVisibles - 1));
    else if (r < premiere)
        barre->setValue(r);
    SelectionneLigne();
}

int GrilleCatalogue::PremiereVisible() const { return verticalScrollBar()->value(); }

void GrilleCatalogue::mousePressEvent(QMouseEvent* e) {
    // The base class first makes the clicked cell current; its row is then kept, its column
    // parked, and the row remembered for mouseMoveEvent.
    QTableWidget::mousePressEvent(e);
    SelectionneLigne();
    LigneSouris = currentRow();
}

void GrilleCatalogue::mouseMoveEvent(QMouseEvent* e) {
    // Dragging never selects other lines: the line where the button went down stays.
    if (e->buttons() != Qt::NoButton) {
        // The base class is not called while a button is down, so a different row here comes from
        // elsewhere, such as LigneCourante.
        if (currentRow() != LigneSouris) {
            GrilleBloquee = true;
            selectionModel()->setCurrentIndex(model()->index(LigneSouris, ColonneParking), QItemSelectionModel::NoUpdate);
            GrilleBloquee = false;
        }
        SelectionneLigne();
        return;
    }
    QTableWidget::mouseMoveEvent(e);
}

void GrilleCatalogue::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return;  // swallowed
        case Qt::Key_Up:
            // Up on the first line leaves for the previous control, as Down on the last leaves for
            // the next. The keypad flag is disregarded because keypad arrows carry it; with Shift
            // or Ctrl the key goes to the base class.
            if (currentRow() <= 0 && !(e->modifiers() & ~Qt::KeypadModifier)) {
                focusNextPrevChild(false);
                return;
            }
            break;
        case Qt::Key_Down:
            if (currentRow() >= rowCount() - 1 && !(e->modifiers() & ~Qt::KeypadModifier)) {
                focusNextPrevChild(true);
                return;
            }
            break;
        case Qt::Key_Left:
        case Qt::Key_Right:
            return;  // the columns are not navigated: the current cell stays parked
        default:
            break;
    }
    QTableWidget::keyPressEvent(e);
    SelectionneLigne();
}

void GrilleCatalogue::focusInEvent(QFocusEvent* e) {
    QTableWidget::focusInEvent(e);
    viewport()->update();
    emit focusRecu();
}

void GrilleCatalogue::resizeEvent(QResizeEvent* e) {
    QTableWidget::resizeEvent(e);
    // The picture column reaches the view's right edge whatever room the style's frame and scroll
    // bar leave, so the parked column always starts beyond what is visible.
    const int reste = viewport()->width() - columnWidth(0) - columnWidth(1) - columnWidth(2);
    // At 96 dpi the text columns take 209 + 76 + 76 = 361. A viewport of 376 leaves the designed
    // 15; one of 380 widens the column to 19, and one of 370 keeps it at 15.
    setColumnWidth(3, std::max(largeurImage_, reste));
}

void GrilleCatalogue::focusOutEvent(QFocusEvent* e) {
    QTableWidget::focusOutEvent(e);
    viewport()->update();
}

}  // namespace convtol::appli::qt
