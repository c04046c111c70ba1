#pragma once

#include "part_editors/PartDetailsMgr.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CWnd.h"
#include "platform/uikit/CTabCtrl.h"

#include <memory>

class BandingDetailsPg;

// The strip below the parts list in which the user edits the banding of the selected parts: a
// caption along its left edge, the Banding tab, and buttons for the previous and next part and
// for moving the content to the right or back.
class PartDetailsPanel : public CWnd, public IPartDetailsWindow
{
public:
    static constexpr UINT PanelId = 400;
    static constexpr UINT TabsId = 401;
    static constexpr UINT NextPartId = 6041;
    static constexpr UINT PreviousPartId = 6042;
    static constexpr UINT AlignmentId = 6043;

    explicit PartDetailsPanel(PartDetailsMgr& manager);
    ~PartDetailsPanel() override;

    // Takes the bottom of the rectangle, as high as the panel is.
    BOOL Create(const CRect& rect, CWnd* parent, bool visible);
    void LayoutControls(const CRect& rect);
    int GetAlignmentOffset() const { return m_offset; }
    BandingDetailsPg& GetBandingPage() { return *m_page; }
    CButton& PartButton(UINT id);

    void EnablePartButtons(bool previous, bool next) override;
    void Invalidate() override { CWnd::Invalidate(); }

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }

private:
    void OnShiftAlignment();

    PartDetailsMgr& m_manager;
    CTabCtrl m_tabs;
    CButton m_previous;
    CButton m_next;
    CButton m_alignment;
    std::unique_ptr<BandingDetailsPg> m_page;
    int m_offset = 0;
};

// The rectangle's bottom, as high as the panel.
CRect PanelRect(const CRect& rect);
