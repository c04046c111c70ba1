/*
 * Lays out a long text as framed boxes that each carry their own piece of it. MakeFlowingTextRows
 * picks the first rectangle, returns a single titled row when the whole text fits, and otherwise
 * cuts the text at spaces into untitled rows. Its measuring has to agree with Paint on font, inset
 * and indent, or pieces that were found to fit would overflow their frames.
 */
#include "printing/FlowingTextPrintRow.h"

#include "foundation/ResourceText.h"
#include "printing/PrintDrawing.h"

namespace Printing
{
namespace
{
constexpr int NotesTitleId = 4189;

int MeasureText(IDeviceDriver& driver, const CString& text, int width)
{
    if (text.IsEmpty())
        return 0;
    return driver.MeasureWrappedHeight(text, CRect(0, 0, width, 0), IDeviceDriver::GridFont);
}

// Moves the next word and the spaces after it from the rest to the piece.
void TakeNextWord(CString& rest, CString& piece)
{
    // Spaces stay with the word before them, so joining the pieces gives back the text: "a  b"
    // splits into "a  " and "b". Leading spaces are taken as a piece of their own, and a line
    // break does not end a word.
    int end = 0;
    while (end < rest.GetLength() && rest[end] != L' ')
        ++end;
    while (end < rest.GetLength() && rest[end] == L' ')
        ++end;
    piece += rest.Left(end);
    rest = rest.Mid(end);
}
} // namespace

FlowingTextPrintRow::FlowingTextPrintRow(const CRect& rect, CString title, CString text)
    : PrintRowBase(rect), m_title(std::move(title)), m_text(std::move(text))
{
}

void FlowingTextPrintRow::Paint(IDeviceDriver& driver)
{
    CRect box = m_rect;
    if (!m_title.IsEmpty())
        box.top += PaintTitleBand(driver, m_rect, m_title);
    DrawFramedRect(driver, box, FrameStyle);
    // The width left here equals the one MakeFlowingTextRows measures with: the box less two
    // insets and one indent.
    const CRect text(box.left + TextInset(driver) + TextIndent(driver), box.top + FramePadding(driver),
                     box.right - TextInset(driver), box.bottom);
    driver.DrawWrappedText(m_text, text, IDeviceDriver::GridFont, AlignLeft);
}

std::vector<PrintRowPtr> MakeFlowingTextRows(const CRect& current, const CRect& body, IDeviceDriver& driver,
                                             const CString& text)
{
    const int inset = TextInset(driver);
    const int indent = TextIndent(driver);
    const int padding = FramePadding(driver);
    const int band = TitleBandHeight(driver);
    CRect firstRect = current;
    const int width = current.Width() - (2 * inset + indent);
    int height = current.Height();
    // With a line of 20, a padding of 5 and a band of 25, a height of 60 is enough, while 59 moves
    // the text to a new page.
    if (height < LineHeight(driver, IDeviceDriver::GridFont) + 3 * padding + band)
    {
        firstRect = body;
        height = body.Height();
    }
    height -= band + 3 * padding;
    std::vector<PrintRowPtr> rows;
    // An empty text measures 0 and so takes this branch too, giving a titled box without text.
    if (MeasureText(driver, text, width) <= height)
    {
        rows.push_back(std::make_shared<FlowingTextPrintRow>(firstRect, GetResourceText(NotesTitleId), text));
        return rows;
    }
    // The later boxes have no title, so no band is taken off their height.
    const int pageWidth = body.Width() - 2 * inset - indent;
    const int pageHeight = body.Height() - 3 * padding;
    CString rest = text;
    CRect rect = firstRect;
    int areaWidth = width;
    int areaHeight = height;
    while (!rest.IsEmpty())
    {
        CString piece;
        // A piece grows while it fits; a page always takes at least one word, so that a word
        // taller than a page cannot stop the text.
        while (!rest.IsEmpty())
        {
            CString longer = piece;
            CString after = rest;
            TakeNextWord(after, longer);
            if (MeasureText(driver, longer, areaWidth) > areaHeight && (!piece.IsEmpty() || !rows.empty()))
                break;
            piece = longer;
            rest = after;
        }
        rows.push_back(std::make_shared<FlowingTextPrintRow>(rect, CString(), piece));
        rect = body;
        areaWidth = pageWidth;
        areaHeight = pageHeight;
    }
    return rows;
}
} // namespace Printing
