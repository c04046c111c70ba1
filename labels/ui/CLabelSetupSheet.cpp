/*
 * Edits the label settings in a modal two-page sheet and stores them on OK. RunLabelSetupSheet
 * takes the settings from the preferences, overwrites their paper size and hands them to the
 * sheet, whose constructor copies them into m_settings and gives both pages that member. The
 * resource texts for title and buttons go in once the window exists, in OnInitDialog.
 */
#include "labels/ui/CLabelSetupSheet.h"

#include "foundation/CUserPrefs.h"
#include "foundation/ResourceDialogHelpers.h"
#include "foundation/ResourceText.h"
#include "labels/ui/CLabelContentsPg.h"
#include "labels/ui/CLabelSetupPg.h"

namespace
{
constexpr int CaptionText = 4382;
constexpr int ContentsTitle = 4380;
constexpr int SetupTitle = 4389;
constexpr int OkText = 4549;
constexpr int CancelText = 4539;
} // namespace

CLabelSetupSheet::CLabelSetupSheet(const LabelSettings& settings, CWnd* parent, UINT firstPage)
    : CPropertySheet(L"", parent, firstPage), m_settings(settings)
{
    // No Apply button: the edited copy is read only after DoModal returns.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    m_contents = std::make_unique<CLabelContentsPg>(m_settings);
    m_setup = std::make_unique<CLabelSetupPg>(m_settings);
    m_contents->SetCaption(GetResourceText(ContentsTitle));
    m_setup->SetCaption(GetResourceText(SetupTitle));
    AddPage(m_contents.get());
    AddPage(m_setup.get());
}

// Defined here, where both page types are complete, because the header only forward-declares them
// for unique_ptr.
CLabelSetupSheet::~CLabelSetupSheet() = default;

BOOL CLabelSetupSheet::OnInitDialog()
{
    CPropertySheet::OnInitDialog();
    SetWindowText(GetResourceText(CaptionText));
    if (CWnd* ok = GetDlgItem(IDOK))
        SetWindowTextFromResource(*ok, OkText);
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        SetWindowTextFromResource(*cancel, CancelText);
    return TRUE;
}

bool RunLabelSetupSheet(CWnd* parent, double paperWidthInches, double paperHeightInches)
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    LabelSettings settings = prefs ? prefs->GetLabelSettings() : LabelSettings();
    settings.paperWidth = paperWidthInches;
    settings.paperHeight = paperHeightInches;
    CLabelSetupSheet sheet(settings, parent);
    if (sheet.DoModal() != IDOK)
        return false;
    // Without any preferences object nothing is stored, yet the result is still true.
    if (auto* stored = dynamic_cast<CUserPrefs*>(prefs))
        stored->SetLabelSettings(sheet.GetSettings());
    else if (prefs)
        prefs->GetLabelSettings() = sheet.GetSettings();
    return true;
}
