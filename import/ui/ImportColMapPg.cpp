/*
 * Shows the column mapping as a grid fed by m_source, with four filter boxes above it when the
 * filter is wanted. Mapping data goes into the source first and shows up once RefreshRows or
 * RedrawGrid is called. A click on a filter box goes the other way: all four boxes are read
 * together and handed to the view manager. CreatePage has to run before the controls and the grid
 * can be used.
 */
#include "import/ui/ImportColMapPg.h"

#include "foundation/ResourceText.h"
#include "import/ImportWizardViewMgr.h"
#include "platform/core/Prompt.h"
#include "platform/ui/DialogTemplate.h"

namespace
{
constexpr int NothingToImportText = 4290;
constexpr int FilterLabelText = 482;
constexpr int MilledText = 483;
constexpr int BandingText = 462;
constexpr int LaborText = 461;
constexpr int OtherItemsText = 463;
// Width shares of the four columns, in tenths of the grid.
constexpr int ColumnShares[CImpWizGDM::ColumnCount] = {3, 3, 2, 2};
constexpr int Tenths = 10;
constexpr int ScrollBarRoom = 24;

CDialogTemplate MakeTemplate()
{
    CDialogTemplate t;
    t.cx = 386;
    t.cy = 190;
    t.style = WS_CHILD;
    t.items = {
        dlg::LText(L"", ImportColMapPg::FilterLabelId, 4, 6, 62, 8),
        dlg::AutoCheckBox(L"", ImportColMapPg::MilledId, 68, 5, 90, 10, WS_TABSTOP),
        dlg::AutoCheckBox(L"", ImportColMapPg::BandingId, 162, 5, 64, 10, WS_TABSTOP),
        dlg::AutoCheckBox(L"", ImportColMapPg::LaborId, 230, 5, 64, 10, WS_TABSTOP),
        dlg::AutoCheckBox(L"", ImportColMapPg::OtherItemsId, 298, 5, 84, 10, WS_TABSTOP),
        dlg::Control(L"", ImportColMapPg::GridId, L"Static", SS_LEFT, 4, 20, 378, 166),
    };
    return t;
}
} // namespace

ImportColMapPg::ImportColMapPg(ImportWizardViewMgrBase& viewMgr, bool showFilter)
    : CDialog(MakeTemplate()), m_viewMgr(viewMgr), m_showFilter(showFilter)
{
    m_nIDTemplate = TemplateId;
    for (int id : {MilledId, BandingId, LaborId, OtherItemsId})
        MapControl(BN_CLICKED, static_cast<UINT>(id), [this] { OnFilterClicked(); });
}

BOOL ImportColMapPg::CreatePage(CWnd* parent)
{
    // Makes a modeless child window inside the parent, and OnInitDialog then builds the grid.
    return CreateIndirect(MakeTemplate(), parent);
}

BOOL ImportColMapPg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect frame;
    // The static control only marks the grid's place in the template. Its rectangle comes in
    // screen coordinates and has to be converted to the page's own before the grid is created from
    // it.
    CWnd* placeholder = GetDlgItem(GridId);
    placeholder->GetWindowRect(&frame);
    ScreenToClient(&frame);
    placeholder->ShowWindow(SW_HIDE);
    if (m_showFilter)
    {
        SetDlgItemText(FilterLabelId, GetResourceText(FilterLabelText));
        SetDlgItemText(MilledId, GetResourceText(MilledText));
        SetDlgItemText(BandingId, GetResourceText(BandingText));
        SetDlgItemText(LaborId, GetResourceText(LaborText));
        SetDlgItemText(OtherItemsId, GetResourceText(OtherItemsText));
    }
    else
    {
        // Without the filter the grid takes its room.
        CRect label;
        GetDlgItem(FilterLabelId)->GetWindowRect(&label);
        ScreenToClient(&label);
        // Only the top edge moves: in dialog units the label starts at 6 and the placeholder at
        // 20, so the grid grows upwards by 14 and keeps its bottom.
        frame.top = label.top;
        for (int id : {FilterLabelId, MilledId, BandingId, LaborId, OtherItemsId})
            GetDlgItem(id)->ShowWindow(SW_HIDE);
    }
    // The hidden placeholder keeps GridId, so the grid takes the next number, 376.
    m_grid.CreateGrid(WS_CHILD | WS_VISIBLE | WS_TABSTOP, frame, this, GridId + 1);
    m_grid.SetDefDataSource(m_grid.AddDataSource(&m_source));
    m_grid.SetNumberCols(CImpWizGDM::ColumnCount);
    // A width of zero hides the side heading.
    m_grid.SetSH_Width(0);
    FitColumns();
    m_grid.GotoCell(0, 0);
    return TRUE;
}

