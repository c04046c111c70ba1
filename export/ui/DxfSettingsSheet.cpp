/*
 * Edits the DXF settings on two property pages that share one record owned by the sheet. The sheet
 * loads the record from the preferences in its constructor, each page shows its part of it when
 * initialized and writes that part back in OnOK, and DoModal saves the record once the sheet has
 * closed with IDOK. Until then changes live only in the controls and the pages' own members, so
 * Cancel leaves both record and preferences alone.
 */
#include "export/ui/DxfSettingsSheet.h"

#include "export/ui/ExportHelpButton.h"
#include "foundation/ResourceDialogHelpers.h"
#include "foundation/ResourceText.h"
#include "platform/core/DialogIds.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/uikit/CFileEditCtrl.h"

#include <utility>

namespace
{
constexpr int GeneralTitleText = 199;
constexpr int LayersTitleText = 200;
constexpr int FolderLabelText = 178;
constexpr int SeparateFoldersText = 179;
constexpr int PartsText = 201;
constexpr int LabelsText = 202;
constexpr int SummaryText = 203;
constexpr int SubstrateText = 204;
constexpr int LayersIntroText = 205;
constexpr int RestoreDefaultsText = 184;
constexpr const wchar_t* ImportIfAvailableText = L"Import available DXF data when using CAD Integration.";
constexpr const wchar_t* UseImportedText = L"Use imported DXF for Parts, if available.";
constexpr const wchar_t* PreserveHeaderText = L"Preserve imported DXF Header, if available.";
constexpr const wchar_t* LayerHeadText = L"Layer name";
constexpr const wchar_t* ColorHeadText = L"Color index";
constexpr DWORD FolderEditFlags =
    CFileEditCtrl::modeFolder | CFileEditCtrl::trailingSeparator | CFileEditCtrl::browseButton;
// Shared by the two column heads, whose texts are fixed in the template. A label whose text is set
// later needs an id of its own.
constexpr int StaticId = -1;
constexpr int PageWidth = 264;
constexpr int PageHeight = 164;
constexpr int BoxHeight = 10;
constexpr int EditHeight = 14;
constexpr int LabelHeight = 8;

// The common base of both pages, so that they have the same size and font; the callers add only
// their controls.
CDialogTemplate PageTemplate()
{
    CDialogTemplate t = dlg::PropertyPage(PageWidth, PageHeight);
    t.fontName = L"MS Sans Serif";
    return t;
}

CDialogTemplate GeneralTemplate()
{
    using P = DxfGeneralPg;
    CDialogTemplate t = PageTemplate();
    // Controls start at 7 and are 250 wide, which leaves the same margin of 7 on the right of the
    // 264 wide page.
    t.items = {
        dlg::LText(L"", P::FolderLabelId, 7, 9, 250, LabelHeight),
        dlg::EditText(P::FolderId, 7, 20, 250, EditHeight, ES_AUTOHSCROLL | WS_TABSTOP),
        dlg::AutoCheckBox(L"", P::SeparateFoldersId, 7, 44, 250, BoxHeight, WS_TABSTOP),
        dlg::AutoCheckBox(L"", P::ImportIfAvailableId, 7, 60, 250, BoxHeight, WS_TABSTOP),
    };
    return t;
}

CDialogTemplate LayersTemplate()
{
    using P = DxfLayersPg;
    constexpr int NameX = 90;
    constexpr int NameWidth = 100;
    constexpr int ColorX = 198;
    constexpr int ColorWidth = 50;
    constexpr int RowLabelX = 7;
    constexpr int RowLabelWidth = 78;
    CDialogTemplate t = PageTemplate();
    // Labels, check boxes and edits in a row share a centre line: the parts edit at 32 with height
    // 14 and its label at 35 with height 8 both centre on 39, and the labels edit at 80 and its
    // check box at 82 both on 87. Move the items of a row together. The parts label is indented by
    // 12 to 19, in line with the two check boxes below it. Only parts and substrate have a colour
    // edit.
    t.items = {
        dlg::LText(L"", P::IntroId, 7, 7, 250, LabelHeight),
        dlg::LText(LayerHeadText, StaticId, NameX, 21, NameWidth, LabelHeight),
        dlg::LText(ColorHeadText, StaticId, ColorX, 21, ColorWidth, LabelHeight),
        dlg::LText(L"", P::PartsLabelId, RowLabelX + 12, 35, RowLabelWidth - 12, LabelHeight),
        dlg::EditText(P::PartsLayerId, NameX, 32, NameWidth, EditHeight, ES_AUTOHSCROLL | WS_TABSTOP),
        dlg::EditText(P::PartsColorId, ColorX, 32, ColorWidth, EditHeight, ES_AUTOHSCROLL | WS_TABSTOP),
        dlg::AutoCheckBox(UseImportedText, P::UseImportedId, 19, 50, 238, BoxHeight, WS_TABSTOP),
        dlg::AutoCheckBox(PreserveHeaderText, P::PreserveHeaderId, 19, 63, 238, BoxHeight, WS_TABSTOP),
        dlg::AutoCheckBox(L"", P::IncludeLabelsId, RowLabelX, 82, RowLabelWidth, BoxHeight, WS_TABSTOP),
        dlg::EditText(P::LabelsLayerId, NameX, 80, NameWidth, EditHeight, ES_AUTOHSCROLL | WS_TABSTOP),
        dlg::AutoCheckBox(L"", P::IncludeSummaryId, RowLabelX, 100, RowLabelWidth, BoxHeight, WS_TABSTOP),
        dlg::EditText(P::SummaryLayerId, NameX, 98, NameWidth, EditHeight, ES_AUTOHSCROLL | WS_TABSTOP),
        dlg::AutoCheckBox(L"", P::IncludeSubstrateId, RowLabelX, 118, RowLabelWidth, BoxHeight, WS_TABSTOP),
        dlg::EditText(P::SubstrateLayerId, NameX, 116, NameWidth, EditHeight, ES_AUTOHSCROLL | WS_TABSTOP),
        dlg::EditText(P::SubstrateColorId, ColorX, 116, ColorWidth, EditHeight, ES_AUTOHSCROLL | WS_TABSTOP),
        dlg::PushButton(L"", P::RestoreDefaultsId, 7, 142, 80, EditHeight, WS_TABSTOP),
    };
    return t;
}

CString TextOf(CWnd& window, int id)
{
    CString text;
    window.GetDlgItemText(id, text);
    return text;
}
} // namespace

