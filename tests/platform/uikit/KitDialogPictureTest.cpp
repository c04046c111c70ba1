// A small dialog holding the kit's controls, grabbed to a picture as a person would see it.
#include "platform/ui/CDC.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CTreeCtrl.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/uikit/CFileEditCtrl.h"
#include "platform/uikit/COXColorPickerButton.h"
#include "platform/uikit/COXSeparator.h"
#include "tests/common/TestPictures.h"
#include "tests/common/UiTestEnvironment.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include <gtest/gtest.h>

namespace kit_dialog_picture_test
{
namespace
{

constexpr int IDC_SEPARATOR = 199;
constexpr int IDC_FOLDER = 382;
constexpr int IDC_TREE = 294;
constexpr int IDC_COLOUR = 32217;
// A COLORREF keeps red in its lowest byte, so this is red 0xD3, green 0xDC and blue 0xFE, not the
// order the digits suggest.
constexpr COLORREF kPartColour = 0xFEDCD3;

// Positions and sizes here are dialog units, not pixels. The separator and the folder edit have
// their own IDs because DoDataExchange finds them by ID; the plain labels can share IDC_STATIC.
CDialogTemplate KitTemplate()
{
    CDialogTemplate t;
    t.caption = L"Settings";
    t.cx = 230;
    t.cy = 150;
    t.items = {
        dlg::LText(L"Dates to print", IDC_SEPARATOR, 7, 7, 216, 10),
        dlg::LText(L"&Projects:", IDC_STATIC, 7, 24, 50, 8),
        dlg::EditText(IDC_FOLDER, 60, 22, 163, 14, ES_AUTOHSCROLL),
        dlg::LText(L"Part colour:", IDC_STATIC, 120, 48, 60, 8),
        dlg::DefPushButton(L"OK", IDOK, 119, 129, 50, 14),
        dlg::PushButton(L"Cancel", IDCANCEL, 173, 129, 50, 14),
    };
    return t;
}

// Its controls come about in two ways: the template makes the separator's label and the folder
// edit, which DoDataExchange ties to members, while OnInitDialog creates the tree and the colour
// button itself.
class KitDialog : public CDialog
{
public:
    KitDialog() : CDialog(KitTemplate()) {}

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        CRect treeRect(7, 42, 110, 122);
        // The rectangle is written in the template's dialog units and must become pixels before
        // Create, or the tree would not line up with the template's controls.
        MapDialogRect(&treeRect);
        tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
                    treeRect, this, IDC_TREE);
        const HTREEITEM sheets = tree.InsertItem(L"Sheet Goods");
        for (const wchar_t* name : {L"Melamine 3/4\"", L"Birch ply 3/4\"", L"MDF 1/2\""})
            tree.InsertItem(name, sheets, TVI_SORT);
        tree.InsertItem(L"Edge Banding");
        tree.Expand(sheets, TVE_EXPAND);
        // TVI_SORT orders the children by name, so the first child is the birch ply although the
        // melamine was inserted first. The picture test expects that item to be selected.
        tree.SelectItem(tree.GetChildItem(sheets));

        CRect colourRect(180, 45, 223, 59);
        MapDialogRect(&colourRect);
        colour.Create(L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, colourRect, this, IDC_COLOUR);
        colour.SetColor(kPartColour);
        return TRUE;
    }

    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_SEPARATOR, separator);
        DDX_FileEditCtrl(pDX, IDC_FOLDER, folder, 0x2C);
    }

    COXSeparator separator;
    CTreeCtrl tree;
    COXColorPickerButton colour;
    // Set before the window exists, so that the data exchange has a text to put into the edit when
    // the dialog opens.
    CString folder = L"/home/shop/Projects/";
};

} // namespace

