/*
 * Shows the current diagram through an off-screen picture and passes input on. Redraw and OnSize
 * mark the picture stale and request a paint; OnPaint renders it and copies it to the screen,
 * while UpdateNow renders at once if it is stale. Rendering also hands the editor the mapping
 * between window and diagram, and keeps the painter for drawing the dragged part and for hit
 * testing. The clipboard copy shares the painting code but leaves that state alone. Mouse
 * positions go to the owner first and then to the view manager.
 */
#include "layouts/InteractiveDiagramWnd.h"

#include "diagrams/DisplayDiagram.h"
#include "diagrams/SnapToKerfMgr.h"
#include "foundation/ResourceText.h"
#include "layouts/CdcDriver.h"
#include "layouts/LayoutsIcons.h"
#include "layouts/MainDiagramPainter.h"
#include "layouts/MainDiagramViewMgr.h"
#include "layouts/ManualEditMgr.h"
#include "platform/ui/CClipboard.h"
#include "platform/ui/CDC.h"
#include "platform/ui/GdiScopes.h"

#include <algorithm>

InteractiveDiagramWnd::InteractiveDiagramWnd(IDiagramWndOwner* owner, MainDiagramViewMgr* viewMgr,
                                             ManualEditMgr* editor)
    : m_owner(owner), m_viewMgr(viewMgr), m_editor(editor)
{
}

// Defined here because the header only forward-declares the painter, and the unique_ptr needs the
// complete type to delete it.
InteractiveDiagramWnd::~InteractiveDiagramWnd() = default;

BOOL InteractiveDiagramWnd::Create(CWnd* parent, const CRect& rect, UINT id)
{
    // WS_CLIPCHILDREN keeps the copied picture, which covers the whole client area, from painting
    // over the buttons and the spin. WS_VISIBLE is not set, so the window has to be shown
    // separately.
    return CWnd::Create(nullptr, _T(""), WS_CHILD | WS_CLIPCHILDREN, rect, parent, id);
}

int InteractiveDiagramWnd::GetBarHeight()
{
    // A scroll bar width of 17 is raised to 18 and gives 46; a width of 20 gives 50.
    return 2 * std::max(MinimumButtonSize, GetSystemMetrics(SM_CXVSCROLL)) + 10;
}

CRect InteractiveDiagramWnd::GetDiagramArea() const
{
    CRect client;
    GetClientRect(&client);
    // A window shorter than the bar gets an area of no height instead of an inverted one. At a
    // height of 300 with a bar of 46 the area ends at 252.
    client.bottom = std::max(client.top, client.bottom - GetBarHeight() - 2);
    return client;
}

int InteractiveDiagramWnd::OnCreate(LPCREATESTRUCT create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    const CRect none(0, 0, 0, 0);
    // The controls start with empty rectangles; PlaceBar, called once they all exist, gives them
    // their places.
    m_spin.Create(WS_CHILD | WS_VISIBLE | UDS_HORZ, none, this, SpinId);
    // Push-like check boxes that only the controller presses in: they show the diagram's state.
    for (auto [button, id] : {std::pair{&m_turn, TurnButtonId}, std::pair{&m_label, LabelButtonId}})
    {
        button->Create(_T(""), WS_CHILD | WS_VISIBLE | BS_CHECKBOX | BS_PUSHLIKE, none, this, id);
        CBitmap icon;
        PaintLayoutsIconStrip(icon, {id}, IconSize);
        button->SetBitmap(CSize(IconSize, IconSize), icon);
    }
    m_tips.Create(this);
    m_tips.AddTool(&m_turn, GetTooltip(TurnButtonId));
    m_tips.AddTool(&m_label, GetTooltip(LabelButtonId));
    PlaceBar();
    return 0;
}

CString InteractiveDiagramWnd::GetTooltip(UINT controlId)
{
    switch (controlId)
    {
    case TurnButtonId:
        return GetResourceText(TurnTooltipText).Left(TooltipLength);
    case LabelButtonId:
        return GetResourceText(LabelTooltipText).Left(TooltipLength);
    default:
        return CString();
    }
}

void InteractiveDiagramWnd::PlaceBar()
{
    // Does nothing until OnCreate has made the buttons, so an early size message does no harm.
    if (!m_turn.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    const int cy = client.Height();
    const int spinTop = cy - SpinHeight - SpinBottomGap;
    // A control whose top would fall outside the window gets no height and so disappears. At a
    // height of 300 with a bar of 46, the buttons take 252 to 279 and the spin 280 to 298.
    m_spin.MoveWindow(SpinLeft, spinTop, SpinWidth, spinTop <= 0 ? 0 : SpinHeight);
    const int y = cy - GetBarHeight() - 2;
    m_turn.MoveWindow(TurnButtonLeft, y, ButtonSize, y < 0 ? 0 : ButtonSize);
    m_label.MoveWindow(LabelButtonLeft, y, ButtonSize, y < 0 ? 0 : ButtonSize);
}

void InteractiveDiagramWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    PlaceBar();
    m_stale = true;
    Invalidate(TRUE);
    // Told last, when the bar is already in place and the picture is marked stale.
    if (m_owner)
        m_owner->OnWindowResized();
}

