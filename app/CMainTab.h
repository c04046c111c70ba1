#pragma once

#include "platform/commandbars/CXTPTabControl.h"

class ViewMgr;

// The strip of the eight main tabs. A click leaves the current tab only when the view manager
// agrees, and then shows the clicked tab's panel.
class CMainTab : public CXTPTabControl
{
public:
    void SetViewMgr(ViewMgr* viewMgr) { m_viewMgr = viewMgr; }
    void OnItemClick(CXTPTabManagerItem* pItem) override;

private:
    ViewMgr* m_viewMgr = nullptr;
};
