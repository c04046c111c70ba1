/*
 * Edits the company's contact block and the logo path in the settings it shares with the sheet.
 * One table of contact rows builds the controls, shows the values and reads them back. The logo
 * takes a separate way: m_logoPath is copied at construction, changed by the edit's data exchange
 * or by clearing the box, and the preview is loaded from it. OnOK writes contact and path to the
 * settings and keeps the state of the save box for the sheet.
 */
#include "proposal_setup/CCompanyInfoPg.h"

#include "document/ProposalSettings.h"
#include "foundation/ResourceDialogHelpers.h"
#include "foundation/ResourceText.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CGdiObject.h"
#include "platform/ui/CSpinButtonCtrl.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/DialogTemplate.h"
#include "proposal_setup/ContactFields.h"

namespace
{
constexpr int LogoTextId = 4942;
constexpr int DefaultsTextId = 5144;
constexpr int SaveTextId = 4957;
constexpr int ImagesTextId = 4536;
constexpr int DamagedLogoTextId = 4885;
constexpr DWORD LogoEditFlags = CFileEditCtrl::modeFile | CFileEditCtrl::browseButton;

const ContactFields& Fields()
{
    // The template, ShowContact and ReadContact all work from this one table, so a row added here
    // is created, filled and read without further code.
    static const ContactFields fields = {{
        {554, 543, 4924, &ContactInfo::name},
        {564, 563, 287, &ContactInfo::contact},
        {555, 544, 4915, &ContactInfo::address},
        {556, 545, 4922, &ContactInfo::city},
        {557, 551, 4960, &ContactInfo::state},
        {558, 552, 4970, &ContactInfo::zip},
        {559, 546, 4926, &ContactInfo::country},
        {560, 547, 4950, &ContactInfo::phone},
        {561, 548, 4935, &ContactInfo::fax},
        {562, 549, 4934, &ContactInfo::email},
    }};
    return fields;
}

CDialogTemplate MakeTemplate()
{
    using P = CCompanyInfoPg;
    CDialogTemplate t = dlg::PropertyPage(260, 250);
    AddContactRows(t.items, Fields());
    t.items.push_back(dlg::AutoCheckBox(L"", P::UseLogo, 7, 140, 118, 10, WS_GROUP | WS_TABSTOP));
    t.items.push_back(dlg::EditText(P::LogoFile, 7, 152, 243, 14, ES_AUTOHSCROLL | WS_TABSTOP));
    t.items.push_back(dlg::LText(L"", P::Picture, 7, 170, 243, 50, SS_CENTERIMAGE));
    // The picture starts hidden; UpdateLogoPreview shows it once a file has loaded.
    t.items.back().style &= ~WS_VISIBLE;
    t.items.push_back(dlg::PushButton(L"", P::GetDefaults, 7, 229, 100, 14, WS_TABSTOP));
    t.items.push_back(dlg::AutoCheckBox(L"", P::SaveAsDefaults, 132, 231, 118, 10, WS_TABSTOP));
    return t;
}
} // namespace

CCompanyInfoPg::CCompanyInfoPg(ProposalSettings& settings)
    : CPropertyPage(MakeTemplate()), m_settings(settings), m_logoPath(settings.logoFile)
{
    m_nIDTemplate = TemplateId;
    ON_BN_CLICKED(UseLogo, [this] { OnLogoCheck(); });
    ON_BN_CLICKED(GetDefaults, [this] { OnGetDefaults(); });
}

CCompanyInfoPg::~CCompanyInfoPg() = default;

void CCompanyInfoPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // The same control is exchanged twice: first with the control object, needed for the filter,
    // enabling and clearing, then with the path string, which the preview and OnOK use.
    DDX_FileEditCtrl(pDX, LogoFile, m_logoEdit, LogoEditFlags);
    DDX_FileEditCtrl(pDX, LogoFile, m_logoPath, LogoEditFlags);
    DDV_FileEditCtrl(pDX, LogoFile);
}

