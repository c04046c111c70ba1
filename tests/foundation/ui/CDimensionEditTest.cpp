/*
 * Drives a dimension edit box through real key strokes and focus changes, and compares its value,
 * its modified flag and its shown text. The fixture builds a host window with the box and a second
 * edit; moving the focus to the second one makes the box take in what was typed. The display style
 * is shared by the whole program, so tests that change it put the former one back. The host
 * records the TAB messages the box sends to its parent.
 */
#include "tests/common/UiTestEnvironment.h"

#include "foundation/DimensionDisplayFormat.h"
#include "foundation/ui/CDimensionEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>

namespace
{

constexpr UINT IDC_LENGTH = 100;
constexpr UINT IDC_OTHER = 101;

// A parent with the length box and a second box to move the focus to; it records the TAB messages.
class CHost : public CWnd
{
public:
    CHost()
    {
        // The sender's window handle travels in WPARAM and the direction in LPARAM, so both are
        // kept, in order of arrival.
        MapMessage(CDimensionEdit::WM_DIMENSION_TAB, [this](WPARAM w, LPARAM l) {
            tabs.emplace_back(reinterpret_cast<HWND>(w), l);
            return LRESULT(0);
        });
    }
    std::vector<std::pair<HWND, LPARAM>> tabs;
};

// Sets a display style for one scope. It must be declared before anything that formats a length,
// and it restores the whole former format, not just the style, even when an assertion leaves the
// test early.
struct StyleScope
{
    // The current format is copied in the initializer list, before the body changes the style; the
    // other way round the former format would be lost.
    explicit StyleScope(int style) : saved(DimensionDisplayFormat::Current())
    {
        DimensionDisplayFormat::SetStyle(style);
    }
    ~StyleScope() { DimensionDisplayFormat::SetCurrent(saved); }
    DimensionDisplayFormat saved;
};

class DimensionEditFixture : public ::testing::Test
{
protected:
    // Creates the windows, the host first because both boxes are its children. Init and SetFormat
    // are left to the test.
    void Open()
    {
        ASSERT_TRUE(host.CreateEx(0, nullptr, L"Lengths", WS_OVERLAPPED, CRect(0, 0, 300, 100), nullptr, 0));
        ASSERT_TRUE(
            edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 150, 34), &host, IDC_LENGTH));
        ASSERT_TRUE(
            other.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 40, 150, 64), &host, IDC_OTHER));
        host.ShowWindow(SW_SHOW);
        // Qt gives the keyboard focus to a widget in the active window, so the host is activated
        // before a test moves the focus.
        QApplication::setActiveWindow(pkui::GetWidget(&host));
    }
    // Types the text into the box and moves the focus away.
    void Type(const CString& text)
    {
        edit.SetFocus();
        auto* line = qobject_cast<QLineEdit*>(pkui::GetWidget(&edit));
        // Selecting everything first makes the keys replace the old text instead of adding to it.
        line->selectAll();
        QTest::keyClicks(line, QString::fromStdWString(text.str()));
        // Losing the focus is what makes the box read, check and rewrite its text, so expectations
        // after Type see the finished result.
        other.SetFocus();
    }
    CString Shown()
    {
        CString text;
        edit.GetWindowText(text);
        return text;
    }

    CHost host;
    CDimensionEdit edit;
    CEdit other;
};

} // namespace

TEST_F(DimensionEditFixture, ZeroIsKeptOnlyWhenAllowedAndShowsEmptyWhenNot)
{
    const StyleScope style(DimensionDisplayFormat::FractionalInches);
    Open();
    edit.Init(CDimension::Zero, CDimension::Max, true);
    Type(L"0");
    EXPECT_EQ(edit.GetValue(), CDimension::Zero);
    EXPECT_EQ(Shown(), CDimension::Zero.Format(DimensionDisplayFormat::FractionalInches));
    EXPECT_NE(Shown().Find(L'"'), -1) << "zero shows with its inch mark";

    // A second Init with zero no longer allowed changes how the stored zero is shown at once,
    // without any typing.
    edit.Init(CDimension::Zero, CDimension::Max, false);
    EXPECT_EQ(Shown(), L"") << "a zero value shows as the empty text";
    edit.SetValue(CDimension::FromInches(2));
    // The refused zero brings back the 2 inches set just before, and the box does not count as
    // modified.
    Type(L"0");
    EXPECT_EQ(edit.GetValue(), CDimension::FromInches(2));
    EXPECT_FALSE(edit.IsModified());
    EXPECT_EQ(Shown(), CDimension::FromInches(2).Format(DimensionDisplayFormat::FractionalInches));
}

TEST_F(DimensionEditFixture, ALengthBelowTheMinimumTurnsBackToThePreviousText)
{
    const StyleScope style(DimensionDisplayFormat::FractionalInches);
    Open();
    edit.Init(CDimension::FromInches(1), CDimension::Max, true);
    edit.SetValue(CDimension::FromInches(3));
    const CString before = Shown();
    // Half an inch is a valid length but lies under the minimum of 1 inch, so the box goes back to
    // 3 inches. The next entry cannot be read as a length at all and ends the same way.
    Type(L"1/2");
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(edit.GetValue(), CDimension::FromInches(3));
    EXPECT_FALSE(edit.IsModified());
    Type(L"nonsense");
    EXPECT_EQ(Shown(), before);
}

