#pragma once

#include "platform/commandbars/XTPCommandBarsDefines.h"
#include "platform/ui/CFrameWnd.h"

#include <memory>

class CXTPCommandBars;

constexpr UINT reposDefault = 0;
constexpr UINT reposQuery = 1;
constexpr UINT reposExtra = 2;
constexpr UINT ID_VIEW_STATUS_BAR = 0xE801;

// The frame with command bars: a top-level window or a child frame inside another window. It
// runs the bars' update pass when idle (a top-level frame also for the frames inside it),
// offers each control to OnCreateControl while a bar is built, shows or hides its status bar
// on ID_VIEW_STATUS_BAR, and keeps the key indicators up to date.
class CXTPFrameWnd : public CFrameWnd
{
    DECLARE_DYNAMIC(CXTPFrameWnd)

public:
    CXTPFrameWnd();
    ~CXTPFrameWnd() override;

    BOOL InitCommandBars();
    CXTPCommandBars* GetCommandBars() const { return m_pCommandBars.get(); }

    // The create-control hook; TRUE when it changed the type or handed over a control.
    virtual BOOL OnCreateControl(LPCREATECONTROLSTRUCT lpCreateControl);

    void OnIdleUpdateCmdUI() override;
    // The room the bars leave, in the coordinates of the frame's children; with reposQuery it
    // goes to lpRectParam, else the child nIDLeftOver is moved there.
    void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag = reposDefault,
                        LPRECT lpRectParam = nullptr, LPCRECT lpRectClient = nullptr, BOOL bStretch = TRUE);

protected:
    // Offers the list of bars over a bar that has it; anywhere else nothing (a derived frame
    // shows its own menu).
    void OnContextMenu(CWnd* pWnd, CPoint pos) override;

private:
    std::unique_ptr<CXTPCommandBars> m_pCommandBars;
};
