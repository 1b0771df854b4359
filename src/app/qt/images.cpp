// The main window's pictures; see images.h.
#include "app/qt/images.h"

#include <QPainter>
#include <QPainterPath>

namespace convtol::appli::qt {

// Paints the window's small pictures in memory with QPainter. Both functions take the same path: a
// pixmap of the logical size times the ratio, the device pixel ratio set on it, a transparent
// ground, then antialiased shapes in logical coordinates. They share no state, but a QPixmap needs
// the Qt application object to exist first.
QPixmap PixmapResultat(ui::Image image, qreal ratio) {
    if (image == ui::Image::Aucune) return {};
    // At ratio 2 this allocates 30 × 30 device pixels, while the shapes below still use
    // coordinates from 0 to 15.
    QPixmap pm(QSize(15, 15) * ratio);
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (image) {
        case ui::Image::Complet: {
            QPainterPath coche;
            coche.moveTo(2.5, 8);
            coche.lineTo(6, 11.5);
            coche.lineTo(12.5, 3.5);
            p.setPen(QPen(QColor(20, 140, 40), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(coche);
            break;
        }
        case ui::Image::Aucun:
            p.setPen(QPen(QColor(130, 130, 130), 2.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(3.5, 7.5), QPointF(11.5, 7.5));
            break;
        case ui::Image::Partiel: {
            const QRectF disque(2, 2, 11, 11);
            p.setPen(QPen(QColor(220, 120, 0), 1.2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(disque);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(240, 140, 0));
            // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock: from
            // 90° at the top, 180° sweeps the left side.
            p.drawPie(disque, 90 * 16, 180 * 16);  // the left half filled
            break;
        }
        case ui::Image::Aucune:
            break;
    }
    return pm;
}

QPixmap PixmapLogo(int cote, qreal ratio) {
    QPixmap pm(QSize(cote, cote) * ratio);
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The shapes sit on a 24-unit grid: with cote 48 the scale is 2, so a point at (1, 3) lands at
    // (2, 6).
    p.scale(cote / 24.0, cote / 24.0);
    // Two databases, the old edition's and the new one's, with an arrow from one to the other.
    auto base = [&p](qreal x, qreal y, const QColor& c) {
        p.setPen(QPen(c.darker(160), 0.8));
        p.setBrush(c);
        p.drawRect(QRectF(x, y + 1.5, 8, 8));
        p.drawEllipse(QRectF(x, y + 7.5, 8, 3));
        // Painted without a pen over the body to hide the bottom ellipse's upper arc; the lid must
        // come last.
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(x + 0.4, y + 2, 7.2, 7.5));
        p.setPen(QPen(c.darker(160), 0.8));
        p.setBrush(c.lighter(130));
        p.drawEllipse(QRectF(x, y, 8, 3));
    };
    base(1, 3, QColor(120, 140, 170));
    base(15, 10, QColor(40, 110, 200));
    QPainterPath fleche;
    fleche.moveTo(6, 16);
    fleche.cubicTo(6, 21, 10, 21, 13, 19);
    p.setPen(QPen(QColor(230, 120, 0), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(fleche);
    QPainterPath pointe;
    pointe.moveTo(14.5, 18);
    pointe.lineTo(10.5, 17);
    pointe.lineTo(12.5, 21.5);
    pointe.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 120, 0));
    p.drawPath(pointe);
    return pm;
}

}  // namespace convtol::appli::qt
