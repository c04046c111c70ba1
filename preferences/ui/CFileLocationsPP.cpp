/*
 * Edits six default folders and the text format for exports. The folders are copied from the
 * settings into m_folders by the constructor, pass between there and the edit boxes in
 * DoDataExchange, and go back to the settings in OnOK. A changed raw materials folder must also
 * pass a check when the page is left; that check is one set of callbacks shared by all instances
 * and installed through SetMaterialsFolderCheck.
 */
#include "preferences/ui/CFileLocationsPP.h"

#include "foundation/ResourceText.h"
#include "platform/uikit/CFileEditCtrl.h"

#include <utility>

namespace
{
// Labels, Edits, Fields, LabelTexts and LabelNames are parallel, one entry per folder in the same
// order.
constexpr int Labels[CFileLocationsPP::FolderCount] = {474, 475, 54, 476, 477, 101};
constexpr int Edits[CFileLocationsPP::FolderCount] = {
    CFileLocationsPP::IDC_PROJECTS, CFileLocationsPP::IDC_IMPORT,     CFileLocationsPP::IDC_IMPORT_FORMATS,
    CFileLocationsPP::IDC_EXPORT,   CFileLocationsPP::IDC_COMPONENTS, CFileLocationsPP::IDC_RAW_MATERIALS};
constexpr int Fields[CFileLocationsPP::FolderCount] = {
    GeneralSettings::ProjectsFolder, GeneralSettings::ImportFolder,     GeneralSettings::ImportFormatsFolder,
    GeneralSettings::ExportFolder,   GeneralSettings::ComponentsFolder, GeneralSettings::MaterialsFolder};
constexpr int LabelTexts[CFileLocationsPP::FolderCount] = {4698, 4696, 4697, 4695, 4692, 4699};
constexpr int LocalMaterialsText = 376;
constexpr int UnicodeText = 170;
constexpr DWORD FolderFlags =
    CFileEditCtrl::modeFolder | CFileEditCtrl::trailingSeparator | CFileEditCtrl::browseButton;
constexpr const wchar_t* LabelNames[CFileLocationsPP::FolderCount] = {
    L"Project Files:", L"Import:", L"Import Filters:", L"Export:", L"Components:", L"Raw Materials:"};
// The raw materials folder has to stay last in these arrays, since both its special label and its
// check go by this index.
constexpr int RawMaterials = CFileLocationsPP::FolderCount - 1;

// A function-local static is built on first use, so the check can be installed at any time, even
// before a page exists.
CFileLocationsPP::MaterialsFolderCheck& FolderCheck()
{
    static CFileLocationsPP::MaterialsFolderCheck check;
    return check;
}

// Counts as not sharing while no callback is installed; calling an empty std::function would
// throw.
bool IsSharing()
{
    return FolderCheck().isSharing && FolderCheck().isSharing();
}
} // namespace

void CFileLocationsPP::SetMaterialsFolderCheck(MaterialsFolderCheck check)
{
    FolderCheck() = std::move(check);
}

CDialogTemplate CFileLocationsPP::MakeTemplate()
{
    CDialogTemplate t = PageTemplate(L"File Locations");
    constexpr int rowHeight = 25;
    for (int i = 0; i < FolderCount; ++i)
    {
        // Each folder takes 25 units, label above edit box: the sixth row starts at 7 + 5 * 25 =
        // 132, with its box at 142. The check box follows at 161.
        const int y = 7 + i * rowHeight;
        t.items.push_back(dlg::LText(LabelNames[i], Labels[i], 7, y, 270, 8));
        t.items.push_back(dlg::EditText(Edits[i], 7, y + 10, 276, 13, ES_AUTOHSCROLL | WS_TABSTOP));
    }
    t.items.push_back(dlg::AutoCheckBox(L"Use Unicode file format when exporting", IDC_UNICODE, 7,
                                        7 + FolderCount * rowHeight + 4, 276, 10, WS_TABSTOP));
    return t;
}

CFileLocationsPP::CFileLocationsPP(GeneralSettings& settings)
    : PrefsPage(MakeTemplate(), TemplateId, TitleTextId, settings)
{
    for (int i = 0; i < FolderCount; ++i)
        m_folders[static_cast<size_t>(i)] = settings.GetText(Fields[i]);
}

void CFileLocationsPP::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    for (int i = 0; i < FolderCount; ++i)
    {
        DDX_FileEditCtrl(pDX, Edits[i], m_folders[static_cast<size_t>(i)], FolderFlags);
        DDV_FileEditCtrl(pDX, Edits[i]);
    }
}

BOOL CFileLocationsPP::OnInitDialog()
{
    // Only the two messages about missing folders are replaced; the other texts are carried over.
    // This is done before the base class call, which runs the exchange that sets up the folder
    // controls.
    CFileEditCtrl::Texts texts = CFileEditCtrl::GetTexts();
    texts.mustExist = GetResourceText(CFileEditCtrl::IDS_MUSTEXIST);
    texts.doesNotExist = GetResourceText(CFileEditCtrl::IDS_DOESNOTEXIST);
    CFileEditCtrl::SetTexts(texts);
    CPropertyPage::OnInitDialog();
    for (int i = 0; i < FolderCount; ++i)
        SetDlgItemText(Labels[i], GetResourceText(i == RawMaterials && IsSharing() ? LocalMaterialsText
                                                                                   : LabelTexts[i]));
    SetDlgItemText(IDC_UNICODE, GetResourceText(UnicodeText));
    // The box says the opposite of the stored flag: AnsiFormat true shows it unchecked, and OnOK
    // negates it again.
    Check(IDC_UNICODE, !m_settings.GetBool(GeneralSettings::AnsiFormat));
    return TRUE;
}

BOOL CFileLocationsPP::OnKillActive()
{
    // The base class goes first because it brings the edited text into m_folders; the comparison
    // below would otherwise see the old folder. Returning FALSE keeps the user on the page.
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    const CString& folder = m_folders[RawMaterials];
    // Only a change is checked; a change of letter case counts.
    if (folder != m_settings.GetText(GeneralSettings::MaterialsFolder) && FolderCheck().mayUse &&
        !FolderCheck().mayUse(folder))
        return FALSE;
    return TRUE;
}

void CFileLocationsPP::OnOK()
{
    for (int i = 0; i < FolderCount; ++i)
        m_settings.Set(Fields[i], m_folders[static_cast<size_t>(i)]);
    m_settings.Set(GeneralSettings::AnsiFormat, !Checked(IDC_UNICODE));
}
