#pragma once

// Text, colour and rectangle conversions between the window classes and Qt.

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/ui/WinTypes.h"

#include <QColor>
#include <QRect>
#include <QString>

namespace pkui
{

inline QString ToQString(const wchar_t* text)
{
    return text ? QString::fromWCharArray(text) : QString();
}
inline QString ToQString(const CString& text)
{
    return QString::fromStdWString(text.str());
}
inline CString FromQString(const QString& text)
{
    return CString(text.toStdWString());
}
inline QColor ToQColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}
inline COLORREF FromQColor(const QColor& color)
{
    return RGB(color.red(), color.green(), color.blue());
}
// A rectangle excludes its right and bottom edges, as QRect's width and height do.
inline QRect ToQRect(const RECT& rect)
{
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}
inline CRect FromQRect(const QRect& rect)
{
    return CRect(rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height());
}

} // namespace pkui
