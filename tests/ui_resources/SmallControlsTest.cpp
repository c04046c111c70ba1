/*
 * Checks the small helpers and controls that dialogs are built from, on real windows under a
 * hidden or shown parent. The builder and sizing tests read back ids, styles, fonts and widths,
 * while the erase and grab tests look at painted pixels. Fonts are compared by address with those
 * of the shared UIResources instance, so a control must use that very object and not an equal
 * copy. Expected widths are worked out from system metrics and text measures, as they vary with
 * the machine.
 */
#include "foundation/ResourceText.h"
#include "platform/commandbars/CXTPButton.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/QtWnd.h"
#include "tests/common/UiTestEnvironment.h"
#include "ui_resources/CStaticWithTip.h"
#include "ui_resources/ControlHelpers.h"
#include "ui_resources/CuxPanel.h"
#include "ui_resources/FHGroupbox.h"
#include "ui_resources/UIControlBuilder.h"
#include "ui_resources/UIResources.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace
{
// Fills the bitmap before the erase, so a window that paints nothing leaves this colour and fails
// the comparison.
constexpr COLORREF NotButtonFace = RGB(1, 2, 3);

// A visible parent for the controls under test. Declare it before them: locals are destroyed in
// reverse order, so it then outlives its children.
struct Window
{
    Window() { parent.CreateEx(0, nullptr, L"parent", WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0); }
    CWnd parent;
};

TEST(UIControlBuilderTest, MakesEachControlWithItsStyleTextAndTheGuiFont)
{
    Window w;
    UIControlBuilder builder(&w.parent);
    CButton group, push, check, radio;
    CStatic label;
    CEdit edit;
    CComboBox list;
    const CRect rect(5, 5, 120, 25);
    ASSERT_TRUE(builder.AddGroupBox(group, 5167, rect, 101));
    ASSERT_TRUE(builder.AddPushButton(push, 154, rect, 102));
    ASSERT_TRUE(builder.AddCheckBox(check, 5166, rect, 103));
    ASSERT_TRUE(builder.AddRadioButton(radio, 4513, rect, 104));
    ASSERT_TRUE(builder.AddLabel(label, 4512, rect, 105));
    ASSERT_TRUE(builder.AddEdit(edit, rect, 106));
    ASSERT_TRUE(builder.AddDropList(list, rect, 107));
    // The styles the builder must give every control, whatever its kind.
    const DWORD always = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    // One row per control with the style bits it needs on top of the shared ones. A textId of 0
    // marks the edit and the list, which are made without a text.
    const struct
    {
        CWnd* control;
        UINT id;
        DWORD style;
        int textId;
    } cases[] = {{&group, 101, BS_GROUPBOX, 5167},
                 {&push, 102, BS_PUSHBUTTON, 154},
                 {&check, 103, WS_TABSTOP | BS_AUTOCHECKBOX | BS_TOP | BS_MULTILINE, 5166},
                 {&radio, 104, BS_RADIOBUTTON, 4513},
                 {&label, 105, SS_CENTERIMAGE, 4512},
                 {&edit, 106, WS_TABSTOP | ES_AUTOHSCROLL, 0},
                 {&list, 107, WS_VSCROLL | CBS_DROPDOWNLIST, 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.control->GetDlgCtrlID(), static_cast<int>(c.id));
        EXPECT_EQ(c.control->GetParent(), &w.parent) << c.id;
        // Only the listed bits are compared, so further styles are allowed. BS_PUSHBUTTON is 0,
        // which leaves just the shared styles to check for that row.
        EXPECT_EQ(c.control->GetStyle() & (always | c.style), always | c.style) << c.id;
        EXPECT_EQ(c.control->GetFont(), &UIResources::Instance()->GetGuiFont()) << c.id;
        if (c.textId != 0)
        {
            CString text;
            c.control->GetWindowText(text);
            EXPECT_EQ(text, GetResourceText(c.textId)) << c.id;
            EXPECT_FALSE(text.IsEmpty()) << c.id;
        }
    }
    // The sunken edge is an extended style, so the table above cannot cover it.
    EXPECT_EQ(edit.GetExStyle() & WS_EX_CLIENTEDGE, WS_EX_CLIENTEDGE);
    CString editText;
    edit.GetWindowText(editText);
    EXPECT_TRUE(editText.IsEmpty());
}

TEST(SizeComboDropDownToFitTest, AnEmptyBoxGetsRoomForEdgesAndScrollBarOnly)
{
    Window w;
    CComboBox box;
    // The box is only 8 pixels wide so that its own width cannot decide the result.
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 8, 20), &w.parent, 1));
    // Narrower than the frame alone: the list is never narrower than its box.
    SizeComboDropDownToFit(box);
    // Without items there is no text and no average character to add. With an edge of 2 and a
    // scroll bar of 17, for example, this is 2 * 2 + 17 = 21.
    const int frame = 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(box.GetDroppedWidth(), frame);
    EXPECT_GT(frame, 0);
}

