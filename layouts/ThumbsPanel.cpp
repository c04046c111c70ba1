/*
 * Lays thumbnails out in content coordinates, where y counts from the top of the whole strip, and
 * shows the stretch that the scroll position uncovers. New thumbnails and window resizing
 * recompute the page height, and every way of scrolling ends in one method that clamps the
 * position and asks for a repaint. Painting subtracts the position from y and the mouse handlers
 * add it back. Clicks on thumbnails go to the manager's controller, while a tick is kept in the
 * diagram itself, where painting reads it.
 */
#include "layouts/ThumbsPanel.h"

#include "diagrams/DisplayDiagram.h"
#include "layouts/CdcDriver.h"
#include "layouts/LayoutsViewMgr.h"
#include "layouts/ThumbnailLayoutPainter.h"
#include "layouts/ThumbnailsZone.h"
#include "layouts/ThumbnailsZoneMgr.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CGdiObject.h"

#include <algorithm>

namespace
{
constexpr COLORREF CheckFrame = 0x808080;
constexpr COLORREF CheckMark = 0x000000;
constexpr COLORREF BarTrack = 0xE6E6E6;
constexpr COLORREF BarThumb = 0xA8A8A8;
constexpr int CheckLeft = 18;
constexpr int CheckBottom = 6;
constexpr int WheelStep = 120;
} // namespace

BOOL ThumbsPanel::Create(CWnd* parent, UINT id)
{
    return CWnd::CreateEx(WS_EX_CLIENTEDGE, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL,
                          CRect(), parent, id);
}

// Works on the shared thumbnail objects themselves: each rectangle is moved by an offset, so it
// must arrive at the origin, and passing thumbnails that are already placed would shift them
// again. Heights of 60 and 10 give tops at 5 and 70, the second grown to 21, and a content height
// of 96.
void ThumbsPanel::SetThumbnails(Thumbnails thumbnails)
{
    m_thumbnails = std::move(thumbnails);
    m_position = 0;
    m_content = Gap;
    for (const auto& thumbnail : m_thumbnails)
    {
        CRect& r = thumbnail->Rect;
        r.right = std::max<LONG>(r.right, r.left + MinimumWidth);
        r.bottom = std::max<LONG>(r.bottom, r.top + MinimumHeight);
        r.OffsetRect(Left, m_content);
        m_content += r.Height() + Gap;
        // With the thumbnail's left edge at 23 the box spans x 5 to 18, and it is 13 high, from 19
        // to 6 pixels above the thumbnail's bottom.
        thumbnail->CheckRect = CRect(r.left - CheckLeft, r.bottom - CheckLeft - 1, r.left - Gap, r.bottom - CheckBottom);
    }
    UpdatePage();
}

void ThumbsPanel::UpdatePage()
{
    CRect client;
    // Thumbnails may be set before the window exists; the page is then 0 until OnSize runs.
    if (GetSafeHwnd())
        GetClientRect(&client);
    m_page = std::max(0, static_cast<int>(client.Height()) - Gap);
    // Content of 304 on a page of 300 has a scroll limit of 4, where SetPosition alone would leave
    // an old position of 50; this reset brings it to 0.
    if (m_content - Gap < m_page)
        m_position = 0;
    SetPosition(m_position);
}

