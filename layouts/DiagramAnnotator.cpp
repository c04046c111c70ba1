/*
 * Turns a diagram's full-length cuts into outer dimensions on the painter's device. Draw first
 * copies the cuts, trims, kerf and the painter's scaling into members, then marks the origin and
 * runs the X axis and the Y axis through the same code. Sizes are worked out in the diagram's
 * fixed units and only drawn positions are scaled, so device rounding never reaches a label. The
 * mirroring flag is set at the start of an axis and read by the steps under it.
 */
#include "layouts/DiagramAnnotator.h"

#include "diagrams/DisplayDiagram.h"
#include "diagrams/KerfCollectionBuilder.h"
#include "diagrams/ScaledUnitsConverter.h"
#include "foundation/CDimension.h"
#include "layouts/IDeviceDriver.h"
#include "layouts/LayoutPainterStrategy.h"
#include "layouts/LayoutPrefs.h"
#include "materials/CSawSetupEx.h"

#include <cmath>
#include <cstdlib>

namespace
{
constexpr double DefaultMinSliceInches = 2.0;
constexpr double TextShiftFactor = 1.8;
constexpr COLORREF Black = RGB(0, 0, 0);

bool OriginBottomLeft()
{
    return LayoutPrefs::GetBool(PrefId::LayoutsOriginBottomLeft, false);
}

// Truncates towards zero: 1001 at a factor of 0.5 gives 500. Cut positions are scaled one by one
// from the origin, so the lost fractions do not add up along an axis.
int ToDevice(int value, float factor)
{
    return static_cast<int>(static_cast<float>(value) * factor);
}
}

// The painter is not owned and has to outlive the annotator. Offset style is read once here, while
// the other preferences are read again during drawing.
DiagramAnnotator::DiagramAnnotator(LayoutPainterStrategy* painter, std::shared_ptr<DisplayDiagram> diagram)
    : m_painter(painter), m_diagram(std::move(diagram)),
      m_offsetStyle(LayoutPrefs::GetBool(PrefId::LayoutsShowOffsets, false))
{
}

void DiagramAnnotator::Prepare()
{
    m_cuts = KerfCollectionBuilder(*m_diagram).BuildFullLengthCuts();
    m_converter = m_painter->GetConverter();
    m_inner = m_painter->GetInnerRect();
    m_horizontalTrim = m_diagram->GetHorizontalTrim().GetFixedValue();
    m_verticalTrim = m_diagram->GetVerticalTrim().GetFixedValue();
    m_kerf = m_diagram->GetStockSpec().GetSawSetup().GetKerf().GetFixedValue();
    const float x = m_converter ? m_converter->GetXFactor() : 0.0F;
    const float y = m_converter ? m_converter->GetYFactor() : 0.0F;
    m_deviceHorizontalTrim = ToDevice(m_horizontalTrim, x);
    m_deviceVerticalTrim = ToDevice(m_verticalTrim, y);
    m_deviceKerfX = ToDevice(m_kerf, x);
    m_deviceKerfY = ToDevice(m_kerf, y);
}

void DiagramAnnotator::Draw()
{
    Prepare();
    IDeviceDriver* driver = m_painter->GetDriver();
    // Held until Draw returns, so that the marker and the labels are drawn without a filled
    // background.
    auto mode = driver->SelectTransparent();
    DrawOriginMarker();
    DrawAxis(true);
    DrawAxis(false);
}

void DiagramAnnotator::DrawOriginMarker()
{
    if (!m_offsetStyle)
        return;
    IDeviceDriver* driver = m_painter->GetDriver();
    const int t = driver->GetSmallFontHeight();
    const int w = driver->GetPaddedTextWidth(OriginMarker);
    // The same condition mirrors the vertical axis in DrawAxis, so the marker sits at the corner
    // from which vertical distances count.
    const bool bottom = m_painter->IsPlainOrientation() || OriginBottomLeft();
    const CRect rect = bottom ? CRect(m_inner.left - w, m_inner.bottom, m_inner.left, m_inner.bottom + t)
                              : CRect(m_inner.left - w, m_inner.top - t, m_inner.left, m_inner.top);
    driver->DrawDimText(OriginMarker, rect, false);
}

int DiagramAnnotator::Mirror(int position) const
{
    // Reflects a position within the inner rectangle: with top 100 and bottom 500, 150 becomes
    // 450.
    return m_mirrored ? m_inner.top + m_inner.bottom - position : position;
}