TEST(SizeComboDropDownToFitTest, TheWidestItemInTheBoxFontDecides)
{
    Window w;
    CComboBox box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 40, 20), &w.parent, 1));
    // Set before the sizing call, because the items are measured in the font the box has at that
    // moment.
    box.SetFont(&UIResources::Instance()->GetGridBoldFont());
    box.AddString(L"Oak");
    // The widest item stands in the middle, so measuring just the first or the last one would give
    // too small a width.
    box.AddString(L"Baltic birch plywood, 3/4 inch");
    box.AddString(L"Ash");
    SizeComboDropDownToFit(box);
    CClientDC dc(&box);
    // A new device context starts with a default font, so the font of the box has to be selected
    // before anything is measured.
    dc.SelectObject(box.GetFont());
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    // Text width, one average character as a margin, both edges and the scroll bar.
    const int expected = dc.GetTextExtent(CString(L"Baltic birch plywood, 3/4 inch")).cx +
                         metrics.tmAveCharWidth + 2 * GetSystemMetrics(SM_CXEDGE) +
                         GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(box.GetDroppedWidth(), expected);
    EXPECT_GT(box.GetDroppedWidth(), dc.GetTextExtent(CString(L"Oak")).cx + 20);
}

TEST(HideHelpButtonTest, HidesControlNineOnly)
{
    Window w;
    CButton help, ok;
    // The help button is found by its control id 9, which is IDHELP; the OK button with id 1 has
    // to stay visible.
    ASSERT_TRUE(help.Create(L"Help", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &w.parent, 9));
    ASSERT_TRUE(ok.Create(L"OK", WS_CHILD | WS_VISIBLE, CRect(60, 0, 110, 20), &w.parent, 1));
    HideHelpButton(w.parent);
    EXPECT_FALSE(help.IsWindowVisible());
    EXPECT_TRUE(ok.IsWindowVisible());
    // A dialog without one is left as it is.
    Window bare;
    HideHelpButton(bare.parent);
    EXPECT_TRUE(bare.parent.IsWindowVisible());
}

TEST(CreateFlatIconButtonTest, AFlatThemedButtonWithoutText)
{
    Window w;
    CXTPButton button;
    ASSERT_TRUE(CreateFlatIconButton(button, &w.parent, 77, 0));
    EXPECT_EQ(button.GetDlgCtrlID(), 77);
    EXPECT_EQ(button.GetTheme(), xtpButtonThemeFlat);
    EXPECT_TRUE(button.GetFlatStyle());
    EXPECT_EQ(button.GetStyle() & (WS_CHILD | WS_VISIBLE | BS_BITMAP), WS_CHILD | WS_VISIBLE | BS_BITMAP);
    CString text;
    button.GetWindowText(text);
    EXPECT_TRUE(text.IsEmpty());
}

// The colour a window's erase message leaves at the middle of a bitmap.
COLORREF ErasedColour(CWnd& window)
{
    // The bitmap is made to match this window context. In GDI a fresh memory context holds a
    // one-bit bitmap, so matching that one would lose the colours.
    CClientDC screen(&window);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 40, 40);
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 40, 40, NotButtonFace);
    // The message carries the address of the CDC object itself and not a device handle. A true
    // result means that the window did the erasing.
    EXPECT_TRUE(window.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(&dc)));
    return dc.GetPixel(5, 5);
}

