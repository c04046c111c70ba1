#pragma once

// The Qt side of the drawing classes: fonts, pictures and painters behind CDC and CGdiObject.

#include "platform/ui/CDC.h"
#include "platform/ui/CGdiObject.h"

#include <QFont>
#include <QImage>
#include <QObject>

class QPainter;
class QPaintDevice;

#include <functional>

class CBitmapPrivate
{
public:
    QImage image;
    // Set by the context that has the bitmap selected: it lets go before the picture goes.
    std::function<void()> release;
};

namespace pkui
{

QFont ToQFont(const CFont& font);
LOGFONT FromQFont(const QFont& font);
// The average character width and the height of a font, the base of dialog units.
CSize DialogBaseUnits(const QFont& font);
// Makes the context draw with the painter (not owned) on the device; printing marks it printing.
void AttachPainter(CDC& dc, QPainter* painter, QPaintDevice* device, bool printing = false);
QPainter* GetPainter(const CDC& dc);
QImage& GetImage(CBitmap& bitmap);
// Forgets the context that has the bitmap selected.
void ReleaseBitmap(CBitmap& bitmap);

// A font object kept with a widget, for windows that answer GetFont without having been given one.
class CWidgetFont : public QObject
{
public:
    explicit CWidgetFont(QObject* parent) : QObject(parent) {}
    CFont font;
};

} // namespace pkui
