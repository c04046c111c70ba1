/*
 * Declares the window and the fixed numbers of its layout, in client pixels. The owner calls
 * Create, sets a listener for tab changes and reaches the grid and tabs through the getters.
 */
#pragma once

#include "platform/ui/CGdiObject.h"
#include "platform/ui/CWnd.h"

#include <functional>
#include <memory>

class CTabCtrl;
class CUGRowMode;

// The take-off list's window: the three tabs over the grid.
class TakeOffCtrl : public CWnd
{
public:
    static constexpr UINT GridId = 6365;
    // OnNotify recognises the tab strip's messages by this id.
    static constexpr UINT TabsId = 6366;
    static constexpr int TabsTop = 3;
    static constexpr int GridLeft = 8;
    // The tabs fill the space between TabsTop and here, 31 - 3 = 28 pixels.
    static constexpr int GridTop = 31;
    static constexpr int GridBottomGap = 8;

    TakeOffCtrl();
    ~TakeOffCtrl() override;

    BOOL Create(CWnd* parent, UINT id);
    // Told the tab the user picked.
    void SetListener(std::function<void(int)> tabChanged) { m_tabChanged = std::move(tabChanged); }
    // The object exists from construction on, but its window only after Create succeeds.
    const std::shared_ptr<CUGRowMode>& GetGrid() const { return m_grid; }
    const std::shared_ptr<CTabCtrl>& GetTabCtrl() const { return m_tabs; }

protected:
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    std::shared_ptr<CUGRowMode> m_grid;
    std::shared_ptr<CTabCtrl> m_tabs;
    std::function<void(int)> m_tabChanged;
};
