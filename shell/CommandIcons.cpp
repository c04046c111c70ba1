/*
 * Paints the tool-bar pictures as vector drawings instead of loading bitmaps. Pictures maps a
 * command id to a function that draws on a 16 by 16 grid, mostly by combining small helpers such
 * as Page, Board and Arrow. PaintCommandIconStrip makes one wide image, moves and scales the
 * painter to each cell in turn and calls the picture found there, or PaintMarker when there is
 * none. The helpers leave their last pen and brush set on the painter, so code that draws after
 * them sets its own. Later shapes cover earlier ones, so the order of calls inside a picture is
 * part of the drawing.
 */
#include "shell/CommandIcons.h"

#include "platform/ui/CGdiObject.h"
#include "platform/ui/QtGdi.h"
#include "shell/CommandIds.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <map>

namespace
{
// Every picture is drawn on a 16 by 16 grid and scaled to the cell.
constexpr qreal Grid = 16.0;

// The pictures share this palette: a change to one colour here shows in every icon that uses it.
const QColor Ink(40, 48, 64);
const QColor Paper(250, 250, 246);
const QColor Wood(196, 150, 96);
const QColor WoodDark(140, 98, 54);
const QColor Blue(52, 110, 200);
const QColor Green(46, 150, 76);
const QColor Red(200, 56, 48);
const QColor Gold(226, 178, 40);
const QColor Grey(150, 156, 166);

// The width is in grid units and is scaled with the picture: the default 1.0 becomes 2 pixels in a
// 32-pixel cell.
QPen InkPen(qreal width = 1.0)
{
    QPen pen(Ink, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// The top right corner is cut by a fixed 3 units, so w and h have to be larger than that. Page(p,
// 3, 1.5, 10, 13) cuts from (10, 1.5) to (13, 4.5), and the two lines drawn last make the fold
// inside the cut.
void Page(QPainter& p, qreal x, qreal y, qreal w, qreal h)
{
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x + w - 3, y);
    path.lineTo(x + w, y + 3);
    path.lineTo(x + w, y + h);
    path.lineTo(x, y + h);
    path.closeSubpath();
    p.setPen(InkPen());
    p.setBrush(Paper);
    p.drawPath(path);
    p.drawLine(QPointF(x + w - 3, y), QPointF(x + w - 3, y + 3));
    p.drawLine(QPointF(x + w - 3, y + 3), QPointF(x + w, y + 3));
}

// The rows are 2 units apart and y is the first one: y 7 with count 3 gives rows at 7, 9 and 11.
void Lines(QPainter& p, qreal x, qreal y, qreal w, int count)
{
    p.setPen(QPen(Grey, 1.0));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(x, y + 2.0 * i), QPointF(x + w, y + 2.0 * i));
}

// The head is two strokes running back from the tip, 3.5 units along the shaft and 3 to either
// side. For MoveUp, from (8, 14) to (8, 2.5), u is (0, -1) and n is (1, 0), so the strokes end at
// (11, 6) and (5, 6).
void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour)
{
    p.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
    const QPointF d = to - from;
    // The lower bound keeps the division defined when both points are equal; u is then zero and
    // the head shrinks to the tip.
    const qreal length = std::max(0.01, std::hypot(d.x(), d.y()));
    const QPointF u(d.x() / length, d.y() / length);
    const QPointF n(-u.y(), u.x());
    const QPointF a = to - u * 3.5 + n * 3.0;
    const QPointF b = to - u * 3.5 - n * 3.0;
    p.drawLine(to, a);
    p.drawLine(to, b);
}

// The two grain lines lie at a third and two thirds of the height, 1 unit in from the ends. A
// board at (1.5, 2) of 9 by 3 has them at y 3 and 4, from x 2.5 to 9.5.
void Board(QPainter& p, qreal x, qreal y, qreal w, qreal h)
{
    p.setPen(QPen(WoodDark, 1.0));
    p.setBrush(Wood);
    p.drawRect(QRectF(x, y, w, h));
    p.setPen(QPen(WoodDark, 0.6));
    p.drawLine(QPointF(x + 1, y + h / 3), QPointF(x + w - 1, y + h / 3));
    p.drawLine(QPointF(x + 1, y + 2 * h / 3), QPointF(x + w - 1, y + 2 * h / 3));
}

