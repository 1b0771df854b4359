// The catalogue's grid; see grille.h.
#include "app/qt/grille.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "app/qt/images.h"
#include "platform/qt/ecran.h"

namespace convtol::appli::qt {
namespace {

// Header panel widths (twips) and captions, left to right; the columns below follow them.
constexpr std::array<int, NbPanneaux> LargeursPanneaux = [] {
    std::array<int, NbPanneaux> l{};
    l[ColonneLibelle] = LargeurLibelle;
    for (int i = 0; i < NbCompteurs; ++i) l[static_cast<std::size_t>(i + 1)] = Compteurs[static_cast<std::size_t>(i)].largeur;
    l[ColonneImage] = LargeurImage;
    l[ColonneImage + 1] = LargeurDefilement;
    return l;
}();
const char* TitrePanneau(int i) {
    if (i == ColonneLibelle) return "  Fichiers";
    if (i >= 1 && i <= NbCompteurs) return Compteurs[static_cast<std::size_t>(i - 1)].titre;
    return "";
}
constexpr int LargeurParking = 1000;
constexpr int HauteurPanneaux = 285;

// Draws the cells without a focus frame, and the outcome picture centred in its cell.
class Delegue final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        opt.state &= ~QStyle::State_HasFocus;
        if (index.column() != ColonneImage) {
            QStyledItemDelegate::paint(p, opt, index);
            return;
        }
        // The picture, centred: the cell is drawn without it, then the picture over it.
        QStyleOptionViewItem cellule(opt);
        initStyleOption(&cellule, index);
        cellule.icon = QIcon();
        cellule.features &= ~QStyleOptionViewItem::HasDecoration;
        cellule.text.clear();
        const QWidget* w = cellule.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cellule, p, w);
        const QPixmap pm = index.data(Qt::DecorationRole).value<QPixmap>();
        if (pm.isNull()) return;
        const QSize s = pm.deviceIndependentSize().toSize();
        const QPoint coin(opt.rect.left() + (opt.rect.width() - s.width()) / 2,
                          opt.rect.top() + (opt.rect.height() - s.height()) / 2);
        p->drawPixmap(QRect(coin, s), pm);
    }
};

// The grid's font: the window's, or slightly smaller when a line of that height or the longest
// label would not fit, so that no label is cut and the rows the run's scrolling counts on are
// all in view.
QFont PoliceGrille(const QFont& base, int hauteurLigne, int largeurTexte) {
    int largeurLibelles = 0;
    QFont f = base;
    const qreal taille = base.pointSizeF();
    for (qreal t = taille; t >= taille - 2; t -= 0.25) {
        f.setPointSizeF(t);
        const QFontMetrics fm(f);
        largeurLibelles = 0;
        for (int r = 1; r <= run::NbElements; ++r)
            largeurLibelles = std::max(
                largeurLibelles,
                fm.horizontalAdvance(QStringLiteral("  ") + QString::fromStdString(run::Element(r).Libelle)));
        if (fm.height() + 2 <= hauteurLigne && largeurLibelles <= largeurTexte) break;
    }
    return f;
}

}  // namespace

GrilleCatalogue::GrilleCatalogue(QWidget* parent) : QTableWidget(parent) {
    setObjectName(QStringLiteral("Grid"));
    setItemDelegate(new Delegue(this));
    paletteFocus_ = palette();
    MontreSelection(false);
}

void GrilleCatalogue::MontreSelection(bool montre) {
    // The style draws a selected line in several places (the line's panel, then each cell): the
    // highlight colours themselves are put out of sight while the grid has not the focus.
    QPalette p = paletteFocus_;
    if (!montre)
        for (auto groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            p.setBrush(groupe, QPalette::Highlight, p.brush(groupe, QPalette::Base));
            p.setBrush(groupe, QPalette::HighlightedText, p.brush(groupe, QPalette::Text));
        }
    setPalette(p);
}

