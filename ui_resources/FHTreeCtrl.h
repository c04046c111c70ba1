#pragma once

#include "platform/ui/CTreeCtrl.h"

class FHTreeCtrlListener;

// A tree control that tells its listener (none: nobody) of selection changes, size changes and
// right clicks on items; a right click on an item makes it the caret first. It draws without
// erasing first, so it does not flicker, and repaints whole when it gets the focus.
class FHTreeCtrl : public CTreeCtrl
{
public:
    void SetListener(FHTreeCtrlListener* listener) { m_listener = listener; }
    FHTreeCtrlListener* GetListener() const { return m_listener; }

protected:
    BOOL OnEraseBkgnd(CDC*) override { return FALSE; }
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnSize(UINT nType, int cx, int cy) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    FHTreeCtrlListener* m_listener = nullptr;
};