TEST(KitDialogPictureTest, TheControlsShowWhatTheyHold)
{
    KitDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(KitTemplate()));
    dialog.ShowWindow(SW_SHOW);
    QWidget* window = pkui::GetWidget(&dialog);
    // Drawn once, and the pixel checks below read this same image. A change made to the dialog
    // after this point would not show in it.
    const QImage picture = window->grab().toImage();
    EXPECT_TRUE(picture.save(PicturePath("kit-dialog.png")));

    // The separator's line runs to the right of its caption, etched.
    CRect left;
    CRect right;
    dialog.separator.GetLineRects(left, right);
    // Fatal on failure, because the pixel looked up below is taken from this rectangle and would
    // mean nothing if it were empty.
    ASSERT_FALSE(right.IsRectEmpty());
    EXPECT_TRUE(left.IsRectEmpty());
    CRect separatorRect;
    dialog.separator.GetWindowRect(&separatorRect);
    dialog.ScreenToClient(&separatorRect);
    const QColor shadow(GetRValue(GetSysColor(COLOR_BTNSHADOW)), GetGValue(GetSysColor(COLOR_BTNSHADOW)),
                        GetBValue(GetSysColor(COLOR_BTNSHADOW)));
    // The line's rectangle counts from the separator's own corner, so the separator's place in the
    // dialog is added to reach a pixel of the picture. The top row of the line carries the shadow
    // colour.
    EXPECT_EQ(picture.pixelColor(separatorRect.left + right.CenterPoint().x, separatorRect.top + right.top),
              shadow);

    // The colour button shows its colour in the middle of its face.
    CRect colourRect;
    dialog.colour.GetWindowRect(&colourRect);
    // GetWindowRect answers in screen coordinates, while the picture starts at the dialog's client
    // corner.
    dialog.ScreenToClient(&colourRect);
    EXPECT_EQ(picture.pixelColor(colourRect.CenterPoint().x, colourRect.CenterPoint().y),
              QColor(GetRValue(kPartColour), GetGValue(kPartColour), GetBValue(kPartColour)));

    // The folder edit holds its text and its browse button; the tree shows the chosen material.
    auto* line = qobject_cast<QLineEdit*>(pkui::GetWidget(dialog.GetDlgItem(IDC_FOLDER)));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QString("/home/shop/Projects/"));
    // The browse button is an action inside the line edit, found by its object name; renaming that
    // action breaks this check.
    EXPECT_NE(line->findChild<QAction*>("pkBrowse"), nullptr);
    EXPECT_EQ(dialog.tree.GetItemText(dialog.tree.GetSelectedItem()), CString(L"Birch ply 3/4\""));
    dialog.DestroyWindow();
}

TEST(KitDialogPictureTest, SeparatorLinesFollowTheCaptionsPlace)
{
    CWnd host;
    host.CreateEx(0, nullptr, L"host", WS_VISIBLE, CRect(0, 0, 300, 40), nullptr, 0);
    struct Case
    {
        DWORD style;
        const wchar_t* caption;
        bool left;
        bool right;
    };
    // Style 0 is left alignment, which leaves room for a line only to the right of the caption.
    // Centring gives one on both sides, right alignment one on the left.
    const Case cases[] = {
        {0, L"Dates", false, true},
        {SS_CENTER, L"Dates", true, true},
        {SS_RIGHT, L"Dates", true, false},
        {0, L"", false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.style);
        COXSeparator separator;
        ASSERT_TRUE(separator.Create(c.caption, WS_VISIBLE | c.style, CRect(0, 0, 300, 16), &host));
        CRect left;
        CRect right;
        separator.GetLineRects(left, right);
        EXPECT_EQ(!left.IsRectEmpty(), c.left);
        EXPECT_EQ(!right.IsRectEmpty(), c.right);
        if (!c.caption[0])
        {
            // With no caption to leave room for, the single line is reported as the right one and
            // covers the full 300 pixels of the control.
            EXPECT_EQ(right.Width(), 300); // one line across
        }
        if (c.left && c.right)
        {
            // One pixel of difference is allowed, as the space beside the caption may not divide
            // evenly by two.
            EXPECT_NEAR(left.Width(), right.Width(), 1); // centred
        }
    }
}

} // namespace kit_dialog_picture_test
