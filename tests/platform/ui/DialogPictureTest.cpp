/*
 * Lays out a realistic dialog template and saves what it looks like as picture files, once as a
 * plain dialog and once as the pages of a property sheet. The plain dialog is created modeless, so
 * the test can fill it in, measure its controls and grab it directly. The sheet runs modally and
 * therefore grabs itself from a message it posts while initializing. Both start from the same
 * template, which the sheet test shortens.
 */
#include "tests/common/TestPictures.h"
#include "tests/common/UiTestEnvironment.h"

#include "platform/ui/CDialog.h"
#include "platform/ui/CPropertyPage.h"
#include "platform/ui/CPropertySheet.h"

#include <QImage>
#include <QPixmap>
#include <QTabWidget>

namespace dialog_picture_test
{
namespace
{

constexpr int IDC_MATERIAL = 3001;
constexpr int IDC_THICKNESS = 3002;
constexpr int IDC_SPIN = 3003;
constexpr int IDC_GRAIN = 3004;
constexpr int IDC_ROTATE = 3005;
constexpr int IDC_LENGTHWISE = 3006;
constexpr int IDC_ACROSS = 3007;
constexpr int IDC_NOTES = 3008;
constexpr int IDC_PROGRESS = 3009;
constexpr int IDC_WARNING = 3010;

CDialogTemplate MaterialTemplate()
{
    CDialogTemplate t;
    t.caption = L"Sheet Good Properties";
    t.cx = 252;
    t.cy = 186;
    t.fontName = L"MS Shell Dlg";
    t.pointSize = 8;
    // The order of the items matters. The spin control has UDS_AUTOBUDDY, which takes the control
    // just before it as its buddy, so it must directly follow the thickness edit. WS_GROUP on the
    // first radio button starts the group that the second one joins.
    t.items = {
        dlg::LText(L"&Material:", IDC_STATIC, 7, 9, 48, 8),
        dlg::ComboBox(IDC_MATERIAL, 60, 7, 185, 80, CBS_DROPDOWNLIST | WS_VSCROLL),
        dlg::LText(L"&Thickness:", IDC_STATIC, 7, 27, 48, 8),
        dlg::EditText(IDC_THICKNESS, 60, 25, 50, 14, ES_AUTOHSCROLL),
        dlg::Control(L"", IDC_SPIN, UPDOWN_CLASS, UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS, 110, 25, 10,
                     14),
        dlg::GroupBox(L"Grain", IDC_STATIC, 7, 45, 238, 54),
        dlg::AutoCheckBox(L"This material has &grain", IDC_GRAIN, 15, 57, 140, 10),
        dlg::AutoRadioButton(L"Grain runs &lengthwise", IDC_LENGTHWISE, 15, 71, 110, 10,
                             WS_GROUP | WS_TABSTOP),
        dlg::AutoRadioButton(L"Grain runs &across", IDC_ACROSS, 130, 71, 110, 10),
        dlg::AutoCheckBox(L"&Rotate parts to follow the grain", IDC_ROTATE, 15, 85, 180, 10),
        dlg::LText(L"&Notes:", IDC_STATIC, 7, 105, 48, 8),
        dlg::EditText(IDC_NOTES, 60, 103, 185, 30, ES_MULTILINE | WS_VSCROLL),
        dlg::Control(L"", IDC_PROGRESS, PROGRESS_CLASS, 0, 7, 139, 238, 8),
        dlg::LText(L"Changes apply to every project that uses this material.", IDC_WARNING, 7, 151, 238, 8),
        dlg::Control(L"", IDC_STATIC, WC_STATIC, SS_ETCHEDHORZ, 7, 161, 238, 1),
        dlg::DefPushButton(L"OK", IDOK, 141, 166, 50, 14),
        dlg::PushButton(L"Cancel", IDCANCEL, 195, 166, 50, 14),
    };
    return t;
}

// No two controls' rectangles overlap, except a group box around what it groups.
void ExpectNoOverlaps(CDialog& dialog, const CDialogTemplate& t)
{
    std::vector<std::pair<int, CRect>> rects;
    for (const DialogItem& item : t.items)
    {
        // The labels, the group box and the etched line share IDC_STATIC, so GetDlgItem can't tell
        // them apart. Skipping them also keeps the group box from being reported as overlapping
        // the controls inside it.
        if (item.id == IDC_STATIC)
            continue;
        CWnd* wnd = dialog.GetDlgItem(item.id);
        // An ASSERT in a helper returns from the helper alone, so the calling test goes on after a
        // missing control.
        ASSERT_NE(wnd, nullptr) << item.id;
        CRect r;
        wnd->GetWindowRect(&r);
        dialog.ScreenToClient(&r);
        CRect client;
        dialog.GetClientRect(&client);
        CRect inside;
        // The control lies wholly within the client area exactly when its intersection with that
        // area equals the control's own rectangle.
        EXPECT_TRUE(inside.IntersectRect(&r, &client) && inside == r)
            << "control " << item.id << " is cut off";
        // Each rectangle is compared with those stored before it, so a pair is checked once.
        // Rectangles that merely share an edge have an empty intersection and pass.
        for (const auto& [id, other] : rects)
        {
            CRect common;
            EXPECT_FALSE(common.IntersectRect(&r, &other)) << item.id << " overlaps " << id;
        }
        rects.emplace_back(item.id, r);
    }
}

} // namespace

TEST(DialogPicture, ATemplateDialogLaysOutWithoutOverlapsAndIsSavedAsAPicture)
{
    const CDialogTemplate t = MaterialTemplate();
    CDialog dialog(t);
    ASSERT_TRUE(dialog.CreateIndirect(t));
    dialog.SetDlgItemText(IDC_THICKNESS, L"3/4\"");
    dialog.CheckDlgButton(IDC_GRAIN, BST_CHECKED);
    dialog.CheckDlgButton(IDC_LENGTHWISE, BST_CHECKED);
    dialog.SetDlgItemText(IDC_NOTES, L"Birch plywood, B/BB face.");
    dialog.ShowWindow(SW_SHOW);
    ExpectNoOverlaps(dialog, t);
    const QImage picture = pkui::GetWidget(&dialog)->grab().toImage();
    // A grabbed pixmap is measured in device pixels and the widget in logical ones, so the sizes
    // agree at a device pixel ratio of 1.
    EXPECT_EQ(picture.size(), pkui::GetWidget(&dialog)->size());
    EXPECT_TRUE(picture.save(PicturePath("template-dialog.png")));
}

TEST(DialogPicture, APropertySheetIsSavedAsAPicture)
{
    CDialogTemplate page = MaterialTemplate();
    page.caption = L"Material";
    // Drops the last three items, the etched line, OK and Cancel, which don't belong on a page.
    // New items added at the end of the template would change what is cut here.
    page.items.resize(page.items.size() - 3);
    CPropertyPage first(page);
    // Copied after the shortening, so the second page lacks those items too and differs by its
    // caption alone.
    CDialogTemplate other = page;
    other.caption = L"Pricing";
    CPropertyPage second(other);
    // A sheet that photographs itself and then closes, so DoModal returns without any input.
    class CShownSheet : public CPropertySheet
    {
    public:
        explicit CShownSheet(LPCTSTR caption) : CPropertySheet(caption)
        {
            MapMessage(WM_APP, [this](WPARAM, LPARAM) {
                const QImage picture = pkui::GetWidget(this)->grab().toImage();
                EXPECT_TRUE(picture.save(PicturePath("property-sheet.png")));
                EndDialog(IDOK);
                return LRESULT(0);
            });
        }
        BOOL OnInitDialog() override
        {
            CPropertySheet::OnInitDialog();
            // Posted rather than sent: the message waits until the modal loop takes it, after
            // initialization is over, so the grab doesn't happen in the middle of OnInitDialog.
            PostMessage(WM_APP);
            return TRUE;
        }
    };
    CShownSheet sheet(L"Materials Database");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    EXPECT_EQ(sheet.DoModal(), IDOK);
}

} // namespace dialog_picture_test
