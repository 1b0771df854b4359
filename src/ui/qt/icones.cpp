// The message icons; see icones.h.
#include "ui/qt/icones.h"

#include <QPainter>
#include <QPainterPath>

namespace convtol::ui::qt {
namespace {

// Draws each icon in two layers, the disc first and its sign on top, in a 32-unit square centred
// on (16, 16). PixmapIcone prepares the pixmap and picks the pair of helpers. They share one
// painter, whose pen and brush carry over from the disc, so each sign sets its own before drawing.
void Disque(QPainter& p, const QColor& fond, const QColor& bord) {
    QRadialGradient degrade(QPointF(12, 10), 20);
    degrade.setColorAt(0, fond.lighter(135));
    degrade.setColorAt(1, fond);
    p.setPen(QPen(bord, 1.2));
    p.setBrush(degrade);
    // The edge runs from 1.5 to 30.5; half the 1.2 pen adds 0.6 outside, so the border ends at
    // 31.1, within the 32 units.
    p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
}

void Exclamation(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    QPainterPath barre;
    // The bar narrows from 5.6 to 2.8 units, both widths centred on x = 16 like the dot below.
    barre.moveTo(13.2, 7);
    barre.lineTo(18.8, 7);
    barre.lineTo(17.4, 19.5);
    barre.lineTo(14.6, 19.5);
    barre.closeSubpath();
    p.drawPath(barre);
    p.drawEllipse(QRectF(13.6, 21.5, 4.8, 4.8));
}

void LettreI(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 20));
    p.drawEllipse(QRectF(13.6, 6, 4.8, 4.8));
    p.drawRoundedRect(QRectF(13.9, 12.5, 4.2, 13.5), 1, 1);
    p.drawRect(QRectF(12, 12.5, 3, 2.2));   // serif at the top left
    // Ends at 23.8 + 2.2 = 26, level with the stem's bottom (12.5 + 13.5).
    p.drawRect(QRectF(12, 23.8, 8, 2.2));   // foot
}

void Interrogation(QPainter& p) {
    QPainterPath crochet;
    crochet.moveTo(11, 12.5);
    crochet.cubicTo(11, 5.5, 21.5, 5.5, 21.5, 11.5);
    crochet.cubicTo(21.5, 15.5, 16, 15.5, 16, 19.5);
    QPen stylo(Qt::white, 4.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(stylo);
    // The hook is a stroke: with the disc's gradient still set, drawPath would also fill the open
    // curve.
    p.setBrush(Qt::NoBrush);
    p.drawPath(crochet);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(13.6, 22, 4.8, 4.8));
}

}  // namespace

QPixmap PixmapIcone(Icone icone, qreal ratio) {
    if (icone == Icone::Aucune) return {};
    // A ratio of 2 gives 64 × 64 real pixels; setting the ratio before the painter opens lets the
    // helpers keep drawing in 32 units.
    QPixmap pm(QSize(32, 32) * ratio);
    pm.setDevicePixelRatio(ratio);
    // A new pixmap's content is undefined, so the corners around the disc must be cleared.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (icone) {
        case Icone::Erreur:
            Disque(p, QColor(200, 30, 30), QColor(120, 10, 10));
            Exclamation(p);
            break;
        case Icone::Information:
            Disque(p, QColor(245, 200, 20), QColor(160, 120, 0));
            LettreI(p);
            break;
        case Icone::Question:
            Disque(p, QColor(30, 90, 200), QColor(15, 50, 120));
            Interrogation(p);
            break;
        case Icone::Aucune:
            break;
    }
    return pm;
}

}  // namespace convtol::ui::qt