void Gear(QPainter& p, QPointF c, qreal r, const QColor& colour)
{
    QPainterPath teeth;
    for (int i = 0; i < 8; ++i)
    {
        // Qt applies the last added step first, so a tooth is turned about the origin and then
        // moved to c. In the other order the teeth would circle the grid's origin.
        QTransform t;
        t.translate(c.x(), c.y());
        t.rotate(45.0 * i);
        // A tooth reaches from r + 1.5 down to r - 1, so it overlaps the disc by 1 unit and no gap
        // shows. With r 3 it spans 4.5 to 2; the disc drawn afterwards covers the inner ends.
        teeth.addPolygon(t.map(QPolygonF(QRectF(-1.2, -r - 1.5, 2.4, 2.5))));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(teeth);
    p.drawEllipse(c, r, r);
    // The hub is painted in the paper colour, not cut out, so it hides whatever lies under the
    // gear.
    p.setBrush(Paper);
    p.drawEllipse(c, r / 2.5, r / 2.5);
}

void Lock(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(Ink, 1.6));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so this is
    // the upper half of the oval. It ends at y 5.5, where the two straight legs begin; they run to
    // 7.5 and the body drawn next, from y 7, hides their ends.
    p.drawArc(QRectF(4.5, 1.5, 7, 8), 0, 180 * 16);
    p.drawLine(QPointF(4.5, 5.5), QPointF(4.5, 7.5));
    p.drawLine(QPointF(11.5, 5.5), QPointF(11.5, 7.5));
    p.setPen(InkPen());
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(3, 7, 10, 7.5), 1.2, 1.2);
    p.setBrush(Ink);
    p.drawEllipse(QPointF(8, 10.5), 1.0, 1.0);
}

// The free sheet spans x 4 to 12 and y 4.5 to 14; Paste, AutoCapture and CaptureClipboardNow draw
// their own sign over it.
void Clipboard(QPainter& p)
{
    p.setPen(InkPen());
    p.setBrush(WoodDark);
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 12.5), 1, 1);
    p.setBrush(Paper);
    p.drawRect(QRectF(4, 4.5, 8, 9.5));
    p.setBrush(Grey);
    p.drawRect(QRectF(5.5, 1, 5, 3));
}

void Globe(QPainter& p, const QColor& colour)
{
    p.setPen(InkPen());
    p.setBrush(colour);
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    // Without this the inner ellipse would be filled and cover the middle of the coloured disc.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Paper, 1.0));
    p.drawEllipse(QPointF(8, 8), 3, 6.5);
    p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
    p.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
}

// Serves both FileSave, which shows it alone, and GetLatest, which lays an arrow over it.
void Disk(QPainter& p)
{
    p.setPen(InkPen());
    p.setBrush(Blue);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.2, 1.2);
    p.setBrush(Paper);
    p.drawRect(QRectF(4, 1.5, 8, 5));
    p.setBrush(Grey);
    p.drawRect(QRectF(4, 9, 8, 5.5));
}

using Painter = std::function<void(QPainter&)>;

