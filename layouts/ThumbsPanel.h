#pragma once

#include "layouts/ThumbnailInfo.h"
#include "platform/ui/CWnd.h"

#include <memory>
#include <vector>

class ThumbnailsZoneMgr;

// The scrolling strip of thumbnails: lays them out one under the other with a check box at the
// left of each, paints them, scrolls (its own bar at the right, the wheel, the bar's messages)
// and takes the clicks.
class ThumbsPanel : public CWnd
{
public:
    using Thumbnails = std::vector<std::shared_ptr<ThumbnailInfo>>;
    static constexpr int MinimumWidth = 42;
    static constexpr int MinimumHeight = 21;
    static constexpr int Left = 23;
    static constexpr int Gap = 5;
    static constexpr int CheckSize = 13;
    static constexpr int LineStep = 52;
    static constexpr int SnapToTop = 4;
    static constexpr int BarWidth = 16;
    // Scroll codes of the bar's messages.
    static constexpr UINT LineUp = 0;
    static constexpr UINT LineDown = 1;
    static constexpr UINT PageUp = 2;
    static constexpr UINT PageDown = 3;
    static constexpr UINT ThumbTrack = 5;

    explicit ThumbsPanel(ThumbnailsZoneMgr* manager) : m_manager(manager) {}

    BOOL Create(CWnd* parent, UINT id);
    void SetManager(ThumbnailsZoneMgr* manager) { m_manager = manager; }
    void SetThumbnails(Thumbnails thumbnails);
    void ScrollIntoView(int index);
    int GetScrollPosition() const { return m_position; }
    int GetPageHeight() const { return m_page; }
    int GetContentHeight() const { return m_content; }
    const Thumbnails& GetThumbnails() const { return m_thumbnails; }
    // The thumbnail under a client point (scrolling applied); null when none.
    std::shared_ptr<ThumbnailInfo> ThumbnailAt(const POINT& clientPoint) const;
    void Scroll(UINT code, int trackPosition);

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnSize(UINT type, int cx, int cy) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnVScroll(UINT code, UINT position, CWnd* bar) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;

private:
    void UpdatePage();
    void SetPosition(int position);
    CRect BarRect() const;
    CRect ThumbRect() const;
    void PaintCheck(CDC& dc, const CRect& rect, bool checked) const;

    ThumbnailsZoneMgr* m_manager;
    Thumbnails m_thumbnails;
    int m_position = 0;
    int m_page = 0;
    int m_content = 0;
    bool m_tracking = false;
    int m_trackOffset = 0;
};
