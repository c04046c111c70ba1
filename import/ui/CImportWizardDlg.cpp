/*
 * Shows the import wizard and passes control between its widgets and the view manager. A user's
 * action goes to a handler, which hands the new state to the view manager; the setters carry state
 * the other way, into the controls and the pages. ShowModal keeps the layout, and OnInitDialog
 * builds the pages from it before it starts the view manager, because the setters use those pages.
 * The method page exists only if the layout asks for it, so code that uses it tests m_method
 * first. m_viewMgr must be set before the dialog opens.
 */
#include "import/ui/CImportWizardDlg.h"

#include "foundation/ResourceText.h"
#include "import/ImportWizardViewMgr.h"
#include "import/ui/AdvancedImportSettingsDlg.h"
#include "import/ui/CNewFormatNameDlg.h"
#include "import/ui/ImportColMapPg.h"
#include "import/ui/ImportTypePg.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DialogTemplate.h"

namespace
{
namespace Text
{
constexpr int SavedFormats = 4352;
constexpr int SaveChanges = 4351;
constexpr int SaveAs = 4350;
constexpr int HeaderRow = 4320;
constexpr int Delimiter = 4307;
constexpr int AutoMap = 500;
constexpr int Help = 4543;
constexpr int Advanced = 155;
constexpr int Cancel = 4539;
constexpr int Finish = 4317;
constexpr int MaterialsCaption = 491;
constexpr int PartsCaption = 4313;
constexpr int MappingTab = 445;
constexpr int MethodTab = 481;
} // namespace Text

// The delimiter list, in its order.
const wchar_t* const Delimiters[] = {L",", L"\t", L";", L"|"};
// Runs parallel to Delimiters: entry i names Delimiters[i], and the position in the list stands
// for both.
constexpr int DelimiterTexts[] = {4302, 4363, 4354, 509};

// Where the tabs and the pages lie, in dialog units.
constexpr int PageLeft = 7;
// The tabs end at 62 + 14 = 76, two units above the pages, and the pages end at 78 + 190 = 268,
// above the bottom buttons at 276. Moving one means checking the others.
constexpr int TabsTop = 62;
constexpr int TabsHeight = 14;
constexpr int PageTop = 78;
constexpr int PageWidth = 386;
constexpr int PageHeight = 190;

CDialogTemplate MakeTemplate()
{
    CDialogTemplate t;
    t.caption = L"Import Wizard";
    t.cx = 400;
    t.cy = 297;
    // The format list adds CBS_SORT, so its positions do not follow the order of insertion and
    // names must be looked up by text. The delimiter list must stay unsorted, as its index picks
    // from Delimiters.
    const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    t.items = {
        dlg::GroupBox(L"", CImportWizardDlg::FormatsGroupId, 7, 4, 386, 32),
        dlg::ComboBox(CImportWizardDlg::FormatListId, 14, 16, 190, 100, list | CBS_SORT),
        dlg::PushButton(L"", CImportWizardDlg::SaveChangesId, 210, 15, 84, 14, WS_TABSTOP),
        dlg::PushButton(L"", CImportWizardDlg::SaveAsId, 300, 15, 86, 14, WS_TABSTOP),
        dlg::AutoCheckBox(L"", CImportWizardDlg::HeaderRowId, 7, 44, 110, 10, WS_TABSTOP),
        dlg::LText(L"", CImportWizardDlg::DelimiterLabelId, 124, 45, 40, 8),
        dlg::ComboBox(CImportWizardDlg::DelimiterListId, 166, 43, 80, 80, list),
        dlg::PushButton(L"", CImportWizardDlg::AutoMapId, 300, 42, 93, 14, WS_TABSTOP),
        dlg::PushButton(L"", CImportWizardDlg::HelpId, 7, 276, 50, 14),
        dlg::PushButton(L"", CImportWizardDlg::AdvancedId, 63, 276, 60, 14),
        dlg::PushButton(L"", IDCANCEL, 287, 276, 50, 14),
        dlg::DefPushButton(L"", IDOK, 343, 276, 50, 14),
    };
    return t;
}

// The cast is unchecked, so id must name a combo box of this dialog.
CComboBox* ListOf(const CWnd& dialog, int id)
{
    return static_cast<CComboBox*>(dialog.GetDlgItem(id));
}

// The name is written only after OK, so a cancelled question leaves it as it was.
bool AskNameWithDialog(CWnd* parent, CString& name)
{
    CNewFormatNameDlg dialog(parent);
    if (dialog.DoModal() != IDOK)
        return false;
    name = dialog.GetName();
    return true;
}

// Both values are replaced together or, without OK, not at all.
bool AskAdvancedWithDialog(CWnd* parent, PartsImportAdvancedOptions& advanced, bool& stripAfterAt)
{
    AdvancedImportSettingsDlg dialog(advanced, stripAfterAt, parent);
    if (dialog.DoModal() != IDOK)
        return false;
    advanced = dialog.GetAdvancedOptions();
    stripAfterAt = dialog.GetStripAfterAt();
    return true;
}
} // namespace

