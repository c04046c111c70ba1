/*
 * Paints the edited part as a rectangle with coloured edges and codes, and turns clicks near an
 * edge into toggles. Each paint asks the editor afresh for the part's size, edge statuses and
 * codes, so a change shows once the window is invalidated. Painting also refreshes the hit
 * rectangles, which the mouse handlers then use, so clicks match the picture last drawn.
 */
#include "part_editors/ui/CBandingBtn.h"

#include "part_editors/BandingPicture.h"
#include "part_editors/IBandingGroupEditor.h"
#include "part_editors/ui/BandingPens.h"
#include "platform/ui/CDC.h"
#include "platform/ui/QtWnd.h"
#include "project/CPartBanding.h"
#include "ui_resources/UIResources.h"

#include <QWidget>

namespace
{
// Font angles are given in tenths of a degree, so this is 90 degrees counterclockwise.
constexpr int Quarter = 900;
constexpr COLORREF CodeColour = 0x000000;
} // namespace

CBandingBtn::CBandingBtn(IBandingGroupEditor& editor) : m_editor(editor) {}

CBandingBtn::~CBandingBtn()
{
    DestroyWindow();
}

BOOL CBandingBtn::Create(const CRect& rect, CWnd* parent)
{
    if (!CWnd::Create(nullptr, L"", WS_CHILD | WS_VISIBLE, rect, parent, ButtonId))
        return FALSE;
    // Filled in here too, so that the mouse handlers have valid rectangles before the first paint.
    m_hitRects = BandingPicture::HitRects(BandingPicture::EdgePath(ComputePartRect()));
    // Without tracking, Qt reports mouse moves only while a button is held, and the hand cursor
    // would not follow the pointer.
    if (QWidget* widget = pkui::GetWidget(this))
        widget->setMouseTracking(true);
    return TRUE;
}

// Measures the interface font on this window's own device context and puts the old font back
// before the context is released.
int CBandingBtn::TextHeight()
{
    CClientDC dc(this);
    CFont* old = dc.SelectObject(&UIResources::Instance()->GetGuiFont());
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    dc.SelectObject(old);
    return metrics.tmHeight;
}

// Fits the part's proportions into the client area, with the text height passed along. In edit
// mode 0 there is no part size to ask for, so placeholder dimensions stand in.
CRect CBandingBtn::ComputePartRect()
{
    CRect client;
    GetClientRect(&client);
    double length = BandingPicture::PlaceholderLength;
    double width = BandingPicture::PlaceholderWidth;
    if (m_editor.GetEditMode() != 0)
    {
        length = m_editor.GetPartLength().GetFixedValue();
        width = m_editor.GetPartWidth().GetFixedValue();
    }
    return BandingPicture::FitPartRect(client, TextHeight(), length, width);
}

void CBandingBtn::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    const int t = TextHeight();
    const CRect path = BandingPicture::EdgePath(ComputePartRect());

    // For a part that cannot be banded both arrays keep their initial values: the codes stay empty
    // and no text is drawn, while EdgePen is told through its second argument.
    std::array<PSONGroupEditStatus, 4> statuses;
    std::array<CString, 4> codes;
    const bool bandable = m_editor.IsBandable();
    if (bandable)
    {
        statuses = m_editor.GetEdgeStatuses();
        m_editor.GetEdgeCodes(codes);
    }
    m_hitRects = BandingPicture::HitRects(path);
    const auto codeRects = BandingPicture::CodeRects(path, t);

    CFont& font = UIResources::Instance()->GetGuiFont();
    LOGFONT turned{};
    font.GetLogFont(&turned);
    // Escapement turns the line of text and orientation the single characters; both are set alike
    // so the letters turn with the line.
    turned.lfEscapement = Quarter;
    turned.lfOrientation = Quarter;
    CFont upright;
    upright.CreateFontIndirect(&turned);
    CFont* oldFont = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(CodeColour);

    // Along the top (back), down the right, back along the bottom (front), up the left.
    struct Side
    {
        int edge;
        CPoint from;
        CPoint to;
    };
    const Side sides[] = {
        {BandingSide::Back, CPoint(path.left, path.top), CPoint(path.right, path.top)},
        {BandingSide::Right, CPoint(path.right, path.top), CPoint(path.right, path.bottom)},
        {BandingSide::Front, CPoint(path.right, path.bottom), CPoint(path.left, path.bottom)},
        {BandingSide::Left, CPoint(path.left, path.bottom), CPoint(path.left, path.top)},
    };
    for (const Side& side : sides)
    {
        CPen pen(PS_SOLID, BandingPens::Width,
                 BandingPens::ColourOf(BandingPicture::EdgePen(statuses[side.edge], bandable)));
        CPen* oldPen = dc.SelectObject(&pen);
        dc.MoveTo(side.from);
        dc.LineTo(side.to);
        // The pen is destroyed at the end of each pass, so it must not remain selected in the
        // device context.
        dc.SelectObject(oldPen);
        if (codes[side.edge].IsEmpty())
            continue;
        CRect codeRect = codeRects[side.edge];
        const bool vertical = side.edge == BandingSide::Left || side.edge == BandingSide::Right;
        if (vertical)
        {
            // Reads upwards, centred along the side.
            dc.SelectObject(&upright);
            const CSize extent = dc.GetTextExtent(codes[side.edge]);
            // Turned text starts at its lower end and runs upwards, so the start lies half the
            // text's length below the centre. A code 60 pixels long centred on y 100 starts at 130
            // and ends at 70.
            dc.TextOut(codeRect.left, codeRect.CenterPoint().y + extent.cx / 2, codes[side.edge]);
            dc.SelectObject(&font);
        }
        else
            dc.DrawText(codes[side.edge], &codeRect, DT_CENTER | DT_SINGLELINE);
    }
    dc.SelectObject(oldFont);
}

// A click counts only with a part in edit, an enabled window and an edge under the pointer.
// CanEdit is asked last, so a click that misses the edges never reaches it. The picture is not
// changed here; it waits for the next paint.
void CBandingBtn::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (m_editor.GetEditMode() == 0 || !IsWindowEnabled())
        return;
    const auto edge = BandingPicture::PickEdge(m_hitRects, point);
    if (!edge || !m_editor.CanEdit())
        return;
    m_editor.ToggleEdge(*edge);
}

void CBandingBtn::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    QWidget* widget = pkui::GetWidget(this);
    if (!widget)
        return;
    // The hand over the places where a click switches an edge.
    if (m_editor.GetEditMode() != 0 && BandingPicture::PickEdge(m_hitRects, point))
        widget->setCursor(Qt::PointingHandCursor);
    else
        widget->unsetCursor();
}

bool CBandingBtn::ShowsHandCursor() const
{
    const QWidget* widget = pkui::GetWidget(const_cast<CBandingBtn*>(this));
    // A widget without a cursor of its own reports its parent's, so the attribute is checked first
    // to be sure the hand was set here.
    return widget && widget->testAttribute(Qt::WA_SetCursor) &&
           widget->cursor().shape() == Qt::PointingHandCursor;
}
