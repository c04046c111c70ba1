#pragma once

// RM: raw materials. The materials tree window: it hands its selection and label-edit notices to
// its controller and does nothing else itself.

#include "platform/ui/CTreeCtrl.h"

class RMTreeMgr;

class RMTree : public CTreeCtrl
{
public:
    static constexpr DWORD Style =
        TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS | TVS_SHOWSELALWAYS;

    void SetManager(RMTreeMgr* manager) { m_manager = manager; }

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnRButtonDown(UINT flags, CPoint point) override;

private:
    RMTreeMgr* m_manager = nullptr;
};
