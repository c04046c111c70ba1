/*
 * Builds the two-page settings sheet over one settings object and runs it modally. Both pages hold
 * a reference to that object and write to it directly, so the caller passes a copy and decides
 * from Show's result whether to keep it.
 */
#include "materials/ui/NetworkSettingsSheet.h"

#include "foundation/ResourceDialogHelpers.h"
#include "platform/core/DialogIds.h"

namespace
{
constexpr int CaptionText = 312;
}

NetworkSettingsSheet::NetworkSettingsSheet(bool editable, bool checkedOutNote, NetworkSettings& workingCopy,
                                           CWnd* parent)
    : CPropertySheet(static_cast<LPCTSTR>(nullptr), parent), m_setup(workingCopy, editable, checkedOutNote),
      m_prefs(workingCopy, editable, checkedOutNote)
{
    m_strCaption = GetResourceText(CaptionText);
    // The flag must be set before the sheet's window is created.
    m_psh.dwFlags |= PSH_HASHELP;
    // The pages are members of the sheet, so they live as long as the sheet that shows them.
    AddPage(&m_setup);
    AddPage(&m_prefs);
}

BOOL NetworkSettingsSheet::OnInitDialog()
{
    CPropertySheet::OnInitDialog();
    SetWindowText(GetResourceText(CaptionText));
    HideApplyButton();
    SetHelpButtonText(*this);
    return TRUE;
}

bool NetworkSettingsSheetRunner::Show(NetworkSettings& workingCopy, bool editable, bool checkedOutNote)
{
    NetworkSettingsSheet sheet(editable, checkedOutNote, workingCopy, m_parent);
    // After false the copy may still have changed, because the setup page stores its sharing
    // switch on every click.
    return sheet.DoModal() == IDOK;
}
