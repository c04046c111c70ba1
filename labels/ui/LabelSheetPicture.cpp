/*
 * Paints a sample label sheet into a new pixmap of the size asked for. Labels and markers are
 * placed by the same shares of width and height, so the markers stay on the margins and gaps when
 * the size or a share changes.
 */
#include "labels/ui/LabelSheetPicture.h"

#include <QPainter>
#include <QPixmap>

namespace
{
// The picture's layout as shares of its width and height.
constexpr double Margin = 0.16;
// Across, 0.16 + 2 * 0.36 + 0.08 = 0.96, and down, 0.16 + 3 * 0.2 + 2 * 0.07 = 0.90, so the grid
// fits while both sums stay below 1.
constexpr double LabelWidth = 0.36;
constexpr double Gap = 0.08;
constexpr double LabelHeight = 0.2;
constexpr double RowGap = 0.07;
constexpr int Columns = 2;
constexpr int Rows = 3;

// Draws a measuring line with a small circle at each end; textAt is where the letter's baseline
// starts.
void Arrow(QPainter& painter, QPointF from, QPointF to, const QString& letter, QPointF textAt)
{
    painter.drawLine(from, to);
    painter.drawEllipse(from, 1.5, 1.5);
    painter.drawEllipse(to, 1.5, 1.5);
    painter.drawText(textAt, letter);
}
} // namespace

QPixmap DrawLabelSheetPicture(const QSize& size)
{
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    painter.setPen(QPen(Qt::black, 1.0));
    // The half-pixel inset centres the one-pixel pen on the outermost pixels.
    painter.drawRect(QRectF(0.5, 0.5, w - 1.0, h - 1.0));
    painter.setBrush(QColor(225, 235, 250));
    // At a width of 200 the columns start at 32 and 120, each 72 wide.
    for (int row = 0; row < Rows; ++row)
        for (int column = 0; column < Columns; ++column)
            painter.drawRoundedRect(QRectF(w * (Margin + column * (LabelWidth + Gap)),
                                           h * (Margin + row * (LabelHeight + RowGap)), w * LabelWidth,
                                           h * LabelHeight),
                                    3, 3);
    // Without this the circles of the markers would be filled with the label colour.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(200, 0, 0), 1.0));
    const double labelMiddle = h * (Margin + LabelHeight / 2);
    const double secondColumn = w * (Margin + LabelWidth + Gap);
    Arrow(painter, {0, labelMiddle}, {w * Margin, labelMiddle}, QStringLiteral("A"),
          {w * Margin / 3, labelMiddle - 3});
    const double firstMiddle = w * (Margin + LabelWidth / 2);
    Arrow(painter, {firstMiddle, 0}, {firstMiddle, h * Margin}, QStringLiteral("B"),
          {firstMiddle + 3, h * Margin * 0.7});
    Arrow(painter, {w * (Margin + LabelWidth), labelMiddle}, {secondColumn, labelMiddle}, QStringLiteral("C"),
          {w * (Margin + LabelWidth), labelMiddle - 3});
    const double rowBottom = h * (Margin + LabelHeight);
    Arrow(painter, {firstMiddle, rowBottom}, {firstMiddle, rowBottom + h * RowGap}, QStringLiteral("D"),
          {firstMiddle + 3, rowBottom + h * RowGap * 0.9});
    return picture;
}
