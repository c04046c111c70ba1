/*
 * Checks a tab control with three tabs: changes made through its own calls send the parent
 * nothing, while a change made on the Qt tab bar asks the parent first and tells it afterwards.
 * The parent records the notice codes in order and can refuse a change. Each test starts afresh
 * with the first tab selected.
 */
#include "platform/uikit/CTabCtrl.h"

#include "tests/common/UiTestEnvironment.h"

#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace
{

constexpr UINT kTabsId = 7;

class TabParent : public CWnd
{
public:
    TabParent()
    {
        MapMessage(WM_NOTIFY, [this](WPARAM, LPARAM l) {
            const auto* notice = reinterpret_cast<const NMHDR*>(l);
            codes.push_back(notice->code);
            // Only TCN_SELCHANGING can be refused, by answering 1.
            return LRESULT(notice->code == TCN_SELCHANGING && refuse ? 1 : 0);
        });
    }
    std::vector<int> codes;
    bool refuse = false;
};

struct Tabs
{
    Tabs()
    {
        parent.CreateEx(0, nullptr, L"parent", WS_VISIBLE, CRect(0, 0, 300, 100), nullptr, 0);
        tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 30), &parent, kTabsId);
        tabs.InsertItem(0, L"Parts");
        tabs.InsertItem(1, L"Layouts");
        tabs.InsertItem(2, L"Bills");
        bar = qobject_cast<QTabBar*>(pkui::GetWidget(&tabs));
    }
    TabParent parent;
    CTabCtrl tabs;
    QTabBar* bar = nullptr;
};

} // namespace

TEST(CTabCtrlTest, ProgramChangesNotifyNoOne)
{
    Tabs t;
    ASSERT_EQ(t.tabs.GetItemCount(), 3);
    EXPECT_EQ(t.tabs.GetItemText(1), CString(L"Layouts"));
    // The return value is the tab selected before, hence 0. Index 3 is one past the last tab and
    // gives -1.
    EXPECT_EQ(t.tabs.SetCurSel(2), 0);
    EXPECT_EQ(t.tabs.GetCurSel(), 2);
    EXPECT_EQ(t.tabs.SetCurSel(3), -1);
    EXPECT_TRUE(t.parent.codes.empty());
}

TEST(CTabCtrlTest, AChangeRefusedByTheParentStaysPut)
{
    Tabs t;
    ASSERT_NE(t.bar, nullptr);
    t.parent.refuse = true;
    t.bar->setCurrentIndex(1); // as a click on the tab does
    EXPECT_EQ(t.tabs.GetCurSel(), 0);
    EXPECT_EQ(t.bar->currentIndex(), 0);
    // A refused change sends no TCN_SELCHANGE, and putting the bar back raises no further notice.
    EXPECT_EQ(t.parent.codes, std::vector<int>{TCN_SELCHANGING});

    t.parent.refuse = false;
    t.parent.codes.clear();
    t.bar->setCurrentIndex(2);
    EXPECT_EQ(t.tabs.GetCurSel(), 2);
    EXPECT_EQ(t.parent.codes, (std::vector<int>{TCN_SELCHANGING, TCN_SELCHANGE}));
}

TEST(CTabCtrlTest, DeletingTabsLeavesAValidSelection)
{
    Tabs t;
    t.tabs.SetCurSel(2);
    EXPECT_TRUE(t.tabs.DeleteItem(2));
    EXPECT_FALSE(t.tabs.DeleteItem(5));
    EXPECT_EQ(t.tabs.GetItemCount(), 2);
    // The selected tab was the one deleted, so the old index 2 may not survive.
    EXPECT_LT(t.tabs.GetCurSel(), 2);
    EXPECT_TRUE(t.tabs.DeleteAllItems());
    EXPECT_EQ(t.tabs.GetItemCount(), 0);
    EXPECT_TRUE(t.parent.codes.empty());
}