void ThumbsPanel::SetPosition(int position)
{
    if (position <= SnapToTop)
        position = 0;
    position = std::min(position, std::max(0, m_content - m_page));
    m_position = std::max(0, position);
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void ThumbsPanel::Scroll(UINT code, int trackPosition)
{
    switch (code)
    {
    case LineUp:
        SetPosition(m_position - LineStep);
        break;
    case LineDown:
        SetPosition(m_position + LineStep);
        break;
    case PageUp:
        SetPosition(m_position - m_page);
        break;
    case PageDown:
        SetPosition(m_position + m_page);
        break;
    case ThumbTrack:
        SetPosition(trackPosition);
        break;
    default:
        break;
    }
}

void ThumbsPanel::ScrollIntoView(int index)
{
    if (index < 0 || index >= static_cast<int>(m_thumbnails.size()))
        return;
    const CRect& r = m_thumbnails[static_cast<size_t>(index)]->Rect;
    const int top = m_position;
    const int bottom = m_position + m_page;
    // A thumbnail that sticks out at both ends is aligned by its top. With a page of 300 at
    // position 0, one from 280 to 385 scrolls the strip to 85.
    if (r.bottom > bottom)
        SetPosition(r.top < top ? r.top : r.bottom - m_page);
    else if (r.top < top)
        SetPosition(r.top);
}

std::shared_ptr<ThumbnailInfo> ThumbsPanel::ThumbnailAt(const POINT& clientPoint) const
{
    const CPoint p(clientPoint.x, clientPoint.y + m_position);
    for (const auto& thumbnail : m_thumbnails)
        if (thumbnail->Rect.PtInRect(p))
            return thumbnail;
    return nullptr;
}

CRect ThumbsPanel::BarRect() const
{
    CRect client;
    GetClientRect(&client);
    return CRect(client.right - BarWidth, client.top, client.right, client.bottom);
}

CRect ThumbsPanel::ThumbRect() const
{
    const CRect bar = BarRect();
    if (m_content <= m_page || m_content <= 0)
        return CRect(bar.left, bar.top, bar.right, bar.bottom);
    // With a bar of 305, a page of 300 and content of 600, the thumb is 152 long and has 153
    // pixels of room, so position 150 puts its top at 76 and the last position, 300, ends it at
    // the bar's bottom. Multiplying before dividing keeps the integer ratio from falling to 0.
    const int length = std::max(BarWidth, static_cast<int>(bar.Height() * m_page / m_content));
    const int room = bar.Height() - length;
    const int range = std::max(1, m_content - m_page);
    const int top = bar.top + room * m_position / range;
    return CRect(bar.left + 2, top, bar.right - 2, top + length);
}

void ThumbsPanel::PaintCheck(CDC& dc, const CRect& rect, bool checked) const
{
    dc.FillSolidRect(rect, RGB(255, 255, 255));
    CBrush frame(CheckFrame);
    dc.FrameRect(rect, &frame);
    if (!checked)
        return;
    CPen pen(PS_SOLID, 2, CheckMark);
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(rect.left + 3, rect.top + rect.Height() / 2);
    dc.LineTo(rect.left + rect.Width() / 2 - 1, rect.bottom - 4);
    dc.LineTo(rect.right - 3, rect.top + 3);
    dc.SelectObject(old);
}

void ThumbsPanel::OnPaint()
{
    // Constructed ahead of the early return below, because this object begins and ends the
    // painting; without it Windows would keep sending paint messages.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(client, GetSysColor(COLOR_3DLIGHT));
    LayoutsViewMgr* controller = m_manager ? m_manager->GetController() : nullptr;
    // Nothing is painted while a command is changing the diagrams.
    if (controller && !controller->IsIdle())
        return;
    const CRect visible(0, m_position, client.Width(), m_position + client.Height());
    for (const auto& thumbnail : m_thumbnails)
    {
        if (!thumbnail->Diagram)
            continue;
        CRect shown;
        if (shown.IntersectRect(thumbnail->Rect, visible))
        {
            CDC memory;
            memory.CreateCompatibleDC(&dc);
            CBitmap picture;
            // Made compatible with the screen context, as a new memory context holds a monochrome
            // bitmap and would give a monochrome picture.
            picture.CreateCompatibleBitmap(&dc, thumbnail->Rect.Width(), thumbnail->Rect.Height());
            CBitmap* old = memory.SelectObject(&picture);
            memory.FillSolidRect(CRect(0, 0, thumbnail->Rect.Width(), thumbnail->Rect.Height()),
                                 GetSysColor(COLOR_3DLIGHT));
            const bool current = controller && controller->GetCurrentDiagram() &&
                                 controller->GetCurrentDiagram()->IsSameCopy(*thumbnail->Diagram);
            ThumbnailLayoutPainter painter(std::make_shared<CDCScreenDriver>(&memory), current);
            if (controller)
                painter.SetHighlight(controller->GetSelectedPart(), false, controller->IsDiagramTakeOffMode());
            painter.Paint(thumbnail->Diagram, CRect(0, 0, thumbnail->Rect.Width(), thumbnail->Rect.Height()), 0,
                          thumbnail->Number, 0, 0, true);
            dc.BitBlt(thumbnail->Rect.left, thumbnail->Rect.top - m_position, thumbnail->Rect.Width(),
                      thumbnail->Rect.Height(), &memory, 0, 0, SRCCOPY);
            // The bitmap is destroyed before the memory context, so it has to be deselected first.
            memory.SelectObject(old);
        }
        CRect check = thumbnail->CheckRect;
        if (shown.IntersectRect(check, visible))
        {
            check.OffsetRect(0, -m_position);
            PaintCheck(dc, check, thumbnail->Diagram->IsChecked());
        }
    }
    // The bar, greyed when nothing scrolls.
    const CRect bar = BarRect();
    dc.FillSolidRect(bar, BarTrack);
    if (m_content > m_page)
        dc.FillSolidRect(ThumbRect(), BarThumb);
}

void ThumbsPanel::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    UpdatePage();
}