void DiagramAnnotator::DrawAxis(bool alongX)
{
    const bool plain = m_painter->IsPlainOrientation();
    m_mirrored = !alongX && (plain || OriginBottomLeft());
    m_sign = m_mirrored ? -1 : 1;
    // The horizontal lines divide X in plain orientation and Y otherwise; the vertical lines take
    // the other axis.
    const auto& lines = (alongX == plain) ? m_cuts->GetHorizontalLines() : m_cuts->GetVerticalLines();
    // The loop below starts at the second line, so fewer than two leave no strip to measure.
    if (lines.size() < 2)
        return;
    const int offset = m_painter->GetOuterDimsOffset();
    const int linePos = alongX ? m_inner.top - offset : m_inner.left - offset;
    const int origin = alongX ? m_inner.left : m_inner.top;
    const float factor = alongX ? m_converter->GetXFactor() : m_converter->GetYFactor();
    const int trim = alongX ? m_horizontalTrim : m_verticalTrim;
    const int deviceTrim = alongX ? m_deviceHorizontalTrim : m_deviceVerticalTrim;
    const int deviceKerf = alongX ? m_deviceKerfX : m_deviceKerfY;
    const int minimum = CDimension::FromInches(
                            LayoutPrefs::GetDouble(PrefId::LayoutsMinSliceDisplayDim, DefaultMinSliceInches))
                            .GetFixedValue();

    int s = Mirror(origin);
    int base = 0;
    // The leading trim gets a segment without a label, and the first strip is then measured from
    // the trim's end.
    if (trim > 0)
    {
        const int end = s + m_sign * deviceTrim;
        DrawSegment(alongX, CString(), linePos, s, end);
        s = end;
        base = trim;
    }
    int d = s;
    for (size_t i = 1; i < lines.size(); ++i)
    {
        const int position = lines[i].GetPosition();
        d = Mirror(ToDevice(position, factor) + origin);
        // With trim 10, kerf 4 and cuts at 110 and 214, the strips are 110 - 10 = 100 and 214 -
        // 114 = 100; offset style shows 110 and 214.
        const int length = m_offsetStyle ? position : std::abs(position - base);
        CString text;
        // A last line that comes from no part bounds waste, so offset style leaves out its
        // distance. A value under the minimum also loses its text, but its segment and ticks are
        // still drawn.
        const bool trailingTrim = i + 1 == lines.size() && !lines[i].IsFromPart();
        const CDimension shown = CDimension::FromFixedValue(length);
        if (!(m_offsetStyle && trailingTrim) && !shown.IsLess(CDimension::FromFixedValue(minimum)))
            text = shown.Format();
        DrawSegment(alongX, text, linePos, s, d);
        s = d + m_sign * deviceKerf;
        base = position + m_kerf;
    }
    // Closes the axis from the last cut to the far edge of the stock, again without a label.
    if (deviceTrim > 0)
        DrawSegment(alongX, CString(), linePos, d, Mirror(alongX ? m_inner.right : m_inner.bottom));
}

void DiagramAnnotator::DrawSegment(bool alongX, const CString& text, int linePos, int from, int to)
{
    IDeviceDriver* driver = m_painter->GetDriver();
    CDC* dc = driver->GetDC();
    CPen pen(PS_SOLID, 1, Black);
    CGDIObject<CPen> select(dc, &pen);
    const int k = m_painter->GetDimTickSize();
    // Ticks slant by half their size in strip style and stand square to the axis in offset style,
    // where no dimension line is drawn.
    const int h = m_offsetStyle ? 0 : k / 2;
    auto tick = [&](int q) {
        if (alongX)
            driver->DrawLine(q - h, linePos + k, q + h, linePos - k);
        else
            driver->DrawLine(linePos - k, q - h, linePos + k, q + h);
    };
    if (!m_offsetStyle)
    {
        if (alongX)
            driver->DrawLine(from, linePos, to, linePos);
        else
            driver->DrawLine(linePos, from, linePos, to);
        tick(from);
    }
    tick(to);
    if (text.IsEmpty())
        return;
    const CRect r = TextRect(alongX, linePos, from, to, text);
    if (LayoutPrefs::GetBool(PrefId::LayoutsRotateSliceDims, false))
    {
        if (alongX)
            driver->DrawDimTextVertical(text, r);
        else
            driver->DrawDimTextRight(text, r);
    }
    else
        driver->DrawDimText(text, r, !alongX);
}

CRect DiagramAnnotator::TextRect(bool alongX, int linePos, int from, int to, const CString& text)
{
    IDeviceDriver* driver = m_painter->GetDriver();
    const int k = m_painter->GetDimTickSize();
    // A mirrored axis runs upwards, so from is the larger value, say 500 to 400; swapped, it gives
    // a rectangle with its top above its bottom. Offset style uses only the end point.
    if (m_mirrored && !m_offsetStyle)
        std::swap(from, to);
    if (LayoutPrefs::GetBool(PrefId::LayoutsRotateSliceDims, false))
    {
        const int c = m_offsetStyle ? to : std::abs((from + to) / 2);
        const int g = m_painter->GetOuterDimsMargin();
        const int t = driver->GetSmallFontHeight() / 2;
        return alongX ? CRect(c - t, linePos - g, c + t, linePos - k - 1)
                      : CRect(linePos - g, c - t, linePos - k - 1, c + t);
    }
    CRect box;
    if (m_offsetStyle)
    {
        const int w = driver->GetPaddedTextWidth(text);
        box = alongX ? CRect(to - w / 2, linePos - k, to + w / 2, linePos + k)
                     : CRect(linePos - k, to - w / 2, linePos + k, to + w / 2);
    }
    else
        box = alongX ? CRect(from, linePos - k, to, linePos + k) : CRect(linePos - k, from, linePos + k, to);
    // Moves the box outwards, off the dimension line: a tick size of 5 shifts it by 9, from -5..5
    // around the line to -14..-4.
    const int shift = static_cast<int>(TextShiftFactor * k);
    if (alongX)
        box.OffsetRect(0, -shift);
    else
        box.OffsetRect(-shift, 0);
    return box;
}