TEST(SmallControlsTest, GroupBoxAndPanelEraseToButtonFace)
{
    Window w;
    FHGroupbox group;
    ASSERT_TRUE(
        group.Create(L"Saw Setup", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, CRect(0, 0, 40, 40), &w.parent, 3));
    CuxPanel panel;
    ASSERT_TRUE(panel.Create(L"", WS_CHILD | WS_VISIBLE, CRect(50, 0, 90, 40), &w.parent, 4));
    EXPECT_EQ(ErasedColour(group), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(ErasedColour(panel), GetSysColor(COLOR_BTNFACE));
    // Qt must fill the background of the widget as well, apart from the erase message tested
    // above.
    EXPECT_TRUE(pkui::GetWidget(&group)->autoFillBackground());
}

TEST(CStaticWithTipTest, TheInnerStaticFillsTheOuterWindowInTheStatisticsFont)
{
    Window w;
    CStaticWithTip label;
    ASSERT_TRUE(label.Create(L"Strategy", &w.parent, 6341));
    CStatic& inner = label.GetStatic();
    EXPECT_EQ(inner.GetParent(), &label);
    EXPECT_EQ(inner.GetDlgCtrlID(), 6341);
    // The outer window and the static inside it share one id, so either of them answers to 6341.
    EXPECT_EQ(label.GetDlgCtrlID(), 6341);
    EXPECT_EQ(inner.GetFont(), &UIResources::Instance()->GetDiagramStatsFont());
    // Only the outer window is moved; the static inside has to follow and fill it.
    label.MoveWindow(10, 20, 150, 18);
    CRect innerRect;
    inner.GetWindowRect(&innerRect);
    // GetWindowRect gives screen coordinates, so they are brought into the outer window before the
    // comparison with its 150 by 18 area.
    label.ScreenToClient(&innerRect);
    EXPECT_EQ(innerRect, CRect(0, 0, 150, 18));
    label.SetText(L"Max. side off-cut");
    CString text;
    inner.GetWindowText(text);
    EXPECT_EQ(text, CString(L"Max. side off-cut"));
}

// A grab for a person to look at: a group box with a labelled panel inside, and the statistics
// label. Written where PK_GRAB_FOLDER says, when it is set.
TEST(SmallControlsTest, GrabForALook)
{
    // Without the variable no picture is saved, but the pixel checks below still run.
    const char* folder = std::getenv("PK_GRAB_FOLDER");
    CWnd parent;
    parent.CreateEx(0, nullptr, L"look", WS_VISIBLE, CRect(0, 0, 260, 150), nullptr, 0);
    UIControlBuilder builder(&parent);
    FHGroupbox group;
    ASSERT_TRUE(builder.AddGroupBox(group, 4514, CRect(6, 6, 250, 100), 10));
    CStatic kerf;
    builder.AddLabel(kerf, 4512, CRect(16, 28, 110, 48), 11);
    CEdit edit;
    builder.AddEdit(edit, CRect(116, 28, 200, 48), 12);
    CButton check;
    builder.AddCheckBox(check, 5166, CRect(16, 54, 240, 92), 13);
    CStaticWithTip label;
    ASSERT_TRUE(label.Create(L"Packing: Max. side off-cut", &parent, 14));
    label.MoveWindow(6, 112, 240, 18);
    QWidget* widget = pkui::GetWidget(&parent);
    widget->show();
    // Handles what is still waiting in the queue, so that the grab shows the finished state.
    DeliverPostedMessages();
    const QImage image = widget->grab().toImage();
    ASSERT_FALSE(image.isNull());
    // Text was drawn: the group's caption above its frame and the label below it.
    auto darkPixels = [&image](const QRect& area) {
        int dark = 0;
        // The bottom and right of a QRect are its last row and column, hence <=. An area from 6
        // with height 14 ends at 19, which makes 14 rows.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        return dark;
    };
    EXPECT_GT(darkPixels(QRect(6, 6, 100, 14)), 10);
    EXPECT_GT(darkPixels(QRect(6, 112, 200, 18)), 10);
    // The counter-check: the right end of the label lies beyond its text and must hold no dark
    // pixel, so the counts above come from text and not from a dark background.
    EXPECT_EQ(darkPixels(QRect(210, 112, 40, 18)), 0);
    if (folder)
        image.save(QString::fromLocal8Bit(folder) + "/ui_resources_look.png");
}
} // namespace
