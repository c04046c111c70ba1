/*
 * Gives bitmaps a transparent background and finds the Qt objects that show a bar or a control.
 * The lookups read guarded pointers, so they return null for a null argument, for something not on
 * show and once Qt has deleted the object.
 */
#include "platform/commandbars/QtCommandBars.h"

#include "platform/ui/CGdiObject.h"
#include "platform/ui/QtGdi.h"

namespace
{

constexpr QRgb MaskColour = qRgb(255, 0, 255);

} // namespace

namespace pkui
{

QImage MaskedBitmapImage(const CBitmap& bitmap)
{
    if (!bitmap.GetPrivate() || bitmap.GetPrivate()->image.isNull())
        return QImage();
    QImage image = bitmap.GetPrivate()->image.convertToFormat(QImage::Format_ARGB32);
    // Bitmaps are kept in a format with alpha, so look at the pixels: any see-through one means
    // the picture brings its own transparency.
    for (int y = 0; y < image.height(); ++y)
    {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return image;
    }
    for (int y = 0; y < image.height(); ++y)
    {
        // scanLine detaches this image from any shared data, so the bitmap's own picture keeps its
        // mask colour.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & RGB_MASK) == (MaskColour & RGB_MASK))
                line[x] = qRgba(0, 0, 0, 0);
    }
    return image;
}

QToolBar* GetToolBarWidget(const CXTPCommandBar* bar)
{
    return bar ? bar->GetView()->toolBar.data() : nullptr;
}

QMenuBar* GetMenuBarWidget(const CXTPCommandBar* bar)
{
    return bar ? bar->GetView()->menuBar.data() : nullptr;
}

QAction* GetControlAction(const CXTPControl* control)
{
    return control ? control->GetView()->action.data() : nullptr;
}

QWidget* GetControlWidget(const CXTPControl* control)
{
    return control ? control->GetView()->widget.data() : nullptr;
}

} // namespace pkui
