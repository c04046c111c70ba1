/*
 * Tests a popup bar of value buttons, the colour button that opens such a bar, and a plain bitmap
 * button. An Owner window counts clicks and records picks, so a test can check both the new value
 * and whether the parent was told. Picks are either scripted ahead through static functions or
 * played as real mouse and key events while Pick waits. Scripts must be set before the call or
 * click that uses them.
 */
#include "platform/uikit/COXColorPickerButton.h"

#include "platform/ui/CDC.h"
#include "tests/common/UiTestEnvironment.h"

#include <QImage>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace
{

constexpr UINT kButtonId = 32217;
// Six values for bars of up to 40 buttons, so that index 6 and above can stand for a button
// without a value.
const std::vector<DWORD> kColours = {RGB(255, 0, 0),     RGB(0, 128, 0),   RGB(0, 0, 255),
                                     RGB(128, 128, 128), RGB(255, 255, 0), RGB(0, 255, 255)};

// Hears clicks and picks.
class Owner : public CWnd
{
public:
    Owner()
    {
        MapControl(BN_CLICKED, kButtonId, [this] { ++clicks; });
        // The message brings the bar's window handle in its second parameter, which lets a test
        // check which bar sent it.
        MapMessage(WM_POPUPBAR_PICKED, [this](WPARAM, LPARAM l) {
            picked.push_back(reinterpret_cast<HWND>(l));
            return LRESULT(0);
        });
        CreateEx(0, nullptr, L"owner", WS_VISIBLE, CRect(0, 0, 200, 80), nullptr, 0);
    }
    int clicks = 0;
    std::vector<HWND> picked;
};

// Grabbing the widget paints it afresh, so the pixel shows the present state. The point counts
// from the widget's own corner.
QColor PixelAt(CWnd* wnd, CPoint point)
{
    QWidget* widget = pkui::GetWidget(wnd);
    return widget->grab().toImage().pixelColor(point.x, point.y);
}

QColor ColourOf(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

TEST(PopupBarTest, APickSetsTheSelectedValueAndTellsTheOwner)
{
    struct Case
    {
        const char* name;
        int pick;
        BOOL result;
        DWORD selected;
    };
    // The bar has 40 buttons and six values: pick 10 is a real button with no value, pick 45 is no
    // button. Each refused pick must leave the 77 set beforehand.
    const Case cases[] = {
        {"a value", 2, TRUE, kColours[2]},
        {"the default", COXPopupBarCtrl::pickDefault, TRUE, RGB(1, 2, 3)},
        {"nothing", COXPopupBarCtrl::pickNothing, FALSE, 77},
        {"a button without a value", 10, FALSE, 77},
        {"beyond the buttons", 45, FALSE, 77},
        {"the custom button of a plain bar", COXPopupBarCtrl::pickCustom, FALSE, 77},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Owner owner;
        COXPopupBarCtrl bar(40, 4, RGB(1, 2, 3), CSize(18, 18), L"Default", L"Custom...");
        ASSERT_TRUE(bar.Create(&owner));
        bar.SetValues(kColours, {L"Red", L"Green", L"Blue", L"Grey", L"Yellow", L"Cyan"});
        bar.SetSelectedValue(77);
        // Queues the answer so that Pick returns without a user; it has to come before the call.
        COXPopupBarCtrl::ScriptPicks({c.pick});
        EXPECT_EQ(bar.Pick(), c.result);
        EXPECT_EQ(bar.GetSelectedValue(), c.selected);
        // A successful pick sends exactly one message with this bar's handle, and a refused one
        // sends none.
        EXPECT_EQ(owner.picked, c.result ? std::vector<HWND>{bar.m_hWnd} : std::vector<HWND>{});
    }
}

// Forty buttons in four rows make ten to a row, so button 10 starts the second row directly below
// button 0.
TEST(PopupBarTest, ButtonsSitInRowsUnderTheDefaultButton)
{
    COXPopupBarCtrl bar(40, 4, 0, CSize(18, 18), L"Default", L"Custom...");
    bar.SetValues(std::vector<DWORD>(40, 0));
    const CRect first = bar.GetButtonRect(0);
    const CRect defaultButton = bar.GetDefaultButtonRect();
    EXPECT_EQ(first.Width(), 18);
    EXPECT_EQ(first.Height(), 18);
    EXPECT_GT(first.top, defaultButton.bottom);
    EXPECT_EQ(bar.GetButtonRect(10).left, first.left); // ten to a row
    EXPECT_EQ(bar.GetButtonRect(10).top, first.bottom);
    EXPECT_LT(bar.GetButtonRect(39).bottom, bar.GetCustomButtonRect().top);
    // Valid indexes end at 39; the one after gives an empty rectangle.
    EXPECT_TRUE(bar.GetButtonRect(40).IsRectEmpty());
    // HitTest must be the reverse of GetButtonRect: the centre of a button's rectangle leads back
    // to its index.
    for (UINT i = 0; i < 40; ++i)
        EXPECT_EQ(bar.HitTest(bar.GetButtonRect(i).CenterPoint()), static_cast<int>(i));
    EXPECT_EQ(bar.HitTest(defaultButton.CenterPoint()), COXPopupBarCtrl::pickDefault);
    EXPECT_EQ(bar.HitTest(bar.GetCustomButtonRect().CenterPoint()), COXPopupBarCtrl::pickCustom);
    EXPECT_EQ(bar.HitTest(CPoint(0, 0)), COXPopupBarCtrl::pickNothing);
    // Works out to 186 by 128: 180 + 6 across, and 72 + 50 + 6 down.
    EXPECT_EQ(bar.GetBarSize(), CSize(10 * 18 + 6, 4 * 18 + 2 * (22 + 3) + 6));
}

TEST(PopupBarTest, TheUserPicksWithTheMouseOrLeavesWithEscape)
{
    Owner owner;
    COXPopupBarCtrl bar(6, 2, RGB(9, 9, 9), CSize(18, 18));
    ASSERT_TRUE(bar.Create(&owner));
    bar.SetValues(kColours);
    QWidget* popup = pkui::GetWidget(&bar);

    // Pick does not return until the user has chosen or left, so the click is queued first and
    // runs while Pick waits. Placed after the call, it would never be reached.
    QTimer::singleShot(0, popup, [&] {
        const CPoint centre = bar.GetButtonRect(4).CenterPoint();
        QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(centre.x, centre.y));
    });
    EXPECT_TRUE(bar.Pick());
    EXPECT_EQ(bar.GetSelectedValue(), kColours[4]);
    EXPECT_FALSE(popup->isVisible());

    QTimer::singleShot(0, popup, [&] { QTest::keyClick(popup, Qt::Key_Escape); });
    EXPECT_FALSE(bar.Pick());
    EXPECT_EQ(bar.GetSelectedValue(), kColours[4]);
    // Only the mouse pick was announced; leaving with Escape told the owner nothing.
    EXPECT_EQ(owner.picked.size(), 1u);
}

TEST(ColorPickerButtonTest, APickChangesTheColourShownAndTellsTheParent)
{
    Owner owner;
    COXColorPickerButton button;
    ASSERT_TRUE(button.Create(L"", WS_VISIBLE, CRect(10, 10, 60, 34), &owner, kButtonId));
    EXPECT_EQ(button.GetStyleEx(), 1u);
    button.SetDefaultColor(RGB(128, 128, 128));
    COXPopupBarCtrl& picker = button.GetColorPickerCtrl();
    picker.SetValues(kColours);
    picker.SetDefaultButtonText(L"Default");
    picker.SetCustomButtonText(L"Custom...");
    button.SetColor(RGB(255, 255, 255));
    // The centre of the button, which is 50 by 24 pixels, counted from its own corner.
    const CPoint middle(25, 12);
    EXPECT_EQ(PixelAt(&button, middle), ColourOf(RGB(255, 255, 255)));

    struct Step
    {
        int pick;
        long long custom; // the colour chooser's answer, for a custom pick
        COLORREF colour;  // afterwards
        int clicks;       // the parent's count afterwards
    };
    // The steps run on one button and build on each other. After the empty pick the colour and
    // count of the first step still stand, and a custom answer of -1 likewise leaves RGB(10, 20,
    // 30) and three clicks.
    const Step steps[] = {
        {0, 0, kColours[0], 1},
        {COXPopupBarCtrl::pickNothing, 0, kColours[0], 1},
        {COXPopupBarCtrl::pickDefault, 0, RGB(128, 128, 128), 2},
        {COXPopupBarCtrl::pickCustom, RGB(10, 20, 30), RGB(10, 20, 30), 3},
        {COXPopupBarCtrl::pickCustom, -1, RGB(10, 20, 30), 3},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.pick);
        COXPopupBarCtrl::ScriptPicks({s.pick});
        COXColorPickerButton::ScriptCustomColors({s.custom});
        // The click opens the picker and takes the scripted answers, so both scripts must be in
        // place by now.
        QTest::mouseClick(pkui::GetWidget(&button), Qt::LeftButton, {}, QPoint(middle.x, middle.y));
        EXPECT_EQ(button.GetColor(), s.colour);
        EXPECT_EQ(owner.clicks, s.clicks);
        EXPECT_EQ(PixelAt(&button, middle), ColourOf(s.colour));
    }
    // The scripted answers belong to the class and not to this button, so they are emptied before
    // they can reach another test.
    COXColorPickerButton::ScriptCustomColors({});

    // A disabled button keeps its frame but shows no colour; it takes no clicks.
    button.EnableWindow(FALSE);
    EXPECT_EQ(PixelAt(&button, middle), ColourOf(GetSysColor(COLOR_BTNFACE)));
    // A pick is laid ready on purpose: if the disabled button did open its picker, the colour
    // would change to the second one. It is cleared again below.
    COXPopupBarCtrl::ScriptPicks({1});
    QTest::mouseClick(pkui::GetWidget(&button), Qt::LeftButton, {}, QPoint(middle.x, middle.y));
    EXPECT_EQ(button.GetColor(), RGB(10, 20, 30));
    COXPopupBarCtrl::ScriptPicks({});
}

