/*
 * Turns the parts of the current diagram, or of its whole target, into the rows of the take-off
 * grid and into lines of text. The mode kept in m_gdm decides which parts get a row; BuildRows
 * makes the items, owned by m_rows and listed in m_rowList, and then has m_gdm refresh. A row
 * picked by the user goes to the controller as the selected part, while m_busy holds back
 * selections made by the code itself. Clipboard and export text is read from the same rows, so
 * both switch to the Selected Diagram mode for a while and then restore the mode, rows and current
 * row.
 */
#include "layouts/LayoutsTakeOffListMgr.h"

#include "diagrams/DisplayDiagram.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "diagrams/MilledPartFacts.h"
#include "diagrams/StockCaptions.h"
#include "diagrams/StockSpec.h"
#include "document/CPKRDoc.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "grids/ui/CUGRowMode.h"
#include "layouts/LayoutPrefs.h"
#include "layouts/LayoutsViewMgr.h"
#include "layouts/TakeOffMode.h"
#include "materials/CSawSetupEx.h"
#include "optimize_bom/BOMOptMgr.h"
#include "optimize_bom/BOMOptMgrBlock.h"
#include "optimize_manager/OptimizationResults.h"
#include "optimize_manager/OptimizationTarget.h"
#include "platform/core/CArchive.h"
#include "platform/ui/CClipboard.h"
#include "platform/ui/CGdiObject.h"
#include "platform/uikit/CTabCtrl.h"
#include "project/CMilledPart.h"
#include "shell/IViewMgr.h"
#include "ui_resources/UIResources.h"

#include <algorithm>

namespace
{
// Resource ids of the labels in the caption of a take-off block.
constexpr int TextLayoutQty = 4751;
constexpr int TextKerf = 4744;
constexpr int TextPartPadding = 4788;
} // namespace

LayoutsTakeOffListMgr::LayoutsTakeOffListMgr(LayoutsViewMgr* controller)
    : m_controller(controller), m_gdm(m_rowList)
{
    CTakeOffGDM::Listener listener;
    // A row knows its part and turn but no place on the diagram, hence the empty rectangle. While
    // m_busy is set, the selection comes from the controller's own refresh or selection, and
    // reporting it would send it round again.
    listener.rowSelected = [this](CMilledPart* part, bool rotated) {
        if (!m_busy)
            m_controller->SelectPart(DrawnPart(part, CRect(), rotated), LayoutsSource::TakeOffRow);
    };
    listener.keyDown = [this](long key) { m_controller->OnKeyDown(static_cast<unsigned>(key)); };
    listener.keyUp = [this](long key) { m_controller->OnKeyUp(static_cast<unsigned>(key)); };
    listener.rowDragStart = [this] {
        if (m_controller->CanStartManualEdit())
            m_controller->BeginUnplacedPartDrag();
    };
    m_gdm.SetListener(std::move(listener));
    m_gdm.SetMode(LayoutPrefs::GetInt(PrefId::LayoutsTakeOffMode, 0));
}

LayoutsTakeOffListMgr::~LayoutsTakeOffListMgr() = default;

LayoutsTakeOffListMgr::State LayoutsTakeOffListMgr::GetState() const
{
    State state;
    state.roughDims = IsRoughDims();
    state.finalDims = IsFinalDims();
    state.infoColumn = IsInfoColumn();
    state.mode = m_gdm.GetMode();
    // Without a grid there is no current row, which is written as -1.
    state.currentRow = m_grid ? m_grid->CurrentRow() : -1;
    state.sortColumn = m_gdm.GetSortColumn();
    // Direction 1 is ascending; RestoreState turns the flag back into 1 or 2.
    state.sortAscending = m_gdm.GetSortDirection() == 1;
    return state;
}

