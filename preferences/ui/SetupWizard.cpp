/*
 * Runs the four-page set-up wizard on top of an ordinary property sheet. The tab strip is hidden
 * and Back and Next are added beside the sheet's OK button, which serves as Finish. The pages
 * write their choices into the wizard's m_settings as the user leaves them, and DoModal passes
 * these on through Finish when the result is IDOK.
 */
#include "preferences/ui/SetupWizard.h"

#include "platform/ui/QtWnd.h"
#include "preferences/ui/SetupWizardPages.h"

#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <utility>

namespace
{
// CreatePointFont counts in tenths of a point, so 90 is 9 points and 110 is 11.
constexpr int BodyTenths = 90;
constexpr int HeadlineTenths = 110;
constexpr const wchar_t* WizardFace = L"Verdana";
constexpr int ButtonWidth = 50;
constexpr int ButtonHeight = 14;
constexpr int ButtonGap = 4;

// One answer shared by the whole process and created on first use; an empty optional means the
// wizard is really shown.
std::optional<INT_PTR>& ScriptedAnswer()
{
    static std::optional<INT_PTR> answer;
    return answer;
}
} // namespace

void SetupWizard::ScriptAnswer(std::optional<INT_PTR> answer)
{
    ScriptedAnswer() = answer;
}

SetupWizard::SetupWizard(SetupWizardSettings::ColumnMoves moves, CWnd* pParentWnd)
    : CPropertySheet(L"", pParentWnd), m_moves(std::move(moves))
{
    m_psh.dwFlags |= PSH_WIZARD | PSH_NOAPPLYNOW;
    // The order must match PageIndex: UpdateButtons compares the active index with IntroPage and
    // FinalPage, and GetWizardPage uses the index directly.
    m_pages = {std::make_unique<SuwIntro>(*this), std::make_unique<SuwDimensions>(*this),
               std::make_unique<SuwDefaultSizes>(*this), std::make_unique<SuwFinalPg>(*this)};
    for (const auto& page : m_pages)
        AddPage(page.get());
    m_body.CreatePointFont(BodyTenths, WizardFace);
    m_headline.CreatePointFont(HeadlineTenths, WizardFace);
}

// Defined here because destroying m_pages needs the complete CPropertyPage type, which the header
// only forward-declares.
SetupWizard::~SetupWizard() = default;

BOOL SetupWizard::OnInitDialog()
{
    CPropertySheet::OnInitDialog();
    // A wizard walks its pages with Back and Next instead of tabs.
    if (auto* tabs = pkui::GetWidget(this)->findChild<QTabWidget*>())
        tabs->tabBar()->hide();
    CRect ok;
    GetDlgItem(IDOK)->GetWindowRect(&ok);
    ScreenToClient(&ok);
    CRect gap(0, 0, ButtonWidth + ButtonGap, ButtonHeight);
    MapDialogRect(&gap);
    // Next takes the size of the OK button, shifted left. With OK at 400 to 475 and a gap of 80
    // pixels, Next spans 320 to 395 and Back 245 to 320.
    CRect next(ok.left - gap.Width(), ok.top, ok.right - gap.Width(), ok.bottom);
    CRect back(next.left - next.Width(), ok.top, next.left, ok.bottom);
    m_back.Create(L"< &Back", WS_CHILD | WS_VISIBLE | WS_TABSTOP, back, this, IDC_BACK);
    m_next.Create(L"&Next >", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, next, this, IDC_NEXT);
    SetDlgItemText(IDOK, L"&Finish");
    ON_BN_CLICKED(IDC_BACK, [this] { Step(-1); });
    ON_BN_CLICKED(IDC_NEXT, [this] { Step(1); });
    UpdateButtons();
    return TRUE;
}

void SetupWizard::Step(int by)
{
    // A step past either end is ignored. The page being left can refuse, so UpdateButtons reads
    // the active index again instead of relying on target.
    const int target = GetActiveIndex() + by;
    if (target >= 0 && target < GetPageCount())
        SetActivePage(target);
    UpdateButtons();
}

void SetupWizard::UpdateButtons()
{
    const int active = GetActiveIndex();
    m_back.EnableWindow(active > IntroPage ? TRUE : FALSE);
    m_next.ShowWindow(active < FinalPage ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDOK)->ShowWindow(active == FinalPage ? SW_SHOW : SW_HIDE);
}

INT_PTR SetupWizard::DoModal()
{
    // A scripted answer skips the dialog, so no page handler runs, yet IDOK still applies
    // m_settings as it stands.
    const INT_PTR result = ScriptedAnswer() ? *ScriptedAnswer() : CPropertySheet::DoModal();
    if (result == IDOK)
        m_settings.Finish(m_moves);
    return result;
}