void GrilleCatalogue::Construit(const std::array<QLabel*, NbPanneaux>& panneaux, int gauche, int haut, int hauteur) {
    GrilleBloquee = true;
    constexpr int px = 1;  // one pixel, as the grid's borders take it
    constexpr int n = NbPanneaux;
    int largeurs[n];
    for (int i = 0; i < n; ++i) largeurs[i] = plateforme::EnPixelsX(LargeursPanneaux[static_cast<std::size_t>(i)], this);
    const int hauteurPanneaux = plateforme::EnPixelsY(HauteurPanneaux, this);

    // Panels side by side; the last one (over the scroll bar) one pixel narrower.
    int x = gauche;
    for (int i = 0; i < n; ++i) {
        QLabel* p = panneaux[static_cast<std::size_t>(i)];
        p->setObjectName(QStringLiteral("PanTitre%1").arg(i));
        p->setText(QString::fromUtf8(TitrePanneau(i)));
        p->setFrameStyle(QFrame::Panel | QFrame::Raised);
        p->setAlignment((i == ColonneLibelle ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        const int l = i == n - 1 ? largeurs[i] - px : largeurs[i];
        p->setGeometry(x, haut, l, hauteurPanneaux);
        x += largeurs[i];
    }

    setColumnCount(ColonneParking + 1);
    setRowCount(run::NbElements);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setShowGrid(false);
    setWordWrap(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setAutoScroll(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    horizontalHeader()->setMinimumSectionSize(1);
    for (int c = 0; c < ColonneImage; ++c) setColumnWidth(c, largeurs[c] - px);
    largeurImage_ = largeurs[ColonneImage];
    setColumnWidth(ColonneImage, largeurImage_);
    setColumnWidth(ColonneParking, plateforme::EnPixelsX(LargeurParking, this));
    // The scroll bar fills its panel's width, so the parked column starts right at the view's edge.
    verticalScrollBar()->setFixedWidth(largeurs[n - 1]);

    // The rows share the room below the header panels: exactly LignesVisibles of them are in view.
    int largeur = -px;
    for (int l : largeurs) largeur += l;
    const int hauteurLigne = std::max((hauteur - hauteurPanneaux - 2 * frameWidth()) / LignesVisibles, 1);
    const int marge = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;  // each side of a text
    setFont(PoliceGrille(font(), hauteurLigne, columnWidth(0) - 2 * marge));
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(hauteurLigne);
    setGeometry(gauche, haut + hauteurPanneaux, largeur, hauteurLigne * LignesVisibles + 2 * frameWidth());

    // The 29 lines: line r - 1 shows catalogue row r.
    for (int r = 1; r <= run::NbElements; ++r) {
        auto* libelle = new QTableWidgetItem(QStringLiteral("  ") + QString::fromStdString(run::Element(r).Libelle));
        libelle->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        libelle->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(r - 1, 0, libelle);
        for (int c = 1; c <= ColonneParking; ++c) {
            auto* it = new QTableWidgetItem;
            it->setTextAlignment((c == ColonneImage ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter);
            it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            setItem(r - 1, c, it);
        }
    }
    images_.fill(ui::Image::Aucune);
    connect(this, &QTableWidget::currentCellChanged, this, [this] { SelectionneLigne(); });
    connect(this, &QTableWidget::itemSelectionChanged, this, [this] { SelectionneLigne(); });
    setCurrentCell(0, ColonneParking);
    GrilleBloquee = false;
    SelectionneLigne();
}

void GrilleCatalogue::SelectionneLigne() {
    if (GrilleBloquee) return;
    GrilleBloquee = true;
    const int r = std::max(0, currentRow());
    if (currentColumn() != ColonneParking || currentRow() != r)
        selectionModel()->setCurrentIndex(model()->index(r, ColonneParking), QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(model()->index(r, 0), model()->index(r, ColonneImage)),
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
    auto& actuelle = images_.at(static_cast<std::size_t>(ligne - 1));
    if (actuelle == image) return;
    actuelle = image;
    if (auto* it = item(ligne - 1, ColonneImage)) it->setData(Qt::DecorationRole, PixmapResultat(image, devicePixelRatioF()));
}

void GrilleCatalogue::LigneCourante(int ligne) {
    const int r = ligne - 1;
    const bool bloquee = GrilleBloquee;
    GrilleBloquee = true;
    if (currentRow() != r)
        selectionModel()->setCurrentIndex(model()->index(r, ColonneParking), QItemSelectionModel::NoUpdate);
    GrilleBloquee = bloquee;
    MontreLigne(r);
    SelectionneLigne();
}

void GrilleCatalogue::MontreLigne(int r) {
    // A line below the fifteen visible ones becomes the last of them, a line above the first.
    auto* barre = verticalScrollBar();
    const int premiere = barre->value();
    if (r > premiere + (LignesVisibles - 1))
        barre->setValue(r - (LignesVisibles - 1));
    else if (r < premiere)
        barre->setValue(r);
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
    // The view does not follow the current cell by itself (it is parked beyond the visible
    // columns): the line the keys moved to is brought into view.
    MontreLigne(currentRow());
}

void GrilleCatalogue::focusInEvent(QFocusEvent* e) {
    QTableWidget::focusInEvent(e);
    MontreSelection(true);
    viewport()->update();
    emit focusRecu();
}

void GrilleCatalogue::resizeEvent(QResizeEvent* e) {
    QTableWidget::resizeEvent(e);
    // The picture column reaches the view's right edge whatever room the style's frame and scroll
    // bar leave, so the parked column always starts beyond what is visible.
    int reste = viewport()->width();
    for (int c = 0; c < ColonneImage; ++c) reste -= columnWidth(c);
    setColumnWidth(ColonneImage, std::max(largeurImage_, reste));
}

void GrilleCatalogue::focusOutEvent(QFocusEvent* e) {
    QTableWidget::focusOutEvent(e);
    MontreSelection(false);
    viewport()->update();
}

}  // namespace convtol::appli::qt