// The map is built on the first call and kept for the rest of the run. The functions capture
// nothing, so a picture depends only on the painter it is given. An id listed twice would keep its
// first picture and drop the second without any message.
const std::map<UINT, Painter>& Pictures()
{
    using namespace CmdId;
    static const std::map<UINT, Painter> pictures = {
        {FileNew, [](QPainter& p) { Page(p, 3, 1.5, 10, 13); }},
        {FileOpen,
         [](QPainter& p) {
             p.setPen(InkPen());
             p.setBrush(Gold);
             p.drawRect(QRectF(1.5, 4, 12, 9.5));
             p.setBrush(Gold.lighter(125));
             p.drawPolygon(
                 QPolygonF({QPointF(3.5, 7), QPointF(15, 7), QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
         }},
        {FileSave, [](QPainter& p) { Disk(p); }},
        {FilePrint,
         [](QPainter& p) {
             // The sheet goes first, because the printer's body, starting at y 6, has to cover the
             // sheet's lower edge at y 7.
             Page(p, 4, 1, 8, 6);
             p.setPen(InkPen());
             p.setBrush(Grey);
             p.drawRoundedRect(QRectF(1.5, 6, 13, 6), 1, 1);
             p.setBrush(Paper);
             p.drawRect(QRectF(4, 10, 8, 5));
         }},
        {FilePrintPreview,
         [](QPainter& p) {
             Page(p, 2, 1.5, 10, 13);
             p.setPen(QPen(Ink, 1.6));
             p.setBrush(QColor(180, 210, 250));
             p.drawEllipse(QPointF(9, 8), 3.5, 3.5);
             // The handle starts on the rim of the lens: (11.5, 10.5) is about 3.5 units from the
             // centre (9, 8), which is the radius.
             p.drawLine(QPointF(11.5, 10.5), QPointF(14.5, 13.5));
         }},
        {Cut,
         [](QPainter& p) {
             p.setPen(QPen(Ink, 1.4));
             p.setBrush(Qt::NoBrush);
             p.drawLine(QPointF(5, 1.5), QPointF(10.5, 11));
             p.drawLine(QPointF(11, 1.5), QPointF(5.5, 11));
             p.setPen(QPen(Red, 1.6));
             p.drawEllipse(QPointF(4.5, 12.5), 2.2, 2.2);
             p.drawEllipse(QPointF(11.5, 12.5), 2.2, 2.2);
         }},
        {Copy,
         [](QPainter& p) {
             Page(p, 1.5, 1.5, 8.5, 10);
             // Drawn second, so the front page hides the corner of the back one where they
             // overlap.
             Page(p, 6, 5, 8.5, 10);
         }},
        {Paste,
         [](QPainter& p) {
             Clipboard(p);
             Lines(p, 5.5, 7, 5, 3);
         }},
        {InsertRow,
         [](QPainter& p) {
             // Without an outline the two crossing bars merge into one plus sign; a pen would draw
             // edges across the middle.
             p.setPen(Qt::NoPen);
             p.setBrush(Green);
             p.drawRect(QRectF(6.5, 2, 3, 12));
             p.drawRect(QRectF(2, 6.5, 12, 3));
         }},
        {Delete,
         [](QPainter& p) {
             p.setPen(QPen(Red, 3.0, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
             p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
         }},
        {GroupEdit,
         [](QPainter& p) {
             Board(p, 1.5, 2, 9, 3);
             Board(p, 1.5, 6.5, 9, 3);
             Board(p, 1.5, 11, 9, 3);
             p.setPen(QPen(Blue, 2.0, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(14, 2), QPointF(9.5, 13));
         }},
        {MoveUp, [](QPainter& p) { Arrow(p, QPointF(8, 14), QPointF(8, 2.5), Blue); }},
        {MoveDown, [](QPainter& p) { Arrow(p, QPointF(8, 2), QPointF(8, 13.5), Blue); }},
        {RenumberParts,
         [](QPainter& p) {
             QFont font;
             // The size is in grid units here, since the painter's scale enlarges the text with
             // the cell. A point size would bring the image's resolution into it.
             font.setPixelSize(7);
             font.setBold(true);
             p.setFont(font);
             p.setPen(Ink);
             p.drawText(QRectF(0, 0, 16, 8), Qt::AlignCenter, QStringLiteral("12"));
             p.setPen(Blue);
             p.drawText(QRectF(0, 8, 16, 8), Qt::AlignCenter, QStringLiteral("34"));
         }},
        {SortByCrossSection,
         [](QPainter& p) {
             Board(p, 1, 9, 9, 5);
             Board(p, 1, 4, 6, 4);
             Arrow(p, QPointF(13, 2), QPointF(13, 14), Blue);
         }},
        {PartDetails,
         [](QPainter& p) {
             p.setPen(InkPen());
             p.setBrush(Paper);
             p.drawRect(QRectF(1.5, 1.5, 13, 13));
             p.setBrush(Blue);
             p.drawRect(QRectF(1.5, 9.5, 13, 5));
             Lines(p, 3.5, 4, 9, 3);
         }},
        {ProjectSettings,
         [](QPainter& p) {
             Page(p, 1.5, 1.5, 9, 12);
             // The teeth reach 3 + 1.5 = 4.5 units from the centre at 11, so to 15.5, just inside
             // the grid.
             Gear(p, QPointF(11, 11), 3.0, Grey.darker(130));
         }},
        {Preferences,
         [](QPainter& p) {
             p.setPen(QPen(Ink, 1.2));
             for (int i = 0; i < 3; ++i)
                 p.drawLine(QPointF(2, 3.5 + 4.5 * i), QPointF(14, 3.5 + 4.5 * i));
             p.setPen(InkPen());
             p.setBrush(Gold);
             // Each knob is 4 units high and centred on its line: the lines are at y 3.5, 8 and
             // 12.5, the knobs start at 1.5, 6 and 10.5.
             p.drawRect(QRectF(9, 1.5, 3, 4));
             p.drawRect(QRectF(4, 6, 3, 4));
             p.drawRect(QRectF(10, 10.5, 3, 4));
         }},
        {ProjectLocked, [](QPainter& p) { Lock(p, Gold); }},
        {ComponentsSetup,
         [](QPainter& p) {
             p.setPen(InkPen());
             p.setBrush(Wood);
             p.drawRect(QRectF(1.5, 8, 6, 6));
             p.drawRect(QRectF(8.5, 8, 6, 6));
             p.setBrush(Wood.lighter(115));
             p.drawRect(QRectF(5, 1.5, 6, 6));
         }},
        {ProposalSetup,
         [](QPainter& p) {
             Page(p, 2.5, 1.5, 11, 13);
             QFont font;
             font.setPixelSize(9);
             font.setBold(true);
             p.setFont(font);
             p.setPen(Green);
             p.drawText(QRectF(2.5, 3, 11, 11), Qt::AlignCenter, QStringLiteral("$"));
         }},
        {Vendors,
         [](QPainter& p) {
             p.setPen(InkPen());
             p.setBrush(Blue);
             p.drawRect(QRectF(1, 4, 9, 7));
             p.setBrush(Blue.lighter(130));
             p.drawPolygon(QPolygonF(
                 {QPointF(10, 6), QPointF(13, 6), QPointF(15, 8.5), QPointF(15, 11), QPointF(10, 11)}));
             p.setBrush(Ink);
             p.drawEllipse(QPointF(4, 12), 1.6, 1.6);
             p.drawEllipse(QPointF(12, 12), 1.6, 1.6);
         }},
        {UsersManual,
         [](QPainter& p) {
             p.setPen(InkPen());
             p.setBrush(Red);
             p.drawRect(QRectF(2.5, 1.5, 11, 13));
             p.setBrush(Paper);
             p.drawRect(QRectF(4, 12, 9.5, 2.5));
             p.setPen(QPen(Paper, 1.2));
             p.drawLine(QPointF(6, 4.5), QPointF(11, 4.5));
         }},
        {AutoCapture,
         [](QPainter& p) {
             Clipboard(p);
             Arrow(p, QPointF(8, 6.5), QPointF(8, 13), Green);
         }},
        {PlaySounds,
         [](QPainter& p) {
             p.setPen(InkPen());
             p.setBrush(Grey);
             p.drawPolygon(QPolygonF({QPointF(2, 6), QPointF(5, 6), QPointF(9, 2.5), QPointF(9, 13.5),
                                      QPointF(5, 10), QPointF(2, 10)}));
             p.setBrush(Qt::NoBrush);
             p.setPen(QPen(Blue, 1.2));
             // From -60 degrees over 120 degrees gives a bow open to the left, centred on y 8 like
             // the speaker. The second arc is the same bow in a larger oval.
             p.drawArc(QRectF(7, 5, 5, 6), -60 * 16, 120 * 16);
             p.drawArc(QRectF(6, 2.5, 9, 11), -60 * 16, 120 * 16);
         }},
        {ShowSummary,
         [](QPainter& p) {
             Page(p, 2.5, 1.5, 11, 13);
             // Four rows at y 5, 7, 9 and 11 leave y 13 free for the green line.
             Lines(p, 4.5, 5, 7, 4);
             p.setPen(QPen(Green, 1.6));
             p.drawLine(QPointF(4.5, 13), QPointF(11.5, 13));
         }},
        {ViewImportLog,
         [](QPainter& p) {
             Page(p, 2.5, 1.5, 11, 13);
             Lines(p, 4.5, 5, 7, 5);
         }},
        {CaptureClipboardNow,
         [](QPainter& p) {
             Clipboard(p);
             p.setPen(Qt::NoPen);
             p.setBrush(Gold);
             p.drawPolygon(QPolygonF({QPointF(9, 5), QPointF(5, 10), QPointF(8, 10), QPointF(7, 14),
                                      QPointF(11, 8.5), QPointF(8, 8.5)}));
         }},
        {NetworkStatus, [](QPainter& p) { Globe(p, Green); }},
        {WorkOfflineButton,
         [](QPainter& p) {
             Globe(p, Grey);
             p.setPen(QPen(Red, 2.0, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(2.5, 13.5), QPointF(13.5, 2.5));
         }},
        {GetLatest,
         [](QPainter& p) {
             Disk(p);
             Arrow(p, QPointF(8, 0.5), QPointF(8, 8), Green);
         }},
        {CheckOut,
         [](QPainter& p) {
             Page(p, 1.5, 1.5, 9, 12);
             // The arrow starts on the page and ends beyond its right edge at 10.5; CheckIn
             // reverses the idea, starting outside and ending on the page.
             Arrow(p, QPointF(6, 8), QPointF(14.5, 8), Green);
         }},
        {CheckIn,
         [](QPainter& p) {
             Page(p, 5.5, 1.5, 9, 12);
             Arrow(p, QPointF(1, 8), QPointF(10, 8), Blue);
         }},
        {SharedSettings,
         [](QPainter& p) {
             Globe(p, Blue);
             Gear(p, QPointF(11.5, 11.5), 2.6, Grey.darker(130));
         }},
        {SharedTools,
         [](QPainter& p) {
             p.setPen(QPen(Grey.darker(140), 2.4, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(3, 13), QPointF(10, 6));
             p.setPen(InkPen());
             p.setBrush(Grey);
             p.drawEllipse(QPointF(11, 5), 3.5, 3.5);
             p.setBrush(Paper);
             p.drawRect(QRectF(10.5, 1, 2, 3.5));
         }},
        {PinDiagram,
         [](QPainter& p) {
             p.setPen(QPen(Ink, 1.4));
             p.drawLine(QPointF(8, 9), QPointF(8, 15));
             p.setPen(InkPen());
             p.setBrush(Red);
             p.drawEllipse(QPointF(8, 5.5), 4, 4);
             p.setBrush(Paper);
             p.drawEllipse(QPointF(6.8, 4.3), 1.1, 1.1);
         }},
    };
    return pictures;
}

void PaintMarker(QPainter& p)
{
    p.setPen(InkPen());
    p.setBrush(Wood);
    p.drawRoundedRect(QRectF(3, 3, 10, 10), 2, 2);
}
} // namespace

// Asks the same map that the strip painter uses, so false means exactly that the strip would show
// the marker.
bool HasCommandIcon(UINT command)
{
    return Pictures().contains(command);
}

void PaintCommandIconStrip(CBitmap& bitmap, const std::vector<UINT>& commands, int size)
{
    QImage& image = pkui::GetImage(bitmap);
    // Replaces whatever image the bitmap held. Five commands at size 24 give 120 by 24 pixels, and
    // a button's cell index is its command's position in the vector.
    image = QImage(size * static_cast<int>(commands.size()), size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the ground has to be cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal scale = size / Grid;
    for (size_t i = 0; i < commands.size(); ++i)
    {
        // Keeps one cell's offset, scale, pen, brush and font from reaching the next; without the
        // pair the offsets would add up.
        painter.save();
        // The move comes before the scale so that it counts in pixels: at size 24, cell 2 starts
        // at 48. After the scale of 1.5 it would land at 72. Nothing clips a cell, so a picture
        // must stay within its 16 units or it paints on its neighbour.
        painter.translate(static_cast<qreal>(i) * size, 0);
        painter.scale(scale, scale);
        const auto found = Pictures().find(commands[i]);
        if (found != Pictures().end())
            found->second(painter);
        else
            PaintMarker(painter);
        painter.restore();
    }
}
