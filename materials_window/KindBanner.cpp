/*
 * Draws the banner in three layers: a gradient background with a frame, a small picture chosen by
 * the material kind, and the kind's name to its right. DrawKindBanner sizes the picture area from
 * the banner's height and gives the remaining width to the text. DrawPicture builds lumber and
 * sheets from Wood, while the other kinds are plain shapes. Nothing is kept between calls, and an
 * unlisted kind gets a heading but no picture.
 */
#include "materials_window/KindBanner.h"

#include "foundation/ResourceText.h"
#include "materials_window/RMTreeMgr.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace
{
constexpr int BoardCount = 4;
constexpr int GrainLines = 6;

QString Label(MaterialKind kind)
{
    switch (kind)
    {
    case MaterialKind::RoughLumber:
        return QString::fromWCharArray(GetResourceText(RMTreeText::RoughLumber).GetString());
    case MaterialKind::DimLumber:
        return QString::fromWCharArray(GetResourceText(RMTreeText::DimLumber).GetString());
    case MaterialKind::SheetGoods:
        return QString::fromWCharArray(GetResourceText(RMTreeText::SheetGoods).GetString());
    case MaterialKind::Banding:
        return QStringLiteral("Edge Banding");
    case MaterialKind::OtherItems:
        return QString::fromWCharArray(GetResourceText(RMTreeText::OtherItems).GetString());
    case MaterialKind::Labor:
        return QString::fromWCharArray(GetResourceText(RMTreeText::Labor).GetString());
    default:
        return QStringLiteral("Raw Materials");
    }
}

// Draws one board: a gradient lighter at the top, a dark edge, then GrainLines waves. A rough
// board differs only in having darker, thicker grain.
void Wood(QPainter& p, const QRectF& r, const QColor& base, bool rough)
{
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, base.lighter(125));
    fill.setColorAt(1, base.darker(115));
    p.setPen(QPen(base.darker(160), 1));
    p.setBrush(fill);
    p.drawRect(r);
    p.setPen(QPen(base.darker(rough ? 150 : 125), rough ? 1.5 : 0.8));
    for (int i = 1; i <= GrainLines; ++i)
    {
        // Dividing by GrainLines + 1 keeps the lines off both edges: a board 12 high has them
        // about 1.7 apart, the first 1.7 below the top.
        const double y = r.top() + r.height() * i / (GrainLines + 1);
        QPainterPath grain(QPointF(r.left() + 2, y));
        grain.cubicTo(QPointF(r.left() + r.width() * 0.3, y - 3), QPointF(r.left() + r.width() * 0.6, y + 3),
                      QPointF(r.right() - 2, y));
        // drawPath also fills with the current brush, so without this the board's gradient would
        // be painted between each curve and its chord.
        p.setBrush(Qt::NoBrush);
        p.drawPath(grain);
    }
}

// The offsets are fixed pixels and do not scale with the area: four lumber boards 15 apart and 11
// high need 3 * 15 + 11 = 56 pixels of height.
void DrawPicture(QPainter& p, MaterialKind kind, const QRectF& area)
{
    const QColor pine(222, 184, 135);
    const QColor oak(181, 136, 87);
    switch (kind)
    {
    case MaterialKind::RoughLumber:
        for (int i = 0; i < BoardCount; ++i)
            Wood(p, QRectF(area.left() + i * 6, area.top() + i * 14, area.width() - 24, 12), oak, true);
        break;
    case MaterialKind::DimLumber:
        for (int i = 0; i < BoardCount; ++i)
            Wood(p, QRectF(area.left(), area.top() + i * 15, area.width(), 11), pine, false);
        break;
    case MaterialKind::SheetGoods:
        // Drawn from the back sheet to the front one, so that each covers the one behind. The
        // shade runs from darker(116) at the back to darker(100), the plain colour, in front.
        for (int i = 2; i >= 0; --i)
            Wood(p, QRectF(area.left() + i * 8, area.top() + i * 6, area.width() - 24, area.height() - 20),
                 QColor(230, 205, 160).darker(100 + i * 8), false);
        break;
    case MaterialKind::Banding:
    {
        p.setPen(QPen(QColor(120, 80, 40), 1));
        p.setBrush(QColor(205, 160, 100));
        const QPointF centre = area.center();
        // The largest disc comes first, since each is filled and would hide smaller ones: radii
        // 34, 28, 22, 16 and 10, then the white core of 8.
        for (int r = 34; r >= 10; r -= 6)
            p.drawEllipse(centre, r, r);
        p.setBrush(Qt::white);
        p.drawEllipse(centre, 8, 8);
        break;
    }
    case MaterialKind::OtherItems:
    {
        p.setPen(QPen(QColor(80, 80, 90), 1.5));
        p.setBrush(QColor(190, 195, 205));
        for (int i = 0; i < 3; ++i)
        {
            const QRectF box(area.left() + i * 26, area.top() + 10 + (i % 2) * 18, 22, 22);
            p.drawRoundedRect(box, 4, 4);
            p.drawLine(box.center() - QPointF(5, 0), box.center() + QPointF(5, 0));
        }
        break;
    }
    case MaterialKind::Labor:
    {
        p.setPen(QPen(QColor(60, 60, 60), 3));
        const QPointF c = area.center();
        p.drawLine(c + QPointF(-30, 25), c + QPointF(20, -20));
        p.setBrush(QColor(150, 150, 160));
        p.drawRect(QRectF(c + QPointF(10, -32), QSizeF(26, 14)));
        break;
    }
    default:
        break;
    }
}
} // namespace

QPixmap DrawKindBanner(MaterialKind kind, int width, int height)
{
    QPixmap picture(width, height);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, width, 0);
    sky.setColorAt(0, QColor(245, 240, 228));
    sky.setColorAt(1, QColor(226, 214, 190));
    // A new pixmap has undefined pixels, so this fill must cover all of it before anything else is
    // drawn.
    p.fillRect(picture.rect(), sky);
    p.setPen(QColor(170, 150, 120));
    p.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    // For a height of 100 the area is 104 by 64 at (14, 18). Its right edge is 118, so the text
    // starts at 134 and ends 8 pixels before the banner's edge.
    const QRectF art(14, 18, height - 36 + 40, height - 36);
    DrawPicture(p, kind, art);
    QFont font = p.font();
    font.setPointSize(16);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(90, 60, 30));
    p.drawText(QRectF(art.right() + 16, 0, width - art.right() - 24, height),
               Qt::AlignVCenter | Qt::AlignLeft, Label(kind));
    return picture;
}