TEST_F(DimensionEditFixture, FeetAndInchesAreTakenInAndRewrittenInTheBoxFormat)
{
    const StyleScope style(DimensionDisplayFormat::FeetAndInches);
    Open();
    // The fixture's box was made before the style changed: it is given its format.
    edit.SetFormat(DimensionDisplayFormat::FeetAndInches, DimensionDisplayFormat::GetPrecisionIndex(),
                   DimensionDisplayFormat::GetDecimals());
    edit.Init(CDimension::Zero, CDimension::Max, true);
    edit.SetValue(CDimension::FromInches(5));
    // Five feet are 60 inches and the bare 6 counts as inches, which gives 66.
    Type(L"5' 6");
    EXPECT_EQ(edit.GetValue(), CDimension::FromInches(66));
    EXPECT_TRUE(edit.IsModified());
    EXPECT_EQ(Shown(), CDimension::FromInches(66).Format(DimensionDisplayFormat::FeetAndInches));
    EXPECT_TRUE(Shown().Find(L"5'") == 0 && Shown().Find(L'"') > 0);
}

TEST_F(DimensionEditFixture, TheSameLengthWithinTheToleranceIsRewrittenButNotAChange)
{
    const StyleScope style(DimensionDisplayFormat::FractionalInches);
    Open();
    edit.Init(CDimension::Zero, CDimension::Max, true);
    edit.SetValue(CDimension::FromInches(2));
    // The text differs from the shown one but means the same 2 inches, so the box tidies the text
    // and leaves the modified flag alone.
    Type(L"2.0000");
    EXPECT_FALSE(edit.IsModified());
    EXPECT_EQ(Shown(), CDimension::FromInches(2).Format(DimensionDisplayFormat::FractionalInches));
}

TEST_F(DimensionEditFixture, TheValueIsTakenInWhenAskedForWhileTheBoxHasTheFocus)
{
    const StyleScope style(DimensionDisplayFormat::FractionalInches);
    Open();
    edit.Init(CDimension::Zero, CDimension::Max, true);
    edit.SetFocus();
    auto* line = qobject_cast<QLineEdit*>(pkui::GetWidget(&edit));
    EXPECT_TRUE(line->hasSelectedText() || line->text().isEmpty() == false) << "the focus selects the text";
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("7 1/2"));
    // The focus never left the box here: GetValue itself reads the pending text, so a caller need
    // not move the focus first.
    EXPECT_EQ(edit.GetValue(), CDimension::FromInches(7.5));
    EXPECT_TRUE(edit.IsModified());
}

TEST_F(DimensionEditFixture, ABoxKeepsTheStyleInForceWhenItWasMade)
{
    DimensionDisplayFormat saved = DimensionDisplayFormat::Current();
    DimensionDisplayFormat::SetStyle(DimensionDisplayFormat::DecimalInches);
    // The box is constructed while decimal inches are in force, but its window is created after
    // the switch to fractional inches. The decimal text expected below shows that construction
    // fixes the format.
    CDimensionEdit early;
    DimensionDisplayFormat::SetStyle(DimensionDisplayFormat::FractionalInches);
    Open();
    ASSERT_TRUE(early.Create(WS_CHILD | WS_VISIBLE, CRect(160, 10, 290, 34), &host, 102));
    early.SetValue(CDimension::FromInches(1.5));
    CString text;
    early.GetWindowText(text);
    EXPECT_EQ(text, CDimension::FromInches(1.5).Format(DimensionDisplayFormat::DecimalInches));
    EXPECT_NE(text, CDimension::FromInches(1.5).Format(DimensionDisplayFormat::FractionalInches));
    DimensionDisplayFormat::SetCurrent(saved);
}

TEST_F(DimensionEditFixture, TabAsksTheParentToMoveOnAndNeverReachesTheText)
{
    Open();
    edit.Init(CDimension::Zero, CDimension::Max, true);
    edit.SetFocus();
    auto* line = qobject_cast<QLineEdit*>(pkui::GetWidget(&edit));
    // Setting the text directly gives a known content, so a tab character that slipped in would
    // show in the comparisons below.
    line->setText(QStringLiteral("3"));
    QTest::keyClick(line, Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(line, Qt::Key_Tab);
    ASSERT_EQ(host.tabs.size(), 2u);
    // LPARAM is 1 for Shift+Tab, going back, and 0 for a plain Tab, going forward.
    EXPECT_EQ(host.tabs[0], std::make_pair(edit.m_hWnd, LPARAM(1)));
    EXPECT_EQ(host.tabs[1], std::make_pair(edit.m_hWnd, LPARAM(0)));
    EXPECT_EQ(line->text(), QStringLiteral("3"));
    EXPECT_EQ(CWnd::GetFocus(), &edit) << "the box keeps the focus; the parent moves it";
    // The box asks for the Tab key through its dialog code; otherwise a dialog would use the key
    // for its own navigation.
    EXPECT_EQ(edit.SendMessage(WM_GETDLGCODE) & DLGC_WANTTAB, DLGC_WANTTAB);
    // Character 9 is the tab itself, sent directly to check that this path leaves the text alone
    // too.
    edit.SendMessage(WM_CHAR, 9, 0);
    EXPECT_EQ(line->text(), QStringLiteral("3"));
}
