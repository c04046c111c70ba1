/*
 * Turns a LabelFont into display text and converts it to and from QFont. Sizes are kept in tenths
 * of a point, so each function scales by TenthsPerPoint.
 */
#include "labels/ui/LabelFontText.h"

#include "foundation/ResourceText.h"
#include "platform/ui/QtConvert.h"

#include <QFont>

#include <cmath>

namespace LabelFontText
{
namespace
{
constexpr int PointText = 4385;
constexpr int ItalicText = 4544;
constexpr int BoldItalicText = 4538;
constexpr int BoldText = 4537;
constexpr int BoldWeight = 700;
constexpr int TenthsPerPoint = 10;
constexpr double PointsPerInch = 72.0;
constexpr double ScreenPixelsPerInch = 96.0;
} // namespace

CString Size(const LabelFont& font)
{
    CString text;
    // Integer division drops the tenths: 95 shows as 9.
    text.FormatMessage(L"%1!d! %2!s!", font.pointSize / TenthsPerPoint,
                       GetResourceText(PointText).GetString());
    return text;
}

CString Style(const LabelFont& font)
{
    // Any weight under 700 counts as not bold, so 600 gives an empty text or the italic one.
    if (font.weight < BoldWeight)
        return font.italic ? GetResourceText(ItalicText) : CString();
    return GetResourceText(font.italic ? BoldItalicText : BoldText);
}

QFont ToQFont(const LabelFont& font)
{
    QFont q(pkui::ToQString(font.face));
    q.setPointSizeF(font.pointSize / static_cast<double>(TenthsPerPoint));
    q.setWeight(static_cast<QFont::Weight>(font.weight));
    q.setItalic(font.italic);
    return q;
}

LabelFont FromQFont(const QFont& q)
{
    LabelFont font;
    font.face = pkui::FromQString(q.family());
    font.pointSize = static_cast<int>(std::lround(q.pointSizeF() * TenthsPerPoint));
    font.weight = static_cast<int>(q.weight());
    font.italic = q.italic();
    // Pixels at 96 per inch, stored negative: 9 points give 9 * 96 / 72 = 12, kept as -12. ToQFont
    // does not read this value.
    font.height = -static_cast<int>(std::lround(q.pointSizeF() * ScreenPixelsPerInch / PointsPerInch));
    return font;
}
} // namespace LabelFontText