CImportWizardDlg::CImportWizardDlg(CWnd* parent) : CDialog(MakeTemplate(), parent)
{
    m_nIDTemplate = TemplateId;
    m_nIDHelp = TemplateId;
    // The questions go through function members, so OnSaveAs and ShowAdvancedSettings do not
    // depend on the dialogs that answer them.
    m_askName = [this](CString& name) { return AskNameWithDialog(this, name); };
    m_askAdvanced = [this](PartsImportAdvancedOptions& advanced, bool& strip) {
        return AskAdvancedWithDialog(this, advanced, strip);
    };
    MapControl(CBN_SELCHANGE, FormatListId, [this] { OnFormatChosen(); });
    MapControl(CBN_SELCHANGE, DelimiterListId, [this] { OnDelimiterChosen(); });
    MapControl(BN_CLICKED, HeaderRowId, [this] { OnHeaderRowClicked(); });
    MapControl(BN_CLICKED, AutoMapId, [this] { m_viewMgr->OnAutoMap(); });
    MapControl(BN_CLICKED, SaveChangesId, [this] { OnSaveChanges(); });
    MapControl(BN_CLICKED, SaveAsId, [this] { OnSaveAs(); });
    MapControl(BN_CLICKED, AdvancedId, [this] { OnAdvanced(); });
    MapMessage(WM_NOTIFY, [this](WPARAM, LPARAM l) {
        const auto* notice = reinterpret_cast<const NMHDR*>(l);
        // Notices from other controls can arrive here too, so sender and code are tested before
        // the tab is read.
        if (notice && notice->idFrom == static_cast<UINT_PTR>(TabsId) && notice->code == TCN_SELCHANGE)
            ShowTab(m_tabs.GetCurSel());
        return LRESULT(0);
    });
}

CImportWizardDlg::~CImportWizardDlg() = default;

bool CImportWizardDlg::ShowModal(const ImportWizardLayout& layout)
{
    // Stored before DoModal, because OnInitDialog reads it while the dialog opens.
    m_layout = layout;
    return DoModal() == IDOK;
}