void InteractiveDiagramWnd::Redraw()
{
    m_stale = true;
    Invalidate(FALSE);
}

// Brings the picture and the editor's mapping up to date without waiting for a paint message. The
// screen itself changes only with the next paint.
void InteractiveDiagramWnd::UpdateNow()
{
    if (m_stale)
        Render();
}

void InteractiveDiagramWnd::EnableButtons(bool turn, bool turnChecked, bool label, bool labelChecked,
                                          bool spin)
{
    if (!m_turn.GetSafeHwnd())
        return;
    m_turn.EnableWindow(turn);
    m_turn.SetChecked(turnChecked);
    m_label.EnableWindow(label);
    m_label.SetChecked(labelChecked);
    m_spin.EnableWindow(spin);
}

void InteractiveDiagramWnd::PaintDiagram(CDC& dc, const CRect& rect, bool interactive, bool draggedOnTop)
{
    const auto diagram = m_owner->GetCurrentDiagram();
    if (!diagram)
        return;
    auto driver = std::make_shared<CDCScreenDriver>(&dc);
    auto painter = std::make_unique<MainDiagramPainter>(driver);
    int sizeNumber = 0, number = 1, count = 1, sizeCount = 0;
    m_owner->GetDiagramNumbers(sizeNumber, number, count, sizeCount);
    painter->SetHighlight(m_owner->GetSelectedPart(), m_owner->IsPartGrabbed(), false);
    // Render passes false for the last argument and draws the dragged part itself afterwards;
    // CopyAsBitmap has no such step and passes true.
    painter->Paint(diagram, rect, sizeNumber, number, count, sizeCount, draggedOnTop);
    // The clipboard copy is laid out in another rectangle. Giving its mapping to the editor would
    // make mouse points land in the wrong place on the diagram.
    if (!interactive)
        return;
    m_editor->SetMapping(painter->GetGeometry(), painter->GetConverter(), painter->GetInnerRect().TopLeft());
    // The painter's driver draws on the dc of this call, so Render must finish drawing with it
    // before its memory context goes. Afterwards only its stored geometry may be used.
    m_painter = std::move(painter);
}

void InteractiveDiagramWnd::Render()
{
    CRect client;
    GetClientRect(&client);
    // Leaves the stale mark set, so the picture is rendered once the window has a size again.
    if (client.IsRectEmpty())
        return;
    if (m_pictureSize != client.Size() || !m_picture.IsCreated())
    {
        m_picture.DeleteObject();
        m_picture.CreateCompatibleBitmap(nullptr, client.Width(), client.Height());
        m_pictureSize = client.Size();
    }
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap* old = memory.SelectObject(&m_picture);
    memory.FillSolidRect(client, GetSysColor(COLOR_3DLIGHT));
    const CRect area = GetDiagramArea();
    const CRect bar(client.left, area.bottom, client.right, client.bottom);
    memory.FillSolidRect(bar, GetSysColor(COLOR_BTNFACE));
    PaintDiagram(memory, area, true, false);
    // The dragged part on top, kept off the bar; red when it may not be dropped where it is.
    const auto dragged = m_editor->GetDraggedPart();
    if (m_editor->IsDragShown() && dragged && m_painter)
    {
        // Validity counts only over the diagram; anywhere else the part keeps its ordinary dragged
        // look.
        const int state =
            (m_editor->GetDragState().second == ManualEditMgr::OverDiagram && !m_editor->IsDropValid())
                ? LayoutPainterStrategy::InvalidPart
                : LayoutPainterStrategy::DraggedPart;
        // The saved state limits the clipping to the dragged part; without the restore, the snap
        // lines drawn next would be clipped as well.
        const int saved = memory.SaveDC();
        memory.ExcludeClipRect(&bar);
        m_painter->DrawPart(dragged->GetScreenRect(), state, *dragged);
        memory.RestoreDC(saved);
    }
    // The kerf lines the drag snaps to, as orange dashes along them.
    const auto& snap = m_editor->GetSnapMgr();
    if (m_editor->IsDragShown() && snap)
        for (const CRect& line : {snap->GetFirstSnapLineRect(), snap->GetSecondSnapLineRect()})
            if (!line.IsRectEmpty())
                DrawDashedBar(memory, line.Height() > line.Width(), line);
    // A bitmap can be selected into only one context at a time, and OnPaint selects this one into
    // its own.
    memory.SelectObject(old);
    m_stale = false;
}

