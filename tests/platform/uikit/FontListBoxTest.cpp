/*
 * Checks a font list box against the fonts Qt reports as installed. The fixture makes a parent
 * window and the list box for a test, and the tests read names back by index, by selection and
 * through the Qt list widget underneath. SetUp demands a non-empty list, because one test takes
 * the last entry as its sample.
 */
#include "platform/uikit/COXFontListBox.h"

#include "platform/ui/QtConvert.h"
#include "platform/ui/QtWnd.h"
#include "tests/common/UiTestEnvironment.h"

#include <QFontDatabase>
#include <QListWidget>

#include <gtest/gtest.h>

namespace
{

class FontListBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0));
        ASSERT_TRUE(fonts.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 200, 250), &parent, 1301));
        ASSERT_GT(fonts.GetCount(), 0) << "the test machine has no fonts";
    }

    CString Text(int index) const
    {
        CString text;
        fonts.GetText(index, text);
        return text;
    }

    CWnd parent;
    COXFontListBox fonts;
};

} // namespace

TEST_F(FontListBoxTest, ListsEveryInstalledFamilyOnceInOrderEachInItsOwnFont)
{
    QStringList installed = QFontDatabase::families();
    // The list shows a name once, so repeats must go before the two counts can be compared.
    installed.removeDuplicates();
    ASSERT_EQ(fonts.GetCount(), installed.size());
    auto* list = qobject_cast<QListWidget*>(pkui::GetWidget(&fonts));
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < fonts.GetCount(); ++i)
    {
        const QString name = pkui::ToQString(Text(i));
        EXPECT_TRUE(installed.contains(name)) << name.toStdString();
        EXPECT_EQ(list->item(i)->font().family(), name);
        if (i > 0)
        {
            // Zero is accepted as well as less, since two names may differ only in case.
            EXPECT_LE(QString::compare(pkui::ToQString(Text(i - 1)), name, Qt::CaseInsensitive), 0)
                << "out of order at " << i;
        }
    }
}

TEST_F(FontListBoxTest, SelectsByNameIgnoringCaseAndRefusesAFamilyNotInstalled)
{
    const CString last = Text(fonts.GetCount() - 1);
    // The lookup gets the lower-case spelling, yet GetSelectedFont must answer with the spelling
    // in the list.
    CString lower = last;
    lower.MakeLower();
    EXPECT_TRUE(fonts.SetSelectedFont(lower));
    EXPECT_EQ(fonts.GetSelectedFont(), last);
    EXPECT_EQ(fonts.GetCurSel(), fonts.GetCount() - 1);

    EXPECT_FALSE(fonts.SetSelectedFont(L"No Such Family Anywhere"));
    EXPECT_FALSE(fonts.SetSelectedFont(L""));
    EXPECT_FALSE(fonts.SetSelectedFont(nullptr));
    // The three refused names must leave the earlier selection as it was.
    EXPECT_EQ(fonts.GetSelectedFont(), last);

    // A refresh neither doubles the list nor loses the choice.
    const int count = fonts.GetCount();
    fonts.RefreshFontList();
    EXPECT_EQ(fonts.GetCount(), count);
    EXPECT_EQ(fonts.GetSelectedFont(), last);
}

TEST_F(FontListBoxTest, NothingSelectedAnswersAnEmptyName)
{
    EXPECT_EQ(fonts.GetCurSel(), LB_ERR);
    EXPECT_TRUE(fonts.GetSelectedFont().IsEmpty());
}
