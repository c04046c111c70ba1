#pragma once

#include "platform/commandbars/XTPCommandBarsDefines.h"
#include "platform/core/CObject.h"

#include <memory>

class CCmdTarget;
class CWnd;
class CXTPCommandBars;
class CXTPControls;
struct CXTPCommandBarView;

// A command bar: a row of controls on the frame (the menu bar and the tool bars). Qt shows it as
// a tool bar (or the menu bar) of the frame's main window.
class CXTPCommandBar : public CObject
{
    DECLARE_DYNAMIC(CXTPCommandBar)

public:
    CXTPCommandBar();
    ~CXTPCommandBar() override;

    CXTPControls* GetControls() const { return m_pControls.get(); }
    CXTPCommandBars* GetCommandBars() const { return m_pCommandBars; }
    // The frame the bar's commands go to.
    CWnd* GetSite() const;

    CString GetTitle() const { return m_strTitle; }
    void SetTitle(LPCTSTR lpszTitle);
    UINT GetBarID() const { return m_nBarID; }
    void SetBarID(UINT nID);
    XTPBarPosition GetPosition() const { return m_barPosition; }

    BOOL IsVisible() const;
    virtual void SetVisible(BOOL bVisible);
    // Where the bar may dock (xtpFlagAlign..., xtpFlagFloating).
    void EnableDocking(DWORD dwFlags);
    DWORD GetDockingFlags() const { return m_dwDockingFlags; }
    void SetShowGripper(BOOL bShow);
    void ShowExpandButton(BOOL bShow) { m_bShowExpandButton = bShow; }
    BOOL IsExpandButtonShown() const { return m_bShowExpandButton; }
    // The right click's list of bars (else the frame's own context menu, if any).
    void SetContextMenuPresent(BOOL bPresent) { m_bContextMenuPresent = bPresent; }
    BOOL IsContextMenuPresent() const { return m_bContextMenuPresent; }
    void SetCloseable(BOOL bCloseable) { m_bCloseable = bCloseable; }
    BOOL IsCloseable() const { return m_bCloseable; }

    // Runs the update handlers of the controls on the frame's command route.
    virtual void OnUpdateCmdUI();
    // Rebuilds the Qt side after the controls changed.
    virtual void Restructure() = 0;
    // Called when controls come, go or regroup: rebuilds, unless the bar is being filled.
    void OnControlsChanged();
    void RedrawBar();

    CXTPCommandBarView* GetView() const { return m_pView.get(); }

protected:
    friend class CXTPCommandBars;
    CXTPCommandBars* m_pCommandBars = nullptr;
    CString m_strTitle;
    UINT m_nBarID = 0;
    XTPBarPosition m_barPosition = xtpBarTop;
    DWORD m_dwDockingFlags = xtpFlagAlignAny | xtpFlagFloating;
    BOOL m_bShowGripper = TRUE;
    BOOL m_bShowExpandButton = TRUE;
    BOOL m_bContextMenuPresent = TRUE;
    BOOL m_bCloseable = TRUE;
    int m_nFilling = 0;
    std::unique_ptr<CXTPControls> m_pControls;
    std::unique_ptr<CXTPCommandBarView> m_pView;
};
