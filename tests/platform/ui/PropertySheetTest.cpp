/*
 * Drives property sheets through DoModal by means of scripted steps and checks page creation,
 * activation, validation and the closing buttons. CScriptedSheet runs one step for each WM_STEP
 * message it posts to itself, so the steps run inside the sheet's own modal loop. The last step of
 * each script closes the sheet, since DoModal would not return otherwise. The pages count their
 * activations and OnOK calls, and the tests compare these counts after or between steps.
 */
#include "tests/common/UiTestEnvironment.h"

#include "platform/core/Prompt.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CPropertyPage.h"
#include "platform/ui/CPropertySheet.h"

#include <QTabWidget>
#include <QtTest/QTest>

#include <functional>

namespace property_sheet_test
{
namespace
{

constexpr int IDC_KERF = 2001;
constexpr int IDC_NOTE = 2002;
constexpr UINT WM_STEP = WM_APP + 9;

// Builds the same child dialog for each page; only the caption and the height differ, so one sheet
// can be given pages of unequal size.
CDialogTemplate PageTemplate(LPCTSTR caption, int cy)
{
    CDialogTemplate t;
    t.caption = caption;
    t.cx = 220;
    t.cy = cy;
    t.style = WS_CHILD | DS_CONTROL;
    t.items = {dlg::LText(L"Saw &kerf:", IDC_STATIC, 7, 9, 50, 8), dlg::EditText(IDC_KERF, 60, 7, 40, 14),
               dlg::EditText(IDC_NOTE, 60, 25, 150, 14)};
    return t;
}

class CKerfPage : public CPropertyPage
{
public:
    CKerfPage(LPCTSTR caption, int cy) : CPropertyPage(PageTemplate(caption, cy)) {}
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_KERF, kerf);
        // Accepts 1 to 10, so the test's 40 fails and 4 passes. MFC requires the DDV call to come
        // right after the DDX call for the same control, because it reports the failure on the
        // control exchanged last.
        DDV_MinMaxInt(pDX, kerf, 1, 10);
    }
    BOOL OnSetActive() override
    {
        ++activations;
        return CPropertyPage::OnSetActive();
    }
    void OnOK() override { ++oks; }
    int kerf = 3;
    int activations = 0;
    int oks = 0;
};

class CScriptedSheet : public CPropertySheet
{
public:
    explicit CScriptedSheet(LPCTSTR caption) : CPropertySheet(caption)
    {
        MapMessage(WM_STEP, [this](WPARAM, LPARAM) {
            // The index moves on before the step's body runs, so a step that runs messages itself
            // cannot be started a second time.
            if (next < steps.size())
                steps[next++](*this);
            // The next step is posted, not called, which lets messages queued by the previous step
            // be handled before it.
            if (next < steps.size())
                PostMessage(WM_STEP);
            return LRESULT(0);
        });
    }
    BOOL OnInitDialog() override
    {
        CPropertySheet::OnInitDialog();
        // Posted after the base class has set up the sheet, so the first step finds the tabs and
        // the start page ready.
        PostMessage(WM_STEP);
        return TRUE;
    }
    std::vector<std::function<void(CScriptedSheet&)>> steps;
    size_t next = 0;
};

// Reaches through to the Qt tab widget, so tests can read tab titles and switch tabs as a user's
// click would.
QTabWidget* Tabs(CWnd* sheet)
{
    return pkui::GetWidget(sheet)->findChild<QTabWidget*>();
}

} // namespace