void InteractiveDiagramWnd::DrawDashedBar(CDC& dc, bool vertical, const CRect& rect)
{
    CPen pen(PS_SOLID, 1, SnapColour);
    CBrush brush(SnapColour);
    CGDIObject<CPen> selectedPen(&dc, &pen);
    CGDIObject<CBrush> selectedBrush(&dc, &brush);
    const int end = vertical ? rect.bottom : rect.right;
    // A bar 50 long gets dashes at 0 to 20 and 35 to 50: the last is cut at the end, and being
    // short it ends the loop. With a length of 30 the gap reaches the end and no second dash
    // follows.
    for (int p = vertical ? rect.top : rect.left; p < end;)
    {
        const int stop = std::min(end, p + DashLength);
        if (vertical)
            dc.Rectangle(rect.left, p, rect.right, stop);
        else
            dc.Rectangle(p, rect.top, stop, rect.bottom);
        if (stop - p < DashLength)
            break;
        p = std::min(end, stop + DashGap);
    }
}

void InteractiveDiagramWnd::OnPaint()
{
    // Created before any return, because it validates the update region; otherwise Windows would
    // keep sending paint messages.
    CPaintDC dc(this);
    Render();
    if (!m_picture.IsCreated())
        return;
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(&m_picture);
    dc.BitBlt(0, 0, m_pictureSize.cx, m_pictureSize.cy, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}

// Paints a fresh picture of the client size, without the bar, instead of copying the kept one.
// Returns false for an empty window, no diagram or a clipboard that does not open or close
// properly.
bool InteractiveDiagramWnd::CopyAsBitmap(const CString& text)
{
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty() || !m_owner->GetCurrentDiagram())
        return false;
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap copy;
    copy.CreateCompatibleBitmap(&memory, client.Width(), client.Height());
    CBitmap* old = memory.SelectObject(&copy);
    memory.FillSolidRect(client, RGB(255, 255, 255));
    CBrush black(RGB(0, 0, 0));
    memory.FrameRect(client, &black);
    CRect inner = client;
    inner.DeflateRect(5, 5);
    PaintDiagram(memory, inner, false, true);
    // The bitmap must be out of the context before it goes to the clipboard, which is opened only
    // once the drawing is done.
    memory.SelectObject(old);
    CClipboard clipboard;
    if (!clipboard.Open())
        return false;
    clipboard.SetBitmap(copy);
    if (!text.IsEmpty())
        clipboard.SetText(text);
    return clipboard.Close() != FALSE;
}

void InteractiveDiagramWnd::TellMousePoint(const CPoint& point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    m_owner->SetMousePoint(screen);
}

void InteractiveDiagramWnd::OnLButtonDown(UINT flags, CPoint point)
{
    TellMousePoint(point);
    // Takes the keyboard focus so that key presses during a drag arrive here.
    SetFocus();
    m_viewMgr->OnLButtonDown(flags, point);
}

void InteractiveDiagramWnd::OnLButtonUp(UINT flags, CPoint point)
{
    TellMousePoint(point);
    // The view manager handles the release first, because ReleaseCapture sends a capture change at
    // once, and OnCaptureChanged reports a lost capture if the press still counts as active.
    m_viewMgr->OnLButtonUp(flags, point);
    if (GetCapture() == this)
        ReleaseCapture();
}

void InteractiveDiagramWnd::OnRButtonDown(UINT flags, CPoint point)
{
    // Only the stock itself has the Layout menu: not its dimensions, not the bar.
    if (m_owner->GetCurrentDiagram() && m_painter && m_painter->GetInnerRect().PtInRect(point))
    {
        CPoint screen = point;
        ClientToScreen(&screen);
        m_owner->OnDiagramRightClick(screen);
    }
    CWnd::OnRButtonDown(flags, point);
}

void InteractiveDiagramWnd::OnMouseMove(UINT flags, CPoint point)
{
    TellMousePoint(point);
    m_viewMgr->OnMouseMove(flags, point);
}

void InteractiveDiagramWnd::OnKeyDown(UINT key, UINT, UINT)
{
    m_viewMgr->OnKeyDown(key);
}

void InteractiveDiagramWnd::OnKeyUp(UINT key, UINT, UINT)
{
    m_viewMgr->OnKeyUp(key);
}

void InteractiveDiagramWnd::OnCaptureChanged(CWnd* wnd)
{
    // The argument is the window gaining the capture, null when it is simply released. Outside a
    // press the change is ignored.
    if (wnd != this && m_viewMgr->IsPressed())
        m_viewMgr->OnCaptureLost();
}

BOOL InteractiveDiagramWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam))
    {
    // The keys go back to the diagram (a drag's Ctrl and Escape), not to the button clicked.
    case TurnButtonId:
        SetFocus();
        m_owner->OnTurnButton();
        return TRUE;
    case LabelButtonId:
        SetFocus();
        m_owner->OnLabelButton();
        return TRUE;
    default:
        return CWnd::OnCommand(wParam, lParam);
    }
}

BOOL InteractiveDiagramWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == SpinId && static_cast<int>(header->code) == UDN_DELTAPOS)
    {
        const auto* upDown = reinterpret_cast<const NMUPDOWN*>(lParam);
        // Only the sign of the step counts, so a faster change of -5 still moves one diagram back.
        m_owner->StepDiagram(upDown->iDelta < 0 ? -1 : 1);
        if (result)
            *result = 1;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, result);
}