// The page keeps a reference to the record, so the record must outlive the page. Nothing is read
// from it here, which lets the sheet load it after the pages are constructed.
DxfGeneralPg::DxfGeneralPg(DxfSettings& settings) : CPropertyPage(GeneralTemplate()), m_settings(settings)
{
    m_nIDTemplate = TemplateId;
    m_strCaption = GetResourceText(GeneralTitleText);
}

void DxfGeneralPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // Moves the folder between m_folder and the edit in both directions. The check boxes are not
    // part of the exchange; OnInitDialog and OnOK handle them directly.
    DDX_FileEditCtrl(pDX, FolderId, m_folder, FolderEditFlags);
}

BOOL DxfGeneralPg::OnInitDialog()
{
    // This has to come before the base call, which runs the data exchange that puts m_folder into
    // the edit; set afterwards, the folder would not be shown.
    m_folder = m_settings.ExportFolder;
    CPropertyPage::OnInitDialog();
    SetDlgItemText(FolderLabelId, GetResourceText(FolderLabelText));
    SetDlgItemText(SeparateFoldersId, GetResourceText(SeparateFoldersText));
    SetDlgItemText(ImportIfAvailableId, ImportIfAvailableText);
    CheckDlgButton(SeparateFoldersId, m_settings.SeparateMaterialFolders ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(ImportIfAvailableId, m_settings.ImportIfAvailable ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void DxfGeneralPg::OnOK()
{
    // Takes the folder from the member, not from the edit, and so relies on the data exchange
    // having stored the edit's text before OnOK runs.
    m_settings.ExportFolder = m_folder;
    m_settings.SeparateMaterialFolders = IsDlgButtonChecked(SeparateFoldersId) == BST_CHECKED;
    m_settings.ImportIfAvailable = IsDlgButtonChecked(ImportIfAvailableId) == BST_CHECKED;
}

DxfLayersPg::DxfLayersPg(DxfSettings& settings) : CPropertyPage(LayersTemplate()), m_settings(settings)
{
    m_nIDTemplate = TemplateId;
    m_strCaption = GetResourceText(LayersTitleText);
    // The button acts within the page and does not close the sheet.
    MapCommand(RestoreDefaultsId, [this] { OnRestoreDefaults(); });
}

BOOL DxfLayersPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    SetDlgItemText(IntroId, GetResourceText(LayersIntroText));
    SetDlgItemText(PartsLabelId, GetResourceText(PartsText));
    SetDlgItemText(IncludeLabelsId, GetResourceText(LabelsText));
    SetDlgItemText(IncludeSummaryId, GetResourceText(SummaryText));
    SetDlgItemText(IncludeSubstrateId, GetResourceText(SubstrateText));
    SetDlgItemText(RestoreDefaultsId, GetResourceText(RestoreDefaultsText));
    // The same routine fills the page at the start and after a restore, so a new setting on this
    // page belongs in ShowSettings and in OnOK.
    ShowSettings(m_settings);
    return TRUE;
}

// Writes every edit and check box of the page from the given record, which need not be the shared
// one, and replaces whatever the user has typed there.
void DxfLayersPg::ShowSettings(const DxfSettings& s)
{
    SetDlgItemText(PartsLayerId, s.PartsLayer);
    SetDlgItemText(PartsColorId, s.PartsColor);
    SetDlgItemText(LabelsLayerId, s.LabelsLayer);
    SetDlgItemText(SummaryLayerId, s.SummaryLayer);
    SetDlgItemText(SubstrateLayerId, s.SubstrateLayer);
    SetDlgItemText(SubstrateColorId, s.SubstrateColor);
    const std::pair<int, bool> switches[] = {
        {UseImportedId, s.UseImportedPartsDxf},   {PreserveHeaderId, s.PreserveImportedHeader},
        {IncludeLabelsId, s.IncludeLabels},       {IncludeSummaryId, s.IncludeSummary},
        {IncludeSubstrateId, s.IncludeSubstrate},
    };
    for (const auto& [id, on] : switches)
        CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED);
}

void DxfLayersPg::OnRestoreDefaults()
{
    // The reset is made on a copy, so the shared record changes only if the user then presses OK.
    // Starting from the current record keeps the values that ResetLayers does not touch.
    DxfSettings defaults = m_settings;
    defaults.ResetLayers();
    ShowSettings(defaults);
}

void DxfLayersPg::OnOK()
{
    // Texts go into the record as typed. For parts, AppendRectanglePolyline later replaces an
    // unusable layer name with the standard one and leaves out an invalid colour.
    m_settings.PartsLayer = TextOf(*this, PartsLayerId);
    m_settings.PartsColor = TextOf(*this, PartsColorId);
    m_settings.LabelsLayer = TextOf(*this, LabelsLayerId);
    m_settings.SummaryLayer = TextOf(*this, SummaryLayerId);
    m_settings.SubstrateLayer = TextOf(*this, SubstrateLayerId);
    m_settings.SubstrateColor = TextOf(*this, SubstrateColorId);
    m_settings.UseImportedPartsDxf = IsDlgButtonChecked(UseImportedId) == BST_CHECKED;
    m_settings.PreserveImportedHeader = IsDlgButtonChecked(PreserveHeaderId) == BST_CHECKED;
    m_settings.IncludeLabels = IsDlgButtonChecked(IncludeLabelsId) == BST_CHECKED;
    m_settings.IncludeSummary = IsDlgButtonChecked(IncludeSummaryId) == BST_CHECKED;
    m_settings.IncludeSubstrate = IsDlgButtonChecked(IncludeSubstrateId) == BST_CHECKED;
}

// Both pages are bound to m_settings, which is declared before them and is therefore constructed
// earlier and destroyed later. Keep that order in the class.
DxfSettingsSheet::DxfSettingsSheet(UserPrefsBase& prefs, CWnd* parent)
    : CPropertySheet(static_cast<LPCTSTR>(nullptr), parent), m_prefs(prefs), m_general(m_settings),
      m_layers(m_settings)
{
    // The record is filled before the sheet can be shown, since the pages copy it into their
    // controls as they initialize.
    m_settings.Load(m_prefs);
    m_strCaption = GetResourceText(CaptionText);
    // Asks Windows for a Help button on the sheet; the flag takes effect only if set before the
    // sheet window is created.
    m_psh.dwFlags |= PSH_HASHELP;
    AddPage(&m_general);
    AddPage(&m_layers);
}

INT_PTR DxfSettingsSheet::DoModal()
{
    const INT_PTR result = CPropertySheet::DoModal();
    // By this point the pages' OnOK have updated the record. Any other result skips the save, and
    // GetSettings still returns the record for the caller to read.
    if (result == IDOK)
        m_settings.Save(m_prefs);
    return result;
}

BOOL DxfSettingsSheet::OnInitDialog()
{
    CPropertySheet::OnInitDialog();
    SetWindowText(GetResourceText(CaptionText));
    // Saving hangs on the sheet closing with IDOK, so OK is the one button offered for accepting
    // changes.
    HideApplyButton();
    SetExportDialogButtons(*this);
    return TRUE;
}