TEST(PropertySheet, PagesInOrderWithTheirTitlesAndTheStartPageShownFirst)
{
    CScriptedPromptProvider prompts;
    const CPromptProviderScope scope(&prompts);
    CKerfPage first(L"Saw", 80);
    CKerfPage second(L"Stock", 120);
    CKerfPage third(L"Labels", 60);
    CScriptedSheet sheet(L"Project Settings");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.AddPage(&third);
    // Set before the sheet has a window, this picks the page that opens first; the first step then
    // finds only this page created.
    sheet.SetActivePage(1);
    sheet.steps = {[&](CScriptedSheet& s) {
        QTabWidget* tabs = Tabs(&s);
        ASSERT_EQ(tabs->count(), 3);
        EXPECT_EQ(tabs->tabText(0), QStringLiteral("Saw"));
        EXPECT_EQ(tabs->tabText(2), QStringLiteral("Labels"));
        EXPECT_EQ(s.GetActiveIndex(), 1);
        EXPECT_EQ(first.m_hWnd, nullptr) << "a page is made when first shown";
        EXPECT_NE(second.m_hWnd, nullptr);
        EXPECT_EQ(second.activations, 1);
        CString caption;
        s.GetWindowText(caption);
        EXPECT_EQ(caption, L"Project Settings");
        // The owner hides Apply and moves Cancel into its place, as the program does.
        CWnd* apply = s.GetDlgItem(ID_APPLY_NOW);
        CWnd* cancel = s.GetDlgItem(IDCANCEL);
        ASSERT_NE(apply, nullptr);
        ASSERT_NE(cancel, nullptr);
        CRect applyRect;
        apply->GetWindowRect(&applyRect);
        // GetWindowRect gives screen coordinates while MoveWindow places a child in its parent's
        // client area, so the rectangle is converted before use and again before the comparison.
        s.ScreenToClient(&applyRect);
        apply->ShowWindow(SW_HIDE);
        cancel->MoveWindow(&applyRect);
        CRect moved;
        cancel->GetWindowRect(&moved);
        s.ScreenToClient(&moved);
        EXPECT_EQ(moved, applyRect);
        EXPECT_FALSE(apply->IsWindowVisible());
        s.GetDlgItem(IDOK)->SendMessage(WM_NULL);
        // Stands in for a click on OK and ends DoModal with IDOK.
        s.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
    }};
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(first.oks, 0) << "a page never shown gets no OnOK";
    EXPECT_EQ(second.oks, 1);
    EXPECT_EQ(third.oks, 0);
}

TEST(PropertySheet, AFailedValidationKeepsThePageAndOkDoesNotCloseTheSheet)
{
    CScriptedPromptProvider prompts;
    const CPromptProviderScope scope(&prompts);
    CKerfPage first(L"Saw", 80);
    CKerfPage second(L"Stock", 80);
    CScriptedSheet sheet(L"Settings");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.steps = {[&](CScriptedSheet& s) {
                       // 40 is outside the page's range, so the switch of tabs that follows
                       // triggers a validation that must fail.
                       first.SetDlgItemText(IDC_KERF, L"40");
                       Tabs(&s)->setCurrentIndex(1);
                   },
                   [&](CScriptedSheet& s) {
                       // Checked in a step of its own, after the sheet has had the chance to set
                       // the tab back to the page that failed.
                       EXPECT_EQ(s.GetActiveIndex(), 0) << "the page that failed stays";
                       EXPECT_EQ(Tabs(&s)->currentIndex(), 0);
                       EXPECT_EQ(prompts.GetQuestions().size(), 1u);
                       // The field still holds 40, so OK has to be refused as well; the next step
                       // sees the sheet still open and no OnOK counted.
                       s.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
                   },
                   [&](CScriptedSheet& s) {
                       EXPECT_TRUE(s.IsWindowVisible());
                       EXPECT_EQ(first.oks, 0);
                       first.SetDlgItemText(IDC_KERF, L"4");
                       EXPECT_TRUE(s.SetActivePage(1));
                       // A count of 1 also shows that the refused switch earlier did not activate
                       // the second page.
                       EXPECT_EQ(second.activations, 1);
                       s.PressButton(PSBTN_OK);
                   }};
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(first.kerf, 4);
    EXPECT_EQ(first.oks, 1);
    EXPECT_EQ(second.oks, 1);
}

TEST(PropertySheet, AReadOnlySheetDisablesItsPagesWhole)
{
    CKerfPage page(L"Saw", 80);
    CScriptedSheet sheet(L"Shared settings");
    sheet.AddPage(&page);
    sheet.steps = {[&](CScriptedSheet& s) {
        // Only the page itself is disabled. Its fields must report themselves disabled because of
        // that, while Cancel belongs to the sheet and has to keep working.
        page.EnableWindow(FALSE);
        EXPECT_FALSE(page.GetDlgItem(IDC_KERF)->IsWindowEnabled());
        EXPECT_FALSE(page.GetDlgItem(IDC_NOTE)->IsWindowEnabled());
        EXPECT_TRUE(s.GetDlgItem(IDCANCEL)->IsWindowEnabled());
        s.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
    }};
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(page.oks, 0);
}

} // namespace property_sheet_test
