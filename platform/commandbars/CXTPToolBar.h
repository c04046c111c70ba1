#pragma once

#include "platform/commandbars/CXTPCommandBar.h"

#include <optional>
#include <vector>

// A tool bar. LoadToolBar makes its buttons from a tool-bar resource: command ids in order, 0
// for a separator (the next control begins a group). Each button is offered to the frame's
// create-control hook first; its caption, tooltip and description come from the string of its
// id ("description\ntooltip").
class CXTPToolBar : public CXTPCommandBar
{
    DECLARE_DYNCREATE(CXTPToolBar)

public:
    CXTPToolBar();
    ~CXTPToolBar() override;

    // FALSE when no resource has the id or the bar belongs to no command bars yet.
    virtual BOOL LoadToolBar(UINT nIDResource, BOOL bLoadIcons = TRUE);
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    void SetVisible(BOOL bVisible) override;
    void Restructure() override;

protected:
    // Makes one control through the frame's create-control hook.
    CXTPControl* CreateControl(UINT nID, int nIndex, BOOL bBeginGroup);
};

// Tool-bar resources by id: the command ids in order, 0 for a separator.
void RegisterToolBarTemplate(UINT nIDResource, std::vector<UINT> buttons);
std::optional<std::vector<UINT>> FindToolBarTemplate(UINT nIDResource);
