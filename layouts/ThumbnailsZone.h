#pragma once

#include "layouts/ThumbsPanel.h"
#include "platform/commandbars/CXTPButton.h"
#include "platform/ui/CWnd.h"
#include "platform/uikit/COXToolTipCtrl.h"
#include "ui_resources/CStaticWithTip.h"

#include <array>
#include <memory>

class ThumbnailsZoneMgr;

// The thumbnails zone of the layouts window: the strip, five buttons under it (check all, uncheck
// all, the two quick prints, pin all) and the label of the packing strategy.
class ThumbnailsZone : public CWnd
{
public:
    static constexpr UINT PanelId = 6335;
    static constexpr UINT LabelId = 6341;
    static constexpr int ButtonSize = 27;
    static constexpr int IconSize = 16;
    static constexpr int BandExtra = 33;
    static constexpr int TooltipLength = 79;
    static constexpr int ButtonCount = 5;

    ThumbnailsZone();
    ~ThumbnailsZone() override;

    BOOL Create(CWnd* parent, UINT id);
    void SetManager(ThumbnailsZoneMgr* manager);
    // The thumbnails, the label text and its tooltip's text number.
    void SetThumbnails(ThumbsPanel::Thumbnails thumbnails, const CString& label, int tooltipId);
    void EnableButtons();
    void ScrollIntoView(int index) { m_panel.ScrollIntoView(index); }
    ThumbsPanel& GetPanel() { return m_panel; }
    CXTPButton& GetButton(int index) { return m_buttons[static_cast<size_t>(index)]; }
    CString GetLabelText() const { return m_label; }
    // The tooltip of a control of the zone, cut to its length.
    CString GetTooltip(UINT controlId) const;
    const COXToolTipCtrl& GetToolTips() const { return m_tips; }
    CStaticWithTip& GetLabel() { return m_labelWnd; }
    void CheckAll(bool check);
    void OnChecksChanged();

protected:
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int BandHeight() const;

    ThumbnailsZoneMgr* m_manager = nullptr;
    ThumbsPanel m_panel;
    std::array<CXTPButton, ButtonCount> m_buttons;
    CStaticWithTip m_labelWnd;
    COXToolTipCtrl m_tips;
    CString m_label;
    int m_tooltipId = 0;
    bool m_created = false;
};
