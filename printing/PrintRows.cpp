/*
 * Rows that fix their size when they are made and draw themselves later. A constructor takes the
 * left, top and right of the position it is given and works out its own height, mostly from the
 * driver's font metrics. Paint then starts from the row's rectangle, which may have been moved to
 * another page in between. The two halves share the same measures, so a change to a height sum in
 * a constructor needs the matching change in Paint.
 */
#include "printing/PrintRows.h"

#include "platform/ui/CGdiObject.h"
#include "printing/PrintDrawing.h"

#include <algorithm>

namespace Printing
{
namespace
{
// Keeps the left, top and right of the position and replaces its bottom: a position from 100 to
// 900 with height 40 gives a band from 100 to 140.
CRect TopOf(const CRect& position, int height)
{
    return CRect(position.left, position.top, position.right, position.top + height);
}
} // namespace

// The left row alone decides the height of the band. Both rows must exist. Reading the left one in
// the base initialiser works because the base is built before m_left takes the pointer over.
PrintRowWithColumns::PrintRowWithColumns(const CRect& position, PrintRowPtr left, PrintRowPtr right)
    : PrintRowBase(TopOf(position, left->GetHeight())), m_left(std::move(left)), m_right(std::move(right))
{
    const int width = GetWidth();
    // A width of 101 gives 51 to the left row and 50 to the right one, so no unit is lost. The
    // right row keeps its own left edge until it is shifted by the 51, which puts the two edge to
    // edge when both were made at the same position.
    const int leftWidth = width / 2 + width % 2;
    m_left->SetWidth(leftWidth);
    m_right->SetWidth(width / 2);
    m_right->ShiftRight(leftWidth);
}

void PrintRowWithColumns::Paint(IDeviceDriver& driver)
{
    // The children were made at the position the row had when it was made; a row moved to
    // another page takes them along.
    m_left->MoveTo(m_rect.top);
    m_right->MoveTo(m_rect.top);
    m_left->Paint(driver);
    m_right->Paint(driver);
}

// With a scaled gap of 180 and 50 units left on the page the row is 50 high. A position whose
// bottom lies above its top gives 0, not a negative height.
CollapsibleMarginPrintRow::CollapsibleMarginPrintRow(const CRect& position, IDeviceDriver& driver)
    : PrintRowBase(
          TopOf(position, std::max(0, std::min(driver.Scale(GapInches), position.bottom - position.top))))
{
}

// Any style other than SectionStyle gets the heading font and the smaller space.
SectionTitlePrintRow::SectionTitlePrintRow(const CRect& position, IDeviceDriver& driver, CString text,
                                           int style)
    : m_text(std::move(text)),
      m_font(style == SectionStyle ? IDeviceDriver::TitleFont : IDeviceDriver::HeadingFont)
{
    // The space is part of the row's height, so Measure triples it too: a line of 100 with a space
    // of 20 makes a row of 120 that asks for 360.
    const int space = style == SectionStyle ? driver.Scale(0.1969F) : driver.Scale(0.1F);
    m_rect = TopOf(position, LineHeight(driver, m_font) + space);
}

void SectionTitlePrintRow::Paint(IDeviceDriver& driver)
{
    DrawTextLine(driver, m_text, m_rect, m_font);
}

FixedPlainTextPrintRow::FixedPlainTextPrintRow(const CRect& position, IDeviceDriver& driver,
                                               std::vector<CString> lines)
    : m_lines(std::move(lines))
{
    const int n = static_cast<int>(m_lines.size());
    // One inset above the lines and one below; without lines the box is just the two insets high.
    m_rect = TopOf(position, n * LineHeight(driver, IDeviceDriver::GridFont) + 2 * TextInset(driver));
}

void FixedPlainTextPrintRow::Paint(IDeviceDriver& driver)
{
    DrawFramedRect(driver, m_rect, FrameStyle);
    const int inset = TextInset(driver);
    const int line = LineHeight(driver, IDeviceDriver::GridFont);
    CRect text(m_rect.left + inset, m_rect.top + inset, m_rect.right, m_rect.bottom);
    for (const CString& each : m_lines)
    {
        DrawTextLine(driver, each, CRect(text.left, text.top, text.right, text.top + line),
                     IDeviceDriver::GridFont);
        // The same step as in the constructor's sum, so after the last line one inset remains
        // above the frame.
        text.top += line;
    }
}

LabeledContentPrintRow::LabeledContentPrintRow(const CRect& position, IDeviceDriver& driver, CString title,
                                               Pairs pairs)
    : m_title(std::move(title)), m_pairs(std::move(pairs))
{
    const int padding = FramePadding(driver);
    const int n = static_cast<int>(m_pairs.size());
    // The title band, then a line and two paddings for each pair, then two paddings for the box:
    // three pairs with a line of 20 and a padding of 4 need 3 * 28 + 8 = 92 below the band.
    m_rect = TopOf(position, TitleBandHeight(driver) +
                                 n * (LineHeight(driver, IDeviceDriver::GridBoldFont2) + 2 * padding) +
                                 2 * padding);
}

// Stores the value as a pair with an empty label, the form by which Paint knows to leave out the
// label column.
LabeledContentPrintRow::LabeledContentPrintRow(const CRect& position, IDeviceDriver& driver, CString title,
                                               const CString& value)
    : LabeledContentPrintRow(position, driver, std::move(title), Pairs{{CString(), value}})
{
}

void LabeledContentPrintRow::Paint(IDeviceDriver& driver)
{
    const int band = PaintTitleBand(driver, m_rect, m_title);
    const CRect box(m_rect.left, m_rect.top + band, m_rect.right, m_rect.bottom);
    DrawFramedRect(driver, box, FrameStyle);
    const int padding = FramePadding(driver);
    const int inset = TextInset(driver);
    const int indent = TextIndent(driver);
    const int line = LineHeight(driver, IDeviceDriver::GridBoldFont2);
    if (m_pairs.size() == 1 && m_pairs.front().first.IsEmpty())
    {
        const int top = box.top + padding;
        DrawTextLine(driver, m_pairs.front().second,
                     CRect(box.left + inset + indent, top, box.right - inset, top + line),
                     IDeviceDriver::GridBoldFont2);
        return;
    }
    const int labelLeft = box.left + inset + indent;
    // The share is taken of the whole row, not of the space inside the insets: a row 1000 wide has
    // a label column of 300, and the values start one indent after it.
    const int labelRight = labelLeft + static_cast<int>(LabelColumnShare * static_cast<float>(GetWidth()));
    const int valueLeft = labelRight + indent;
    int top = box.top + padding;
    for (const auto& [label, value] : m_pairs)
    {
        DrawTextLine(driver, label, CRect(labelLeft, top, labelRight, top + line), IDeviceDriver::GridFont);
        DrawTextLine(driver, value, CRect(valueLeft, top, box.right - inset, top + line),
                     IDeviceDriver::GridBoldFont2);
        top += line + padding;
    }
}

// The row's own rectangle has no height, so it pushes nothing down. The full area is kept apart in
// m_area, so moving the row does not move the picture.
ImageOverlayPrintRow::ImageOverlayPrintRow(const CRect& area, CString file, float heightInches, int placement)
    : PrintRowBase(CRect(area.left, area.top, area.right, area.top)), m_area(area), m_file(std::move(file)),
      m_heightInches(heightInches), m_placement(placement)
{
}

// The height is fixed and the width follows the picture's proportions. At 600 pixels per inch and
// 2 inches, a 300 by 200 picture becomes 1800 by 1200; centred in an area from 0 to 5000 it runs
// from 1600 to 3400. The size test also keeps the division by the picture's height from dividing
// by zero.
CRect ImageOverlayPrintRow::PlacePicture(IDeviceDriver& driver, CSize picture) const
{
    if (picture.cx <= 0 || picture.cy <= 0)
        return CRect();
    const int h = static_cast<int>(static_cast<float>(driver.GetPixelsPerInch()) * m_heightInches);
    const int w = static_cast<int>(static_cast<float>(h) / static_cast<float>(picture.cy) *
                                   static_cast<float>(picture.cx));
    if (m_placement == TopRight)
        return CRect(m_area.right - w, m_area.top, m_area.right, m_area.top + h);
    const int left = (m_area.left + m_area.right) / 2 - w / 2;
    const int bottom = m_area.bottom - CellPadding(driver);
    return CRect(left, bottom - h, left + w, bottom);
}

// The row holds only the file name and loads the picture at each painting, so the file must still
// be there when the page is drawn.
void ImageOverlayPrintRow::Paint(IDeviceDriver& driver)
{
    CDC* dc = driver.GetDC();
    if (!dc || m_file.IsEmpty())
        return;
    CBitmap picture;
    if (!picture.LoadFromFile(m_file))
        return;
    const CRect place = PlacePicture(driver, picture.GetSize());
    if (!place.IsRectEmpty())
        dc->DrawBitmap(&picture, place);
}
} // namespace Printing