// The order matters: the mode and the diagram come first, then the sort, and the row last, because
// the saved row is a position in the sorted list. A sort column of -1 means that no column was
// sorted, and the order is then left alone.
void LayoutsTakeOffListMgr::RestoreState(const State& state)
{
    GridRedrawScope lock(m_grid.get());
    m_gdm.ShowRoughColumns(state.roughDims);
    m_gdm.ShowFinalCutColumns(state.finalDims);
    m_gdm.ShowInfoColumn(state.infoColumn);
    // The tab follows without writing the preference.
    m_gdm.SetMode(state.mode);
    if (m_tabs && m_tabs->GetCurSel() != m_gdm.GetMode())
        m_tabs->SetCurSel(m_gdm.GetMode());
    m_gdm.SetDisplayedDiagram(m_controller->GetCurrentDiagram());
    if (state.sortColumn >= 0)
        m_gdm.SortByColumn(state.sortColumn, state.sortAscending ? 1 : 2);
    MakeCurrent(state.currentRow);
}

void LayoutsTakeOffListMgr::Attach(const std::shared_ptr<CUGRowMode>& grid,
                                   const std::shared_ptr<CTabCtrl>& tabs)
{
    m_grid = grid;
    m_tabs = tabs;
    // The data source and fonts need a grid whose window exists; the mode below is set even
    // without one.
    if (m_grid && m_grid->GetSafeHwnd())
    {
        m_grid->AttachDataSource(m_grid->AddDataSource(&m_gdm));
        // The lengths of the Selected Diagram tab stand out in the bold grid font.
        m_gdm.SetBoldFont(m_grid->AddFontLike(UIResources::Instance()->GetGridBoldFont()));
        m_grid->SetFocusRepaint(true);
        ApplyFitMode();
        ApplyGridlines();
        m_gdm.RefreshRowCount();
        m_grid->RedrawAll();
    }
    // This also tells the controller the mode. The list then stays empty until the next Refresh.
    SetMode(LayoutPrefs::GetInt(PrefId::LayoutsTakeOffMode, 0));
    Clear();
}

void LayoutsTakeOffListMgr::Detach()
{
    // The grid works with m_gdm as its data source, so the link is cut before the grid is let go.
    // Afterwards the grid calls of this class find no grid and do nothing.
    if (m_grid && m_grid->GetSafeHwnd())
        m_grid->DetachDataSource();
    m_grid.reset();
    m_tabs.reset();
}

void LayoutsTakeOffListMgr::SerializeColumnState(CArchive& ar)
{
    m_gdm.SerializeColumnState(ar);
    // Setting the mode it already has is not idle: it puts the columns that depend on the tab back
    // in line with the tab shown, whatever the loaded state said. Storing changes no columns and
    // needs no such step.
    if (ar.IsLoading())
        m_gdm.SetMode(m_gdm.GetMode());
}

bool LayoutsTakeOffListMgr::ApplyColumnState(const GridState::ColumnStateRecord& record)
{
    const bool applied = m_gdm.ApplyColumnState(record);
    m_gdm.SetMode(m_gdm.GetMode());
    return applied;
}

void LayoutsTakeOffListMgr::DeleteRows()
{
    // The plain pointers go before the items they point to, so the list never holds a pointer to a
    // freed item.
    m_rowList.clear();
    m_rows.clear();
}

// Adds one row for each pair of part and turn, in the order of first appearance, and counts
// repeats. A part drawn three times, once turned, gives two rows with counts 2 and 1. The counts
// are for a single copy and are not multiplied by the number of copies in the stack. Rows are
// appended, so the caller empties the list first.
void LayoutsTakeOffListMgr::BuildRowsOf(const std::shared_ptr<IdenticalDiagramStack>& stack, bool)
{
    for (const auto& drawn : stack->GetCurrentDrawnParts())
    {
        // Drawn pieces that carry no part get no row.
        if (!drawn->GetPart())
            continue;
        const auto same = std::find_if(m_rowList.begin(), m_rowList.end(), [&](const TAKEOFFITEM* row) {
            return row->Part == drawn->GetPart() && row->IsRotated == drawn->IsRotated();
        });
        if (same != m_rowList.end())
        {
            ++(*same)->Count;
            continue;
        }
        m_rows.push_back(std::make_unique<TAKEOFFITEM>(TAKEOFFITEM{drawn->GetPart(), 1, drawn->IsRotated()}));
        m_rowList.push_back(m_rows.back().get());
    }
}

