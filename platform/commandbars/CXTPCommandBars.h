#pragma once

#include "platform/commandbars/XTPCommandBarsDefines.h"
#include "platform/core/Geometry.h"

#include <memory>
#include <vector>

class CMenu;
class CWnd;
struct CRuntimeClass;
class CXTPControl;
class CXTPFrameWnd;
class CXTPImageManager;
class CXTPMenuBar;
class CXTPToolBar;

struct CXTPCommandBarsOptions
{
    // Large icons on: every tool bar shows szLargeIcons, else szIcons (0 by 0: 32 and 16).
    BOOL bLargeIcons = FALSE;
    CSize szLargeIcons{0, 0};
    CSize szIcons{0, 0};
    BOOL bShowExpandButtonAlways = TRUE;
    // Kept for the program's settings; Qt draws disabled icons itself and no shadows.
    BOOL bIconsWithShadow = FALSE;
    BOOL bDisabledIcons = TRUE;
};

// The bars of one frame: the menu bar and the tool bars, their icons and options, the saved
// layout, and pop-up menus tracked for the frame.
class CXTPCommandBars
{
public:
    explicit CXTPCommandBars(CXTPFrameWnd* pSite);
    ~CXTPCommandBars();
    CXTPCommandBars(const CXTPCommandBars&) = delete;
    CXTPCommandBars& operator=(const CXTPCommandBars&) = delete;

    CXTPFrameWnd* GetSite() const { return m_pSite; }

    // Makes the menu bar from a menu resource; null when there is no such menu.
    CXTPMenuBar* SetMenu(LPCTSTR lpszName, UINT nID);
    CXTPMenuBar* GetMenuBar() const { return m_pMenuBar; }
    // A new tool bar of the class (a CXTPToolBar by default); null for a class that is not one.
    CXTPToolBar* Add(LPCTSTR lpszName, XTPBarPosition barPosition, CRuntimeClass* pToolbarClass = nullptr);
    // The bars in order, the menu bar first.
    int GetCount() const { return static_cast<int>(m_bars.size()); }
    CXTPToolBar* GetAt(int nIndex) const;
    CXTPToolBar* GetToolBar(UINT nBarID) const;
    void ToggleVisible(int nIndex);
    // Moves the bar to the start of the first row of its side.
    BOOL DockCommandBar(CXTPToolBar* pBar, XTPBarPosition barPosition);
    // Starts a new row of its side with the bar; the bars after it in its row follow it there.
    BOOL DockOnNewRow(CXTPToolBar* pBar);

    CXTPImageManager* GetImageManager() const { return m_pImageManager.get(); }
    CXTPCommandBarsOptions* GetCommandBarsOptions() { return &m_options; }
    void SetTheme(XTPPaintTheme paintTheme) { m_theme = paintTheme; }
    XTPPaintTheme GetTheme() const { return m_theme; }
    void EnableCustomization(BOOL bEnable) { m_bCustomization = bEnable; }
    // The icon size tool bars show now.
    CSize GetIconSize() const;

    // The bars' places and visibility in the program's profile (section lpszProfileName). A
    // missing or damaged layout leaves the bars as they are.
    BOOL SaveBarState(LPCTSTR lpszProfileName) const;
    BOOL LoadBarState(LPCTSTR lpszProfileName);

    // Applies the options (icon sizes) and lays the frame out again.
    void RecalcFrameLayout(BOOL bDelay = FALSE);
    void RedrawCommandBars();
    // The update pass over every bar's controls.
    void UpdateCommandBars() const;

    // Shows a pop-up menu for the frame (or pWndOwner): its items are updated on the owner's
    // route, and the choice is posted to it as WM_COMMAND (answered with TPM_RETURNCMD).
    BOOL TrackPopupMenu(CMenu* pMenu, UINT nFlags, int x, int y, CWnd* pWndOwner = nullptr);

    CXTPControl* FindControl(XTPControlType type, UINT nId, BOOL bVisible, BOOL bRecursive) const;

private:
    CXTPToolBar* Adopt(CXTPToolBar* pBar, LPCTSTR lpszName, XTPBarPosition barPosition);

    CXTPFrameWnd* m_pSite;
    std::vector<std::unique_ptr<CXTPToolBar>> m_bars;
    CXTPMenuBar* m_pMenuBar = nullptr;
    std::unique_ptr<CXTPImageManager> m_pImageManager;
    CXTPCommandBarsOptions m_options;
    XTPPaintTheme m_theme = xtpThemeOffice2000;
    BOOL m_bCustomization = TRUE;
};