TEST(BitmapButtonTest, OnlyAPressAndReleaseOverTheButtonClicksIt)
{
    Owner owner;
    COXBitmapButton button;
    ASSERT_TRUE(button.Create(L"Browse", WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 90, 34), &owner, kButtonId));
    QWidget* widget = pkui::GetWidget(&button);
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(owner.clicks, 1);
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(20, 10));
    // The button is 80 pixels wide, so x = 200 lies outside it and the press must not count.
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(200, 10)); // released elsewhere
    EXPECT_EQ(owner.clicks, 1);
    // Key presses are meant for the focused control, so the button gets the focus before the space
    // bar is tried.
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_Space);
    EXPECT_EQ(owner.clicks, 2);

    // The arrow takes room from the face; the caption decides the fitting size.
    const CRect plain = button.GetContentRect();
    button.SetDropDownArrow(TRUE);
    EXPECT_LT(button.GetContentRect().Width(), plain.Width());
    const CSize fit = button.GetFitButtonSize();
    button.SetWindowText(L"Browse for a folder");
    // Only the caption has changed since the first measurement, so the extra width comes from the
    // longer text.
    EXPECT_GT(button.GetFitButtonSize().cx, fit.cx);
    button.SetToolTipText(L"Choose");
    button.SetToolTip(TRUE);
    EXPECT_EQ(widget->toolTip(), QString("Choose"));
    // Switching the tip off takes the text away from the widget itself, not just from the button's
    // own state.
    button.SetToolTip(FALSE);
    EXPECT_TRUE(widget->toolTip().isEmpty());
}
