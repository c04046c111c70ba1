// Draws the program's icon, a sheet with its guillotine cuts, at each size the desktop's icon
// theme asks for, as "<folder>/<size>x<size>/apps/plankora.png".
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRectF>

#include <cstdio>

namespace
{
constexpr int Sizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QImage Draw(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double unit = size / 16.0;
    const QRectF sheet(unit * 1.0, unit * 2.0, unit * 14.0, unit * 12.0);
    painter.setPen(QPen(QColor(0x6b, 0x45, 0x1f), unit * 0.6));
    painter.setBrush(QColor(0xe8, 0xc3, 0x8a));
    painter.drawRoundedRect(sheet, unit * 0.8, unit * 0.8);
    // The parts laid out on it, the first cut across and the rips after it.
    painter.setBrush(QColor(0xc9, 0x8e, 0x4b));
    painter.setPen(QPen(QColor(0x6b, 0x45, 0x1f), unit * 0.35));
    painter.drawRect(QRectF(unit * 2.2, unit * 3.2, unit * 6.6, unit * 4.6));
    painter.drawRect(QRectF(unit * 9.4, unit * 3.2, unit * 4.4, unit * 4.6));
    painter.drawRect(QRectF(unit * 2.2, unit * 8.6, unit * 11.6, unit * 4.2));
    return image;
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: pk_make_icons <hicolor folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int size : Sizes)
    {
        const QString folder = root + QStringLiteral("/%1x%1/apps").arg(size);
        if (!QDir().mkpath(folder) || !Draw(size).save(folder + QStringLiteral("/plankora.png")))
        {
            std::fprintf(stderr, "pk_make_icons: cannot write the %dx%d icon\n", size, size);
            return 1;
        }
    }
    return 0;
}
