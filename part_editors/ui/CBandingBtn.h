#pragma once

#include "platform/ui/CWnd.h"

#include <array>

class IBandingGroupEditor;

// The picture of the edited part at the left of the banding page: a rectangle of the part's
// proportions whose edges show their banding by colour, with each edge's code beside it. A click
// near an edge switches its banding on or off.
class CBandingBtn : public CWnd
{
public:
    static constexpr UINT ButtonId = 6001;

    explicit CBandingBtn(IBandingGroupEditor& editor);
    ~CBandingBtn() override;

    BOOL Create(const CRect& rect, CWnd* parent);
    // Where each edge (0 front, 1 back, 2 left, 3 right) answers a click, as last drawn.
    const std::array<CRect, 4>& GetHitRects() const { return m_hitRects; }
    // The part's rectangle in the window.
    CRect ComputePartRect();
    bool ShowsHandCursor() const;

protected:
    void OnPaint() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;

private:
    int TextHeight();

    IBandingGroupEditor& m_editor;
    std::array<CRect, 4> m_hitRects;
};