// Without a current diagram the list is empty in every mode. The Selected Diagram mode counts what
// is drawn; the other modes list the target's parts, unturned, with their placed or pinned copies
// as the count. The unplaced mode only filters: a part with 5 placed and 2 unplaced copies is kept
// with a count of 5, and one with no unplaced copies is left out.
void LayoutsTakeOffListMgr::BuildRows()
{
    DeleteRows();
    const auto copy = m_controller->GetCurrentDiagram();
    if (copy)
    {
        if (m_gdm.GetMode() == TakeOffMode::SelectedDiagram)
            BuildRowsOf(copy->GetStack(), copy->IsRotated());
        else if (const auto& results = m_controller->GetResults(); results && results->GetTarget())
            for (CMilledPart* part : results->GetTarget()->GetParts())
            {
                if (m_gdm.GetMode() == TakeOffMode::UnplacedParts &&
                    MilledPartFacts::GetUnplacedCopies(part) == 0)
                    continue;
                m_rows.push_back(std::make_unique<TAKEOFFITEM>(
                    TAKEOFFITEM{part, static_cast<int>(part->GetPlacedOrPinnedCopies()), false}));
                m_rowList.push_back(m_rows.back().get());
            }
    }
    IViewMgr* view = m_controller->GetViewMgr();
    // The refresh follows the change of rows, so that the list is shown from the new items.
    // Without a view manager the component column is shown.
    m_gdm.Refresh(copy, view ? view->IsComponentColumnShown() : true);
}

// Gives -1 for an empty list and 0 when there is no part to look for, even if no fallback is asked
// for. Turns matter only in the Selected Diagram mode: there the same turn is tried first, then
// the other one. A part given as turned thus still finds its row when only the unturned one
// exists. Row 0 is the last resort, and only with fallBackToFirst.
long LayoutsTakeOffListMgr::FindRowForPart(const DrawnPart& part, bool fallBackToFirst) const
{
    if (m_rowList.empty())
        return -1;
    if (!part.GetPart())
        return 0;
    const bool matchTurn = m_gdm.GetMode() == TakeOffMode::SelectedDiagram;
    long row = m_gdm.FindRow(part.GetPart(), part.IsRotated(), matchTurn);
    if (row < 0 && matchTurn)
        row = m_gdm.FindRow(part.GetPart(), !part.IsRotated(), true);
    if (row < 0 && fallBackToFirst)
        row = 0;
    return row;
}

// Selects the row without telling the controller. The flag is false on return even if the caller
// had set it, so a caller cannot count on its own guard after this call.
void LayoutsTakeOffListMgr::MakeCurrent(long row)
{
    m_busy = true;
    m_gdm.SelectRow(row);
    m_busy = false;
}

// With partChosen the given part wins: if it has no row, no row is selected and the part comes
// back unchanged. Otherwise the list decides, falling back to its first row, and the part of the
// row that became current is returned.
DrawnPart LayoutsTakeOffListMgr::Refresh(const DrawnPart& part, bool partChosen)
{
    m_busy = true;
    BuildRows();
    const long row = FindRowForPart(part, !partChosen);
    MakeCurrent(row);
    m_busy = false;
    if (partChosen && row < 0)
        return part;
    const auto [current, rotated] = m_gdm.GetCurrentSelection();
    if (!current)
        return DrawnPart();
    // The part shown on the diagram keeps its place there.
    if (current == part.GetPart() && rotated == part.IsRotated())
        return part;
    // Another part, or the same one with another turn, comes from the list and has no place on the
    // diagram yet.
    return DrawnPart(current, CRect(), rotated);
}

// Stricter than Refresh: the rows are not rebuilt, and a part without an exact match clears the
// selection instead of moving it to another row.
void LayoutsTakeOffListMgr::SelectPart(const DrawnPart& part)
{
    const bool matchTurn = m_gdm.GetMode() == TakeOffMode::SelectedDiagram;
    MakeCurrent(part.GetPart() ? m_gdm.FindRow(part.GetPart(), part.IsRotated(), matchTurn) : -1);
    Invalidate();
}

void LayoutsTakeOffListMgr::RebuildKeepingRow(long row)
{
    BuildRows();
    MakeCurrent(row);
}

void LayoutsTakeOffListMgr::Redraw()
{
    if (m_grid && m_grid->GetSafeHwnd())
        m_grid->RedrawAll();
}

