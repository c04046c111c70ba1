/*
 * Checks the filter names offered in a toolbar combo box: filling the list, choosing by index, and
 * working with no list.
 */
#include "import/ui/CaptureToolbarFilters.h"
#include "platform/commandbars/CXTPControlComboBox.h"

#include <gtest/gtest.h>

TEST(CaptureToolbarFiltersTest, TheListShowsTheNamesAndGivesTheChosenOne)
{
    CXTPControlComboBox list;
    // A leftover line and a disabled box show that the constructor enables the list and that
    // SetFilterNames replaces its content, giving 2 lines and not 3.
    list.AddString(L"left over");
    list.SetEnabled(FALSE);
    CaptureToolbarFilters filters(&list);
    EXPECT_TRUE(list.GetEnabled());

    filters.SetFilterNames({L"Shop", L"Cut list"});
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetLBText(0), CString(L"Shop"));
    EXPECT_EQ(filters.GetSelectedFilter(), CString());
    struct Case
    {
        int index;
        const wchar_t* chosen;
    };
    // Index -1 comes last, so it has to clear the choice of "Shop" made before it.
    for (const Case& c : {Case{1, L"Cut list"}, Case{0, L"Shop"}, Case{-1, L""}})
    {
        filters.SelectFilter(c.index);
        EXPECT_EQ(filters.GetSelectedFilter(), CString(c.chosen)) << c.index;
    }
}

TEST(CaptureToolbarFiltersTest, WithoutAListNothingIsChosen)
{
    CaptureToolbarFilters filters(nullptr);
    filters.SetFilterNames({L"Shop"});
    filters.SelectFilter(0);
    EXPECT_EQ(filters.GetSelectedFilter(), CString());
}
