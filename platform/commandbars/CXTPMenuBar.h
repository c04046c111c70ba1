#pragma once

#include "platform/commandbars/CXTPToolBar.h"
#include "platform/ui/CMenu.h"

// The menu bar: one pop-up control per top-level item of a menu resource. Each menu opens with
// its items updated through the frame's route (WM_INITMENUPOPUP) and sends the chosen command to
// the frame. It always sits at the top and never floats.
class CXTPMenuBar : public CXTPToolBar
{
    DECLARE_DYNCREATE(CXTPMenuBar)

public:
    CXTPMenuBar();
    ~CXTPMenuBar() override;

    BOOL LoadMenuBar(UINT nIDResource);
    // The menu the bar shows.
    CMenu* GetMenu() { return &m_menu; }
    void SetVisible(BOOL bVisible) override;
    void OnUpdateCmdUI() override {}
    void Restructure() override;

private:
    CMenu m_menu;
};