void LayoutsTakeOffListMgr::Clear()
{
    DeleteRows();
    m_gdm.Refresh(nullptr,
                  m_controller->GetViewMgr() ? m_controller->GetViewMgr()->IsComponentColumnShown() : true);
}

void LayoutsTakeOffListMgr::Invalidate()
{
    if (m_grid && m_grid->GetSafeHwnd())
        m_grid->Invalidate(TRUE);
}

void LayoutsTakeOffListMgr::Focus()
{
    if (m_grid && m_grid->GetSafeHwnd())
        m_grid->SetFocus();
}

void LayoutsTakeOffListMgr::ApplyGridlines()
{
    if (!m_grid || !m_grid->GetSafeHwnd())
        return;
    m_grid->SetGridLines(LayoutPrefs::GetBool(PrefId::GridGridlines, true) ? TRUE : FALSE);
    m_grid->Invalidate();
}

void LayoutsTakeOffListMgr::RefreshHeadings()
{
    if (!m_grid || !m_grid->GetSafeHwnd())
        return;
    // The headings are asked for as they are drawn; sizing to contents measures them anew.
    m_grid->RedrawAll();
    m_grid->ApplyColumnSizing();
}

void LayoutsTakeOffListMgr::ApplyFitMode()
{
    if (m_grid && m_grid->GetSafeHwnd())
        m_grid->SetColumnSizingMode(LayoutPrefs::GetInt(PrefId::GridFitMode, ColumnSizing::FitToWindow),
                                    true);
}

void LayoutsTakeOffListMgr::ToggleRoughDims()
{
    m_gdm.ShowRoughColumns(!m_gdm.AreRoughColumnsShown());
}

void LayoutsTakeOffListMgr::ToggleFinalDims()
{
    m_gdm.ShowFinalCutColumns(!m_gdm.AreFinalCutColumnsShown());
}

void LayoutsTakeOffListMgr::ToggleInfoColumn()
{
    m_gdm.ShowInfoColumn(!m_gdm.IsInfoColumnShown());
}

bool LayoutsTakeOffListMgr::TabsContainPoint(const POINT& screenPoint) const
{
    if (!m_tabs || !m_tabs->GetSafeHwnd())
        return false;
    // The window rectangle is in screen coordinates, so the point must be too.
    CRect rect;
    m_tabs->GetWindowRect(&rect);
    return rect.PtInRect(screenPoint) != FALSE;
}

// The mode is read back from m_gdm after setting it, so the tabs and the controller follow the
// value it holds. Code that changes the mode only for a moment calls m_gdm directly and so leaves
// both of them alone.
void LayoutsTakeOffListMgr::SetMode(int mode)
{
    m_gdm.SetMode(mode);
    if (m_tabs && m_tabs->GetSafeHwnd() && m_tabs->GetCurSel() != m_gdm.GetMode())
        m_tabs->SetCurSel(m_gdm.GetMode());
    m_controller->SetTakeOffMode(m_gdm.GetMode());
}

CMilledPart* LayoutsTakeOffListMgr::GetSelectedUnplacedPart() const
{
    if (m_gdm.GetMode() != TakeOffMode::UnplacedParts)
        return nullptr;
    return m_gdm.GetCurrentSelection().first;
}

// Reads the rows that m_gdm holds now, so the caller must first have built them for this copy. The
// separator flag also decides whether the heading line is written; the caption is left out when
// there is no copy.
void LayoutsTakeOffListMgr::TakeOffBlock(Lines& lines, const std::shared_ptr<DisplayDiagram>& copy,
                                         bool caption, bool separator)
{
    if (caption && copy)
    {
        const StockSpec& stock = copy->GetStockSpec();
        const DiagramStockCaption copyCaption(copy);
        CString count;
        count.Format(L"%d", copy->GetStack()->GetCount());
        lines.push_back({stock.GetSizeDescription(), stock.GetMaterialName()});
        lines.push_back({GetResourceText(TextLayoutQty), count});
        lines.push_back({copyCaption.FormatGrain(true)});
        lines.push_back({StockCaptions::FormatStockTrim(stock)});
        lines.push_back({GetResourceText(TextKerf), stock.GetSawSetup().GetKerf().Format()});
        lines.push_back({GetResourceText(TextPartPadding), stock.GetSawSetup().GetPadding().Format()});
        lines.push_back({StockCaptions::FormatVendor(stock, true)});
        lines.push_back({StockCaptions::FormatBin(stock)});
    }
    if (separator)
        lines.push_back({CString(std::wstring(SeparatorLength, L'-').c_str())});
    AppendRowsAsText(lines, true, separator);
}