void ImportColMapPg::FitColumns()
{
    CRect client;
    m_grid.GetClientRect(&client);
    // Room for the scroll bar is set aside first, so that its appearance does not cover the last
    // column. A client width of 524 leaves 500, which gives columns of 150, 150, 100 and 100
    // pixels; the division rounds down, so a few pixels may stay unused.
    const int width = client.Width() - ScrollBarRoom;
    for (int col = 0; col < CImpWizGDM::ColumnCount; ++col)
        m_grid.SetColWidth(col, width * ColumnShares[col] / Tenths);
}

void ImportColMapPg::SetColumnChoices(const CString& choices, const std::vector<CString>& captions)
{
    m_source.SetColumnChoices(choices, captions);
}

void ImportColMapPg::SetExamples(const std::vector<CString>& examples)
{
    m_source.SetExamples(examples);
}

void ImportColMapPg::SetRows(const ImportFieldMap& mappings, const ImportFieldFilter& filter)
{
    // Only the data source changes here. The grid learns the new number of rows in RefreshRows,
    // which has to follow.
    m_source.SetRows(ImportColumnMapping::BuildRows(mappings, filter));
}

void ImportColMapPg::SetColumnFilter(const ImportColumnFilter& filter)
{
    // Sets the boxes without calling the view manager, unlike a click by the user.
    m_filter = filter;
    CheckDlgButton(MilledId, filter.milled ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(LaborId, filter.labor ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(BandingId, filter.banding ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(OtherItemsId, filter.otherItems ? BST_CHECKED : BST_UNCHECKED);
}

ImportColumnFilter ImportColMapPg::ReadFilter() const
{
    ImportColumnFilter filter;
    filter.milled = IsDlgButtonChecked(MilledId) == BST_CHECKED;
    filter.labor = IsDlgButtonChecked(LaborId) == BST_CHECKED;
    filter.banding = IsDlgButtonChecked(BandingId) == BST_CHECKED;
    filter.otherItems = IsDlgButtonChecked(OtherItemsId) == BST_CHECKED;
    return filter;
}

void ImportColMapPg::OnFilterClicked()
{
    m_filter = ReadFilter();
    m_viewMgr.OnColumnFilterChanged(m_filter);
}

void ImportColMapPg::RefreshRows()
{
    // Has to come before the row count changes, since a smaller count could take away the row
    // being edited.
    EndEdit();
    m_grid.SetNumberRows(m_source.GetNumRows());
    m_grid.RedrawAll();
}

void ImportColMapPg::RedrawGrid()
{
    m_grid.RedrawAll();
}

void ImportColMapPg::EndEdit()
{
    // Taking the focus back to the grid commits an open cell editor.
    if (m_grid.m_hWnd)
        m_grid.SetFocus();
}

// Judges the rows held by the data source, so text still in an open cell editor counts only after
// EndEdit has committed it.
bool ImportColMapPg::Validate()
{
    if (m_showFilter)
        m_filter = ReadFilter();
    if (ImportColumnMapping::HasSomethingToImport(m_source.GetRows()))
        return true;
    AfxMessageBox(GetResourceText(NothingToImportText), MB_OK);
    return false;
}