BOOL CCompanyInfoPg::OnInitDialog()
{
    // The base call has to come first: its data exchange attaches m_logoEdit, which SetFilter and
    // EnableWindow need below.
    CPropertyPage::OnInitDialog();
    if (CWnd* box = GetDlgItem(UseLogo))
        SetWindowTextFromResource(*box, LogoTextId);
    if (CWnd* button = GetDlgItem(GetDefaults))
        SetWindowTextFromResource(*button, DefaultsTextId);
    if (CWnd* box = GetDlgItem(SaveAsDefaults))
        SetWindowTextFromResource(*box, SaveTextId);
    const CString patterns = L"*.bmp;*.png;*.jpg";
    // With the resource text "Images" the filter becomes "Images
    // (*.bmp;*.png;*.jpg)|*.bmp;*.png;*.jpg||": the shown name, the patterns, and the double bar
    // that ends the list.
    m_logoEdit.SetFilter(GetResourceText(ImagesTextId) + L" (" + patterns + L")|" + patterns + L"||");
    FillControls();
    return TRUE;
}

void CCompanyInfoPg::FillControls()
{
    ShowContact(*this, Fields(), m_settings.company);
    CheckDlgButton(UseLogo, m_logoPath.IsEmpty() ? BST_UNCHECKED : BST_CHECKED);
    // Checking a box from code sends no click, so the handler is called directly to set the edit's
    // state and the preview.
    OnLogoCheck();
}

void CCompanyInfoPg::OnLogoCheck()
{
    const bool used = IsDlgButtonChecked(UseLogo) == BST_CHECKED;
    m_logoEdit.EnableWindow(used ? TRUE : FALSE);
    if (!used)
    {
        m_logoEdit.SetWindowText(L"");
        // The member is emptied together with the edit, because the preview and OnOK read the
        // member. Ticking the box again therefore starts without a path.
        m_logoPath.Empty();
    }
    UpdateLogoPreview();
}

void CCompanyInfoPg::UpdateLogoPreview()
{
    auto* picture = static_cast<CStatic*>(GetDlgItem(Picture));
    if (!picture)
        return;
    if (m_logoPath.IsEmpty())
    {
        picture->ShowWindow(SW_HIDE);
        return;
    }
    // The file is loaded into a new bitmap, so a failed load leaves m_picture untouched and only
    // hides the control.
    auto loaded = std::make_unique<CBitmap>();
    if (!loaded->LoadFromFile(m_logoPath))
    {
        picture->ShowWindow(SW_HIDE);
        AfxMessageBox(GetResourceText(DamagedLogoTextId), MB_OK | MB_ICONWARNING);
        return;
    }
    // The control gets the new bitmap before the move destroys the old one, so it is not left
    // pointing at a deleted bitmap.
    picture->SetBitmap(loaded.get());
    m_picture = std::move(loaded); // the control keeps no bitmap of its own
    picture->ShowWindow(SW_SHOW);
}

bool CCompanyInfoPg::IsPictureShown() const
{
    const CWnd* picture = GetDlgItem(Picture);
    return picture && picture->IsWindowVisible();
}

BOOL CCompanyInfoPg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
    if (!notice || static_cast<int>(notice->idFrom) != LogoFile)
        return CPropertyPage::OnNotify(wParam, lParam, pResult);
    // UpdateData brings the browsed path into m_logoPath before the preview reads it; if the
    // exchange fails, the preview stays as it was.
    if (notice->code == FEC_NM_POSTBROWSING && UpdateData(TRUE))
        UpdateLogoPreview();
    if (pResult)
        *pResult = 0;
    return TRUE;
}

void CCompanyInfoPg::OnGetDefaults()
{
    // The defaults go straight into the shared settings, before any OK. OnOK later writes
    // m_logoPath over whatever logo path the settings hold by then.
    m_settings.LoadDefaults(ProposalSettings::GeneralDefaults);
    // The logo stays the page's own: its path, edit and box are not taken from the defaults.
    ShowContact(*this, Fields(), m_settings.company);
}

void CCompanyInfoPg::OnOK()
{
    m_settings.company = ReadContact(*this, Fields());
    m_settings.logoFile = m_logoPath;
    m_saveAsDefaults = IsDlgButtonChecked(SaveAsDefaults) == BST_CHECKED;
    CPropertyPage::OnOK();
}