void ThumbsPanel::OnLButtonDown(UINT flags, CPoint point)
{
    // The bar is tested first because a wide thumbnail's rectangle may reach under it.
    if (BarRect().PtInRect(point))
    {
        const CRect thumb = ThumbRect();
        if (point.y < thumb.top)
            Scroll(PageUp, 0);
        else if (point.y >= thumb.bottom)
            Scroll(PageDown, 0);
        else
        {
            m_tracking = true;
            // The grab point within the thumb is kept so that the thumb does not jump under the
            // pointer, and the capture keeps the moves coming when the pointer leaves the strip.
            m_trackOffset = point.y - thumb.top;
            SetCapture();
        }
        return;
    }
    const CPoint content(point.x, point.y + m_position);
    for (size_t i = 0; i < m_thumbnails.size(); ++i)
        if (m_thumbnails[i]->Rect.PtInRect(content))
        {
            // The index passed is the thumbnail's number less one: number 3 selects index 2.
            if (m_manager && m_manager->GetController())
                m_manager->GetController()->SelectDiagram(m_thumbnails[i]->Diagram, m_thumbnails[i]->Number - 1);
            CWnd::OnLButtonDown(flags, point);
            return;
        }
    for (const auto& thumbnail : m_thumbnails)
        if (thumbnail->Diagram && thumbnail->CheckRect.PtInRect(content))
        {
            thumbnail->Diagram->SetChecked(!thumbnail->Diagram->IsChecked());
            if (auto* zone = dynamic_cast<ThumbnailsZone*>(GetParent()))
                zone->OnChecksChanged();
            Invalidate(FALSE);
            break;
        }
    CWnd::OnLButtonDown(flags, point);
}

void ThumbsPanel::OnMouseMove(UINT flags, CPoint point)
{
    if (m_tracking)
    {
        const CRect bar = BarRect();
        const int length = ThumbRect().Height();
        // The inverse of ThumbRect: with room of 153 and a range of 300, a thumb top of 76 gives
        // position 149. A room of at least 1 avoids dividing by zero when the thumb fills the bar.
        const int room = std::max(1, static_cast<int>(bar.Height()) - length);
        const int top = std::clamp(static_cast<int>(point.y) - m_trackOffset, 0, room);
        Scroll(ThumbTrack, top * std::max(0, m_content - m_page) / room);
        return;
    }
    CWnd::OnMouseMove(flags, point);
}

void ThumbsPanel::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_tracking)
    {
        m_tracking = false;
        ReleaseCapture();
    }
    CWnd::OnLButtonUp(flags, point);
}

void ThumbsPanel::OnRButtonDown(UINT flags, CPoint point)
{
    if (const auto thumbnail = ThumbnailAt(point); thumbnail && m_manager && m_manager->GetController())
    {
        CPoint screen = point;
        ClientToScreen(&screen);
        m_manager->GetController()->OnThumbnailRightClick(thumbnail->Diagram, screen);
    }
    CWnd::OnRButtonDown(flags, point);
}

void ThumbsPanel::OnVScroll(UINT code, UINT position, CWnd*)
{
    Scroll(code, static_cast<int>(position));
}

BOOL ThumbsPanel::OnMouseWheel(UINT, short delta, CPoint)
{
    // A delta of 240 scrolls two lines, 104 pixels, and a delta of 30 still scrolls one.
    const int steps = std::max(1, std::abs(delta) / WheelStep);
    for (int i = 0; i < steps; ++i)
        Scroll(delta > 0 ? LineUp : LineDown, 0);
    return TRUE;
}
