/*
 * Paints button pictures with vector drawing, so one description serves each icon size.
 * PaintLayoutsIconStrip looks up each command in a map from command to drawing function, shifts
 * and scales the painter to the command's cell and runs the function; commands not in the map go
 * to the common painter. The small helpers work in grid units and set the pen and brush they need,
 * leaving them set afterwards. The painter's state is therefore saved and restored around each
 * picture.
 */
#include "layouts/LayoutsIcons.h"

#include "layouts/InteractiveDiagramWnd.h"
#include "layouts/LayoutsCommandIds.h"
#include "platform/ui/CGdiObject.h"
#include "shell/CommandIcons.h"
// Qt last: its keywords clash with the task library's names.
#include "platform/ui/QtGdi.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>
#include <map>

namespace
{
// Every picture is drawn on a 16 by 16 grid and scaled to the cell.
constexpr qreal Grid = 16.0;

// The shared palette. The same colours recur across pictures so that a sheet, a part or a cut
// looks alike on each button.
const QColor Ink(40, 48, 64);
const QColor Sheet(250, 246, 236);
const QColor Part(211, 220, 254);
const QColor PartEdge(70, 96, 170);
const QColor Wood(196, 150, 96);
const QColor Cut(200, 56, 48);
const QColor OffCut(120, 190, 120);
const QColor Green(46, 150, 76);
const QColor Grey(150, 156, 166);
const QColor PinHead(200, 56, 48);

using Picture = std::function<void(QPainter&)>;

// The width is in grid units and scales with the picture: 1.0 becomes 1.5 pixels in a 24 pixel
// cell.
QPen Line(const QColor& colour, qreal width = 1.0)
{
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// A stock sheet lying landscape across the cell.
void DrawSheet(QPainter& p, const QRectF& r = QRectF(1.5, 3.5, 13, 9))
{
    // The default rectangle sits on half units, so at 16 pixels a one-unit outline centred on 1.5
    // fills the pixel from 1 to 2 instead of blurring over two.
    p.setPen(Line(Ink));
    p.setBrush(Sheet);
    p.drawRect(r);
}

// The edge is thinner than a sheet's outline, which keeps parts distinct from the sheet beneath
// them.
void DrawPart(QPainter& p, const QRectF& r)
{
    p.setPen(Line(PartEdge, 0.8));
    p.setBrush(Part);
    p.drawRect(r);
}

// Only the direction from the second point to the tip matters, not the distance. With the tip at
// (15.5, 8) and from at (6, 8), u is (1, 0) and n is (0, 1), so the triangle's corners are (15.5,
// 8), (12, 10.5) and (12, 5.5).
void DrawArrowHead(QPainter& p, QPointF tip, QPointF from, const QColor& colour)
{
    const QPointF d = tip - from;
    // The lower bound keeps the division defined when both points coincide.
    const qreal length = std::max(0.01, std::hypot(d.x(), d.y()));
    const QPointF u(d.x() / length, d.y() / length);
    const QPointF n(-u.y(), u.x());
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({tip, tip - u * 3.5 + n * 2.5, tip - u * 3.5 - n * 2.5}));
}

void DrawArrow(QPainter& p, QPointF from, QPointF to, const QColor& colour)
{
    p.setPen(Line(colour, 1.6));
    // The shaft stops two units before the tip so that its round end stays under the head. From
    // (6, 8) to (15.5, 8) it ends at 13.5, while the head covers 12 to 15.5.
    p.drawLine(from, to - (to - from) * (2.0 / std::max(0.01, std::hypot((to - from).x(), (to - from).y()))));
    DrawArrowHead(p, to, from, colour);
}

// The lines are two units apart, starting at y: three lines from 5.5 lie at 5.5, 7.5 and 9.5.
void DrawTextLines(QPainter& p, qreal x, qreal y, qreal w, int count)
{
    p.setPen(Line(Ink, 0.9));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(x, y + 2.0 * i), QPointF(x + w, y + 2.0 * i));
}

