/*
 * Builds the layout of the Notes page in code and carries its values between the controls and the
 * sheet's working settings. The two strings are copied into members at construction and exchanged
 * through DoDataExchange, while the check box and the height are read and set directly. The
 * sheet's settings stay untouched until OnOK writes the values back.
 */
#include "document/ui/CProjNotesPg.h"

#include "document/ui/CProjSettingsSheet.h"
#include "document/ui/DialogTexts.h"
#include "foundation/ResourceText.h"
#include "platform/ui/CDataExchange.h"

#include <mutex>

namespace
{
constexpr int ImageFileTextId = 431;
constexpr int ImageHeightTextId = 432;
// The tallest picture a printed page can hold, in inches.
constexpr double MaxImageHeightInches = 100.0;

// The flag lets any number of pages be constructed while the template is registered a single time.
void RegisterTemplateOnce()
{
    static std::once_flag once;
    std::call_once(once,
                   [] { RegisterDialogTemplate(CProjNotesPg::TemplateId, CProjNotesPg::MakeTemplate()); });
}
} // namespace

CDialogTemplate CProjNotesPg::MakeTemplate()
{
    CDialogTemplate t = CProjSettingsSheet::PageTemplate(L"Notes");
    t.items = {
        dlg::EditText(IDC_NOTES, 7, 7, 269, 150, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL),
        dlg::AutoCheckBox(L"Image file", IDC_IMAGE_CHECK, 7, 166, 80, 10, WS_TABSTOP),
        dlg::EditText(IDC_IMAGE_FILE, 7, 179, 269, 14, ES_AUTOHSCROLL),
        dlg::LText(L"Image height", IDC_IMAGE_HEIGHT_LABEL, 7, 202, 70, 8),
        dlg::EditText(IDC_IMAGE_HEIGHT, 80, 199, 60, 14, ES_AUTOHSCROLL),
    };
    return t;
}

// The comma expression registers the template before its ID reaches the base constructor. The base
// is initialised ahead of the members and the body, so neither of those would be early enough.
CProjNotesPg::CProjNotesPg(CPKRDoc&, CProjSettingsSheet& sheet)
    : CPropertyPage((RegisterTemplateOnce(), TemplateId)), m_sheet(sheet),
      m_notes(sheet.GetSettings().GetNotes()), m_imageFile(sheet.GetSettings().GetImageFile())
{
    ON_BN_CLICKED(IDC_IMAGE_CHECK,
                  [this] { EnableImageControls(IsDlgButtonChecked(IDC_IMAGE_CHECK) == BST_CHECKED); });
}

BOOL CProjNotesPg::OnInitDialog()
{
    // Attached to its window first, because Init and SetValue below work on this control.
    m_imageHeight.SubclassDlgItem(IDC_IMAGE_HEIGHT, this);
    CPropertyPage::OnInitDialog();
    SetDlgItemTextFromResource(*this, IDC_IMAGE_CHECK, ImageFileTextId);
    SetDlgItemTextFromResource(*this, IDC_IMAGE_HEIGHT_LABEL, ImageHeightTextId);
    const ProjSettings& settings = m_sheet.GetSettings();
    m_imageHeight.Init(CDimension(), CDimension::FromInches(MaxImageHeightInches), false);
    m_imageHeight.SetValue(settings.GetImageHeight());
    CheckDlgButton(IDC_IMAGE_CHECK, settings.IncludesImage() ? BST_CHECKED : BST_UNCHECKED);
    // Setting the check from code sends no click notification, so the dependent controls are
    // brought into line here.
    EnableImageControls(settings.IncludesImage());
    return TRUE;
}

void CProjNotesPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NOTES, m_notes);
    DDX_Text(pDX, IDC_IMAGE_FILE, m_imageFile);
}

// Greys the height label along with the two edits. An ID with no control in the dialog is skipped.
void CProjNotesPg::EnableImageControls(bool enable)
{
    for (const int id : {IDC_IMAGE_HEIGHT_LABEL, IDC_IMAGE_HEIGHT, IDC_IMAGE_FILE})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(enable ? TRUE : FALSE);
}

// UpdateData comes first so that m_notes and m_imageFile hold what was typed. When the box is
// unchecked the image is cleared, even if a file name and a height still stand in the disabled
// fields.
void CProjNotesPg::OnOK()
{
    UpdateData(TRUE);
    ProjSettings& settings = m_sheet.GetSettings();
    settings.GetNotes() = m_notes;
    if (IsDlgButtonChecked(IDC_IMAGE_CHECK) == BST_CHECKED)
        settings.SetImage(m_imageFile, m_imageHeight.GetValue());
    else
        settings.ClearImage();
}