BOOL CImportWizardDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_mapping = std::make_unique<ImportColMapPg>(*m_viewMgr, m_layout.columnFilter);
    // A layout with a method page is a materials import, where the Advanced button is hidden;
    // otherwise m_method stays null.
    if (m_layout.methodPage)
    {
        m_method = std::make_unique<ImportTypePg>(*m_viewMgr);
        GetDlgItem(AdvancedId)->ShowWindow(SW_HIDE);
        SetWindowText(GetResourceText(Text::MaterialsCaption));
    }
    else
        SetWindowText(GetResourceText(Text::PartsCaption));
    const std::pair<int, int> texts[] = {{FormatsGroupId, Text::SavedFormats},
                                         {SaveChangesId, Text::SaveChanges},
                                         {SaveAsId, Text::SaveAs},
                                         {HeaderRowId, Text::HeaderRow},
                                         {DelimiterLabelId, Text::Delimiter},
                                         {AutoMapId, Text::AutoMap},
                                         {HelpId, Text::Help},
                                         {AdvancedId, Text::Advanced},
                                         {IDCANCEL, Text::Cancel},
                                         {IDOK, Text::Finish}};
    for (const auto& [id, text] : texts)
        SetDlgItemText(id, GetResourceText(text));
    // Filled in table order so that list index and delimiter agree; the comma is selected until
    // SetDelimiter says otherwise.
    for (int text : DelimiterTexts)
        ListOf(*this, DelimiterListId)->AddString(GetResourceText(text));
    ListOf(*this, DelimiterListId)->SetCurSel(0);

    // The tab strip and the pages are not in the template, so their dialog units have to be turned
    // into pixels here.
    CRect tabs(PageLeft, TabsTop, PageLeft + PageWidth, TabsTop + TabsHeight);
    MapDialogRect(&tabs);
    m_tabs.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_TABSTOP, tabs, this, TabsId);
    CRect page(PageLeft, PageTop, PageLeft + PageWidth, PageTop + PageHeight);
    MapDialogRect(&page);
    m_mapping->CreatePage(this);
    m_mapping->MoveWindow(&page);
    // The tabs go in at the same constants that ShowTab compares with.
    m_tabs.InsertItem(MappingTab, GetResourceText(Text::MappingTab));
    if (m_method)
    {
        m_method->CreatePage(this);
        m_method->MoveWindow(&page);
        m_tabs.InsertItem(MethodTab, GetResourceText(Text::MethodTab));
    }
    ShowTab(MappingTab);
    // This comes last, since the setters need the controls, the pages and the tabs to exist.
    m_viewMgr->Initialize();
    return TRUE;
}

void CImportWizardDlg::ShowTab(int tab)
{
    // The tab is set here as well, so code such as OnOK can switch pages and keep strip and page
    // in step.
    m_tabs.SetCurSel(tab);
    m_mapping->ShowWindow(tab == MappingTab ? SW_SHOW : SW_HIDE);
    if (m_method)
        m_method->ShowWindow(tab == MethodTab ? SW_SHOW : SW_HIDE);
}

CString CImportWizardDlg::GetDelimiter() const
{
    // No selection (-1) and the first entry both give a comma; 1 gives a tab, 2 a semicolon and 3
    // a bar. The upper bound keeps the index inside the table.
    const int selected = ListOf(*this, DelimiterListId)->GetCurSel();
    return selected > 0 && selected < static_cast<int>(std::size(Delimiters)) ? CString(Delimiters[selected])
                                                                              : CString(L",");
}

void CImportWizardDlg::SetFormatNames(const std::vector<CString>& names, const CString& current)
{
    CComboBox* list = ListOf(*this, FormatListId);
    list->ResetContent();
    for (const CString& name : names)
        list->AddString(name);
    // An empty name means no saved format is current: nothing is selected, and saving changes is
    // disabled.
    if (current.IsEmpty())
        list->SetCurSel(-1);
    else
        list->SelectString(-1, current);
    EnableSaveChanges(!current.IsEmpty());
}

void CImportWizardDlg::SetColumnChoices(const CString& choices, const std::vector<CString>& captions)
{
    m_mapping->SetColumnChoices(choices, captions);
}

void CImportWizardDlg::SetExamples(const std::vector<CString>& examples)
{
    m_mapping->SetExamples(examples);
}

void CImportWizardDlg::RedrawGrid()
{
    m_mapping->RedrawGrid();
}

void CImportWizardDlg::AddFormatName(const CString& name)
{
    // The list sorts itself, so the new name's position has to be searched for before it can be
    // selected.
    CComboBox* list = ListOf(*this, FormatListId);
    list->AddString(name);
    list->SetCurSel(list->FindStringExact(-1, name));
}

void CImportWizardDlg::SetRows(const ImportFieldMap& mappings, const ImportFieldFilter& filter)
{
    m_mapping->SetRows(mappings, filter);
}