void DrawLetters(QPainter& p, const QRectF& r, const QString& text, const QColor& colour)
{
    QFont font(QStringLiteral("Arial"));
    // The pixel size is in grid units too, since the painter's scale applies to text: a rectangle
    // 9 high gives a size of 9, drawn as 13.5 pixels in a 24 pixel cell. The cast drops fractions,
    // so the rectangle must be at least one unit high.
    font.setPixelSize(static_cast<int>(r.height()));
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

// The point is the centre of the head, and the needle runs 5.5 units down from its lower edge. A
// head at (8, 5.5) with radius 4 reaches from 1.5 to 9.5 and its needle ends at 15, just inside
// the cell.
void DrawPushPin(QPainter& p, QPointF head, qreal radius)
{
    p.setPen(Line(Ink, 1.2));
    p.drawLine(head + QPointF(0, radius), head + QPointF(0, radius + 5.5));
    p.setPen(Line(Ink, 0.8));
    p.setBrush(PinHead);
    p.drawEllipse(head, radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(Sheet);
    // A small highlight, up and to the left of the centre.
    p.drawEllipse(head + QPointF(-radius / 3, -radius / 3), radius / 3, radius / 3);
}

void DrawCheckBox(QPainter& p, const QRectF& r, bool ticked)
{
    p.setPen(Line(Ink));
    p.setBrush(Sheet);
    p.drawRect(r);
    if (!ticked)
        return;
    p.setPen(Line(Green, 1.8));
    // The tick is placed relative to the box. For a 9 by 9 box at (4.5, 1.5) it runs through (6.5,
    // 6), (8.5, 8.5) and (12, 3).
    p.drawPolyline(
        QPolygonF({QPointF(r.left() + 2, r.center().y()), QPointF(r.center().x() - 0.5, r.bottom() - 2),
                   QPointF(r.right() - 1.5, r.top() + 1.5)}));
}

// Drawn from back to front: the sheet going in, the body over its lower edge, then the printed
// sheet over the body. The print buttons put their own mark on that last sheet, so they call this
// first.
void DrawPrinter(QPainter& p)
{
    p.setPen(Line(Ink));
    p.setBrush(Sheet);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(Grey);
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
    p.setBrush(Sheet);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(Green);
    p.drawEllipse(QPointF(12.5, 8.5), 0.8, 0.8);
}

// The sheets of the style pictures: the parts of each layout style and its off-cut.
void DrawStyle(QPainter& p, int style)
{
    // The sheet comes first because the parts, cuts and off-cuts are painted over it.
    DrawSheet(p);
    switch (style)
    {
    case 1: // rip cuts first: strips along the sheet's length
        // The strips cover 4.5 to 7 and 7.5 to 10, so the cut lines at 7 and 10 run along their
        // lower edges, over the whole length of the sheet.
        for (qreal y : {4.5, 7.5})
            DrawPart(p, QRectF(2.5, y, 9, 2.5));
        p.setPen(Line(Cut, 1.0));
        p.drawLine(QPointF(1.5, 7.0), QPointF(14.5, 7.0));
        p.drawLine(QPointF(1.5, 10.0), QPointF(14.5, 10.0));
        break;
    case 2: // cross cuts first: strips across it
        // The same idea turned round: strips from 2.5 to 5.5 and from 6 to 9, with cuts at 5.5 and
        // 9 across the full height.
        for (qreal x : {2.5, 6.0})
            DrawPart(p, QRectF(x, 4.5, 3, 7));
        p.setPen(Line(Cut, 1.0));
        p.drawLine(QPointF(5.5, 3.5), QPointF(5.5, 12.5));
        p.drawLine(QPointF(9.0, 3.5), QPointF(9.0, 12.5));
        break;
    case 3: // the largest off-cut at the side
        DrawPart(p, QRectF(2.5, 4.5, 3, 3));
        DrawPart(p, QRectF(2.5, 8.0, 3, 3.5));
        p.setPen(Qt::NoPen);
        p.setBrush(OffCut);
        p.drawRect(QRectF(7, 4.5, 6.5, 7));
        break;
    case 4: // the largest off-cut at the bottom
        DrawPart(p, QRectF(2.5, 4.5, 4, 2.5));
        DrawPart(p, QRectF(7.0, 4.5, 4, 2.5));
        p.setPen(Qt::NoPen);
        p.setBrush(OffCut);
        p.drawRect(QRectF(2.5, 8, 11, 3.5));
        break;
    case 5: // by hand: a part with the cursor on it
        DrawPart(p, QRectF(3, 5, 5, 4));
        p.setPen(Line(Ink, 0.8));
        p.setBrush(Qt::white);
        // The cursor is drawn last so that it overlaps the part's corner.
        p.drawPolygon(QPolygonF({QPointF(8, 6), QPointF(8, 14.5), QPointF(10, 12.5), QPointF(11.5, 15.5),
                                 QPointF(13, 14.8), QPointF(11.6, 12), QPointF(14.2, 12)}));
        break;
    // Also the picture for 0, which the Style button uses, and for a number outside 1 to 5.
    default: // the standard mix
        DrawPart(p, QRectF(2.5, 4.5, 5, 3));
        DrawPart(p, QRectF(2.5, 8.0, 5, 3.5));
        DrawPart(p, QRectF(8.0, 4.5, 3, 7));
        break;
    }
}

// The map is built on the first call and kept for the life of the program, so the returned
// reference stays valid.
const std::map<UINT, Picture>& Pictures()
{
    using namespace LayoutsCmd;
    static const std::map<UINT, Picture> pictures = [] {
        std::map<UINT, Picture> all = {
            {InteractiveDiagramWnd::TurnButtonId,
             [](QPainter& p) {
                 DrawSheet(p, QRectF(1.5, 5.5, 9, 6));
                 p.setPen(Line(Ink, 0.8));
                 p.setBrush(Part);
                 p.drawRect(QRectF(9.5, 5.5, 5, 9));
                 QPainterPath arc;
                 arc.moveTo(4, 4.5);
                 arc.cubicTo(5, 0.5, 11, 0.5, 12.5, 3.5);
                 p.setPen(Line(Green, 1.6));
                 p.setBrush(Qt::NoBrush);
                 p.drawPath(arc);
                 // The head continues the arc: the curve ends at (12.5, 3.5) heading along (1.5,
                 // 3), and the two points given here differ by (1.4, 3).
                 DrawArrowHead(p, QPointF(13.2, 5.2), QPointF(11.8, 2.2), Green);
             }},
            {InteractiveDiagramWnd::LabelButtonId,
             [](QPainter& p) {
                 p.setPen(Line(Ink));
                 p.setBrush(Sheet);
                 p.drawPolygon(QPolygonF({QPointF(1.5, 4.5), QPointF(10.5, 4.5), QPointF(14.5, 8),
                                          QPointF(10.5, 11.5), QPointF(1.5, 11.5)}));
                 p.setBrush(Wood);
                 p.drawEllipse(QPointF(11, 8), 1.0, 1.0);
                 DrawTextLines(p, 3, 6.5, 5.5, 3);
             }},
            {Stretch,
             [](QPainter& p) {
                 DrawSheet(p, QRectF(3.5, 5.5, 9, 5));
                 // Two arrows that overlap in the middle and point outwards past both ends of the
                 // sheet, to 15.5 and 0.5, where the sheet itself spans 3.5 to 12.5.
                 DrawArrow(p, QPointF(6, 8), QPointF(15.5, 8), PartEdge);
                 DrawArrow(p, QPointF(10, 8), QPointF(0.5, 8), PartEdge);
             }},
            {PartNumbers,
             [](QPainter& p) {
                 DrawPart(p, QRectF(1.5, 2.5, 13, 11));
                 DrawLetters(p, QRectF(1.5, 3.5, 13, 9), QStringLiteral("12"), Ink);
             }},
            {SubAssemblies,
             [](QPainter& p) {
                 DrawPart(p, QRectF(1.5, 1.5, 8, 6));
                 DrawPart(p, QRectF(6.5, 8.5, 8, 6));
                 p.setPen(Line(Ink, 1.0));
                 // The two lines form an elbow from the lower edge of the first box, at y 7.5, to
                 // the left edge of the second, at x 6.5.
                 p.drawLine(QPointF(5.5, 7.5), QPointF(5.5, 11.5));
                 p.drawLine(QPointF(5.5, 11.5), QPointF(6.5, 11.5));
             }},
            {Descriptions,
             [](QPainter& p) {
                 DrawPart(p, QRectF(1.5, 2.5, 13, 11));
                 DrawTextLines(p, 3.5, 5.5, 9, 3);
             }},
            {Banding,
             [](QPainter& p) {
                 DrawPart(p, QRectF(2.5, 3.5, 11, 9));
                 // The thick lines lie exactly on the part's bottom and right edges, so only those
                 // two look banded.
                 p.setPen(Line(Wood.darker(130), 2.4));
                 p.drawLine(QPointF(2.5, 12.5), QPointF(13.5, 12.5));
                 p.drawLine(QPointF(13.5, 3.5), QPointF(13.5, 12.5));
             }},
            {FinalCut,
             [](QPainter& p) {
                 DrawPart(p, QRectF(3.5, 5.5, 9, 8));
                 p.setPen(Line(Ink, 0.8));
                 // The upright marks stand above the part's own edges, at 3.5 and 12.5, and the
                 // arrows measure between them.
                 p.drawLine(QPointF(3.5, 1.5), QPointF(3.5, 4.5));
                 p.drawLine(QPointF(12.5, 1.5), QPointF(12.5, 4.5));
                 DrawArrow(p, QPointF(7, 3), QPointF(12.3, 3), Ink);
                 DrawArrow(p, QPointF(9, 3), QPointF(3.7, 3), Ink);
             }},
            {RoughCut,
             [](QPainter& p) {
                 QPen dashed = Line(Grey, 0.9);
                 dashed.setStyle(Qt::DashLine);
                 p.setPen(dashed);
                 p.setBrush(Qt::NoBrush);
                 p.drawRect(QRectF(1.5, 4.5, 13, 10));
                 DrawPart(p, QRectF(3.5, 6.5, 9, 6));
                 // Here the arrows span the dashed outer rectangle, 1.5 to 14.5, rather than the
                 // part inside it as in the picture before.
                 DrawArrow(p, QPointF(7, 2.5), QPointF(14.3, 2.5), Ink);
                 DrawArrow(p, QPointF(9, 2.5), QPointF(1.7, 2.5), Ink);
             }},
            {Info,
             [](QPainter& p) {
                 p.setPen(Line(PartEdge, 1.2));
                 p.setBrush(Part);
                 p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
                 DrawLetters(p, QRectF(4, 3, 8, 10), QStringLiteral("i"), PartEdge);
             }},
            {ShowGrain,
             [](QPainter& p) {
                 DrawSheet(p);
                 p.setPen(Line(Wood, 0.9));
                 p.setBrush(Qt::NoBrush);
                 for (qreal y : {5.5, 8.0, 10.5})
                 {
                     QPainterPath wave;
                     wave.moveTo(2.5, y);
                     // The control points pull the line up on the left and down on the right by
                     // the same amount, which gives a shallow S about y.
                     wave.cubicTo(5.5, y - 1.5, 9.5, y + 1.5, 13.5, y);
                     p.drawPath(wave);
                 }
             }},
            {HideDupes,
             [](QPainter& p) {
                 DrawSheet(p, QRectF(4.5, 1.5, 10, 7));
                 DrawSheet(p, QRectF(1.5, 7.5, 10, 7));
                 p.setPen(Line(Cut, 1.6));
                 // The cross lies on the corner of the upper sheet that the lower one, which
                 // starts at y 7.5, leaves uncovered.
                 p.drawLine(QPointF(9.5, 3), QPointF(13.5, 7));
                 p.drawLine(QPointF(13.5, 3), QPointF(9.5, 7));
             }},
            {Style, [](QPainter& p) { DrawStyle(p, 0); }},
            {Settings,
             [](QPainter& p) {
                 QPainterPath teeth;
                 for (int i = 0; i < 8; ++i)
                 {
                     QTransform t;
                     t.translate(8, 8);
                     t.rotate(45.0 * i);
                     // One tooth spans radius 4 to 7 above the centre and is turned in steps of 45
                     // degrees, eight to the full circle. It reaches one unit into the body of
                     // radius 5, so no gap shows between them.
                     teeth.addPolygon(t.map(QPolygonF(QRectF(-1.4, -7, 2.8, 3))));
                 }
                 p.setPen(Qt::NoPen);
                 p.setBrush(Grey.darker(130));
                 p.drawPath(teeth);
                 // Drawn separately from the teeth: in a single path the default odd-even fill
                 // would leave holes where they overlap.
                 p.drawEllipse(QPointF(8, 8), 5, 5);
                 p.setBrush(Sheet);
                 p.drawEllipse(QPointF(8, 8), 2, 2);
             }},
            {Pin, [](QPainter& p) { DrawPushPin(p, QPointF(8, 5.5), 4); }},
            {CheckAll,
             [](QPainter& p) {
                 // The rear box goes first so that the front one hides its lower left corner.
                 DrawCheckBox(p, QRectF(4.5, 1.5, 9, 9), true);
                 DrawCheckBox(p, QRectF(1.5, 5.5, 9, 9), true);
             }},
            {UncheckAll,
             [](QPainter& p) {
                 DrawCheckBox(p, QRectF(4.5, 1.5, 9, 9), false);
                 DrawCheckBox(p, QRectF(1.5, 5.5, 9, 9), false);
             }},
            {QuickPrint,
             [](QPainter& p) {
                 DrawPrinter(p);
                 DrawPart(p, QRectF(5.5, 11.5, 5, 2));
             }},
            {QuickPrintLabels,
             [](QPainter& p) {
                 DrawPrinter(p);
                 p.setPen(Line(Ink, 0.8));
                 p.setBrush(Wood);
                 p.drawPolygon(QPolygonF({QPointF(5.5, 11), QPointF(9.5, 11), QPointF(11, 12.5),
                                          QPointF(9.5, 14), QPointF(5.5, 14)}));
             }},
            {PinAllThumbnails,
             [](QPainter& p) {
                 DrawPushPin(p, QPointF(5, 4.5), 3);
                 DrawPushPin(p, QPointF(11, 6.5), 3);
             }},
        };
        // The three arrays run in parallel: entry i of StyleItems and of MenuItems both get the
        // picture of ItemStyles[i]. They must keep the same length and order.
        for (size_t i = 0; i < std::size(ItemStyles); ++i)
        {
            const int style = ItemStyles[i];
            // The number is captured by value because the function outlives the loop.
            all[StyleItems[i]] = [style](QPainter& p) { DrawStyle(p, style); };
            all[MenuItems[i]] = [style](QPainter& p) { DrawStyle(p, style); };
        }
        return all;
    }();
    return pictures;
}
} // namespace

// Looks in the same map as the strip painter, so the two agree on which commands fall back to the
// common picture.
bool HasLayoutsIcon(UINT command)
{
    return Pictures().contains(command);
}

// The bitmap's former image is replaced. Three commands at size 24 give an image of 72 by 24, with
// the third cell starting at x 48.
void PaintLayoutsIconStrip(CBitmap& bitmap, const std::vector<UINT>& commands, int size)
{
    QImage& image = pkui::GetImage(bitmap);
    image = QImage(size * static_cast<int>(commands.size()), size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before anything is blended onto
    // it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // At size 24 this is 1.5, so a picture's 16 units fill the cell exactly.
    const qreal scale = size / Grid;
    for (size_t i = 0; i < commands.size(); ++i)
    {
        const auto found = Pictures().find(commands[i]);
        if (found == Pictures().end())
        {
            // The common picture is painted as a strip of one cell, already in pixels, and copied
            // over while the painter is still unscaled.
            CBitmap common;
            PaintCommandIconStrip(common, {commands[i]}, size);
            painter.drawImage(QPoint(static_cast<int>(i) * size, 0), pkui::GetImage(common));
            continue;
        }
        // Saving and restoring puts back the transform, pen, brush and font, so nothing one
        // picture sets reaches the next.
        painter.save();
        // The shift comes before the scale so that it counts in pixels; after it, the offset of
        // the second cell at size 24 would be 36 instead of 24.
        painter.translate(static_cast<qreal>(i) * size, 0);
        painter.scale(scale, scale);
        found->second(painter);
        painter.restore();
    }
}