void LayoutsTakeOffListMgr::AppendRowsAsText(Lines& lines, bool allRows, bool withHeading) const
{
    if (withHeading)
        lines.push_back(m_gdm.GetHeadingTexts());
    const IGridControl* grid = m_gdm.GetGridControl();
    // Selected rows can be told only while the grid shows this list as its current source. Without
    // that, asking for selected rows adds none.
    for (long row = 0; row < m_gdm.GetRowCount(); ++row)
        if (allRows || (grid && grid->IsCurrentSource(&m_gdm) && grid->IsRowSelected(row)))
            lines.push_back(m_gdm.GetRowTexts(row));
}

// Gives an empty string when there is no current diagram. In the other two modes the rows are
// swapped for those of the diagram, read into lines, and then rebuilt for the tab shown with the
// same row current.
CString LayoutsTakeOffListMgr::GetClipboardText()
{
    const auto copy = m_controller->GetCurrentDiagram();
    if (!copy)
        return CString();
    const int mode = m_gdm.GetMode();
    const long row = m_grid ? m_grid->CurrentRow() : -1;
    GridRedrawScope lock(m_grid.get());
    // The clipboard takes the parts of the diagram, whatever tab is shown.
    if (mode != TakeOffMode::SelectedDiagram)
    {
        m_gdm.SetMode(TakeOffMode::SelectedDiagram);
        BuildRows();
    }
    Lines lines;
    TakeOffBlock(lines, copy, true, true);
    if (mode != TakeOffMode::SelectedDiagram)
    {
        m_gdm.SetMode(mode);
        RebuildKeepingRow(row);
    }
    CString text;
    for (const auto& line : lines)
    {
        // Tabs go only between fields: a line of two fields becomes the first, a tab, the second
        // and a line break, while a line of one field has no tab.
        for (size_t i = 0; i < line.size(); ++i)
        {
            if (i > 0)
                text += L"\t";
            text += line[i];
        }
        text += L"\r\n";
    }
    return text;
}

void LayoutsTakeOffListMgr::CopyToClipboard()
{
    const CString text = GetClipboardText();
    // Leaving before the clipboard is opened keeps what it held.
    if (text.IsEmpty())
        return;
    CClipboard clipboard;
    if (!clipboard.Open())
        return;
    clipboard.SetText(text);
    clipboard.Close();
}

// Adds to the sink a block for every diagram stack of the project, not just the one shown; without
// a project or its manager the sink stays as it was. The list itself serves as the workspace, so
// its mode and current row are noted first.
void LayoutsTakeOffListMgr::Export(Lines& sink)
{
    CPKRDoc* project = m_controller->GetProject();
    const auto manager = project ? GetBOMOptMgr(project->GetOptMgr()) : nullptr;
    if (!manager)
        return;
    const int mode = m_gdm.GetMode();
    const long current = m_grid ? m_grid->CurrentRow() : -1;
    GridRedrawScope lock(m_grid.get());
    m_gdm.SetMode(TakeOffMode::SelectedDiagram);
    // Dimensioned lumber first, then sheet goods; one block per stack.
    for (bool dimLumber : {true, false})
        for (const auto& results : manager->GetResults(dimLumber))
            for (const auto& stack : results->GetDiagramStacks())
            {
                // One copy, at index 0, stands for the whole stack; the caption gives the number
                // of copies.
                const auto copy = std::make_shared<DisplayDiagram>(stack, 0);
                DeleteRows();
                BuildRowsOf(stack, copy->IsRotated());
                m_gdm.SetDisplayedDiagram(copy);
                TakeOffBlock(sink, copy, true, true);
            }
    m_gdm.SetMode(mode);
    // This also hands m_gdm the controller's current diagram again in place of the last exported
    // one.
    RebuildKeepingRow(current);
}