void CImportWizardDlg::SetHeaderRow(bool on)
{
    // Auto-mapping is offered only while the box is on. The view manager is not called here,
    // unlike in OnHeaderRowClicked, where the change comes from the user.
    CheckDlgButton(HeaderRowId, on ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(AutoMapId)->EnableWindow(on ? TRUE : FALSE);
}

void CImportWizardDlg::SetDelimiter(const CString& delimiter)
{
    // A delimiter that is not in the table keeps index 0: "|" selects 3, while ":" selects the
    // comma.
    int index = 0;
    for (int i = 1; i < static_cast<int>(std::size(Delimiters)); ++i)
        if (delimiter == Delimiters[i])
            index = i;
    ListOf(*this, DelimiterListId)->SetCurSel(index);
    // Windows sends no CBN_SELCHANGE for a selection made in code, so the view manager is told
    // here. It gets the delimiter in effect, which is a comma for an unknown one.
    m_viewMgr->OnDelimiterChanged(GetDelimiter());
}

void CImportWizardDlg::RefreshRows()
{
    m_mapping->RefreshRows();
}

void CImportWizardDlg::EndEdit()
{
    m_mapping->EndEdit();
}

void CImportWizardDlg::EnableSaveChanges(bool on)
{
    GetDlgItem(SaveChangesId)->EnableWindow(on ? TRUE : FALSE);
}

void CImportWizardDlg::ShowAdvancedSettings(const PartsImportAdvancedOptions& advanced, bool stripAfterAt)
{
    // The question works on copies, so a cancelled one changes nothing and the view manager is not
    // called.
    PartsImportAdvancedOptions edited = advanced;
    bool strip = stripAfterAt;
    if (m_askAdvanced(edited, strip))
        m_viewMgr->OnAdvancedChanged(edited, strip);
}

void CImportWizardDlg::SetColumnFilter(const ImportColumnFilter& filter)
{
    m_mapping->SetColumnFilter(filter);
}

void CImportWizardDlg::SetMethodOptions(const MaterialsImportOptions& options)
{
    // Without a method page the options have nowhere to go and are ignored.
    if (m_method)
        m_method->SetMethodOptions(options);
}

void CImportWizardDlg::SetVendors(const std::vector<CString>& names)
{
    if (m_method)
        m_method->SetVendors(names);
}

void CImportWizardDlg::OnFormatChosen()
{
    CComboBox* list = ListOf(*this, FormatListId);
    CString name;
    // With no selection the name is passed on empty.
    if (const int selected = list->GetCurSel(); selected >= 0)
        list->GetLBText(selected, name);
    m_viewMgr->OnFormatChosen(name);
}

void CImportWizardDlg::OnDelimiterChosen()
{
    m_viewMgr->OnDelimiterChanged(GetDelimiter());
}

void CImportWizardDlg::OnHeaderRowClicked()
{
    const bool on = IsDlgButtonChecked(HeaderRowId) == BST_CHECKED;
    GetDlgItem(AutoMapId)->EnableWindow(on ? TRUE : FALSE);
    m_viewMgr->OnHeaderRowChanged(on);
}

// Has to run before the view manager saves or the dialog closes, so that entries on the method
// page are taken along.
void CImportWizardDlg::CollectMethodPage()
{
    if (m_method)
        m_method->Collect();
}

void CImportWizardDlg::OnSaveChanges()
{
    CollectMethodPage();
    m_viewMgr->OnSaveChanges();
}

void CImportWizardDlg::OnSaveAs()
{
    // Collected before the name is asked for, so this happens even if that question is then
    // cancelled.
    CollectMethodPage();
    CString name;
    if (m_askName(name))
        m_viewMgr->OnSaveAs(name);
}

void CImportWizardDlg::OnAdvanced()
{
    // An open cell edit is ended before another modal dialog comes up over the grid.
    EndEdit();
    ShowAdvancedSettings(m_viewMgr->GetAdvancedOptions(), m_viewMgr->GetOptions().stripAfterAt);
}

void CImportWizardDlg::OnOK()
{
    // The open cell edit is ended first, so that Validate judges the finished mappings. A failed
    // check brings the mapping tab forward and keeps the dialog open. Only a passed one collects
    // the method page and lets the base class close with IDOK, which ShowModal reports as true.
    EndEdit();
    if (!m_mapping->Validate())
    {
        ShowTab(MappingTab);
        return;
    }
    CollectMethodPage();
    CDialog::OnOK();
}
