/*
 * Checks how a tab control switches pages when a derived class may refuse the click. Mouse clicks
 * go to the Qt tab bar and arrive in OnItemClick, which records them and either passes them on to
 * the base class or drops them. A completed change shows the tab's window, hides the others and
 * notifies the parent through WM_NOTIFY, where the codes are collected.
 */
#include "tests/common/UiTestEnvironment.h"

#include "platform/commandbars/CXTPTabControl.h"
#include "platform/ui/QtConvert.h"

#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// A tab control that asks before leaving its tab, as the main window's tabs ask the view manager.
class CGuardedTabs : public CXTPTabControl
{
public:
    // The click is recorded before the decision, so refused clicks are in the list as well.
    // Without the base call the selection stays as it was.
    void OnItemClick(CXTPTabManagerItem* pItem) override
    {
        clicks.push_back(pItem->GetIndex());
        if (pItem->IsSelected() || canLeave)
            CXTPTabControl::OnItemClick(pItem);
    }
    bool canLeave = true;
    std::vector<int> clicks;
};

class CTabParent : public CWnd
{
public:
    CTabParent()
    {
        MapMessage(WM_NOTIFY, [this](WPARAM, LPARAM lParam) {
            notices.push_back(reinterpret_cast<NMHDR*>(lParam)->code);
            return LRESULT(0);
        });
    }
    std::vector<int> notices;
};

} // namespace

TEST(TabControl, AClickChangesTabOnlyWhenAllowedAndShowsThatTabsWindow)
{
    CTabParent parent;
    ASSERT_TRUE(parent.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    CGuardedTabs tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 390, 290), &parent, 6111));
    std::vector<std::unique_ptr<CWnd>> pages;
    for (const wchar_t* caption : {L"Statistics", L"Banding", L"Layouts"})
    {
        auto page = std::make_unique<CWnd>();
        // The pages are children of the parent, not of the tab control, which gets just their
        // handles. The vector owns the window objects.
        ASSERT_TRUE(page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), &parent, 0));
        tabs.InsertItem(tabs.GetItemCount(), caption, page->m_hWnd);
        pages.push_back(std::move(page));
    }
    pkui::GetWidget(&parent)->show();
    ASSERT_EQ(tabs.GetItemCount(), 3);
    EXPECT_EQ(tabs.GetCurSel(), 0);
    EXPECT_EQ(tabs.FindItem(pages[2]->m_hWnd), tabs.GetItem(2));
    auto* row = pkui::GetWidget(&tabs)->findChild<QTabBar*>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->tabText(1), QString("Banding"));

    struct Case
    {
        bool canLeave;
        int click;
        int selected;
        size_t notices;
    };
    // Tab 0 is selected at first. Click 1 is allowed and gives one notice; click 2 is refused;
    // click 1 hits the selected tab and changes nothing; click 2 is then allowed and gives the
    // second notice.
    const Case cases[] = {{true, 1, 1, 1}, {false, 2, 1, 1}, {false, 1, 1, 1}, {true, 2, 2, 2}};
    for (const Case& c : cases)
    {
        tabs.canLeave = c.canLeave;
        QTest::mouseClick(row, Qt::LeftButton, {}, row->tabRect(c.click).center());
        EXPECT_EQ(tabs.GetCurSel(), c.selected) << c.click;
        EXPECT_EQ(parent.notices.size(), c.notices) << c.click;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pkui::GetWidget(pages[static_cast<size_t>(i)].get())->isVisible(), i == c.selected)
                << i;
    }
    EXPECT_EQ(tabs.clicks, (std::vector<int>{1, 2, 1, 2}));
    EXPECT_EQ(parent.notices.back(), XTP_TCN_SELCHANGE);
    // The selected page fills the area beside the tabs, in its own parent's coordinates.
    const CRect area = tabs.GetClientArea();
    const QRect pageRect = pkui::GetWidget(pages[2].get())->geometry();
    EXPECT_EQ(pageRect.size(), pkui::ToQRect(area).size());
    // The tab control sits at (10, 10) in the parent, so that offset is added to its client area.
    EXPECT_EQ(pageRect.topLeft(), QPoint(10 + area.left, 10 + area.top));

    // A change by call tells nobody; tabs at the bottom leave the area above them.
    EXPECT_EQ(tabs.SetCurSel(0), 2);
    EXPECT_EQ(parent.notices.size(), 2u);
    EXPECT_EQ(tabs.SetCurSel(7), -1);
    tabs.SetPosition(xtpTabPositionBottom);
    EXPECT_EQ(tabs.GetClientArea().top, 0);
    // The control is 280 high (290 minus 10), so a smaller bottom means the tab row has taken its
    // room there.
    EXPECT_LT(tabs.GetClientArea().bottom, 280);
    tabs.DeleteAllItems();
    EXPECT_EQ(tabs.GetItemCount(), 0);
    EXPECT_EQ(tabs.GetSelectedItem(), nullptr);
}
