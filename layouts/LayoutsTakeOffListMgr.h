#pragma once

#include "diagrams/DrawnPart.h"
#include "grids/GridStateFile.h"
#include "layouts/CTakeOffGDM.h"
#include "layouts/TakeOffItem.h"
#include "platform/core/Geometry.h"

#include <memory>
#include <vector>

class CArchive;
class CTabCtrl;
class CUGRowMode;
class DisplayDiagram;
class IdenticalDiagramStack;
class LayoutsViewMgr;

// The take-off list of the layouts window: builds the rows of the tab shown for the controller's
// diagram and target, keeps its row and the controller's selected part in step, and gives the
// list as text for the clipboard and for export.
class LayoutsTakeOffListMgr
{
public:
    // Lines of fields, as the clipboard and export take them.
    using Lines = std::vector<std::vector<CString>>;
    static constexpr int SeparatorLength = 44;

    struct State
    {
        bool roughDims = false;
        bool finalDims = true;
        bool infoColumn = false;
        int mode = 0;
        long currentRow = -1;
        int sortColumn = -1;
        bool sortAscending = true;
    };

    explicit LayoutsTakeOffListMgr(LayoutsViewMgr* controller);
    ~LayoutsTakeOffListMgr();
    LayoutsTakeOffListMgr(const LayoutsTakeOffListMgr&) = delete;
    LayoutsTakeOffListMgr& operator=(const LayoutsTakeOffListMgr&) = delete;

    State GetState() const;
    void RestoreState(const State& state);
    void Attach(const std::shared_ptr<CUGRowMode>& grid, const std::shared_ptr<CTabCtrl>& tabs);
    // Lets go of the grid and tabs before their window goes.
    void Detach();
    void CopyToClipboard();
    // The current diagram's block as clipboard text (tab between fields, a line break per line).
    CString GetClipboardText();
    void Export(Lines& sink);
    // Builds the rows again and selects the part's row; gives back the part selected.
    DrawnPart Refresh(const DrawnPart& part, bool partChosen);
    void SelectPart(const DrawnPart& part);
    void Redraw();
    void Clear();
    void Invalidate();
    void Focus();
    // The columns sized as the grid settings say (fit to the window, to their contents, or not).
    void ApplyFitMode();
    void ApplyGridlines();
    // The heading line (when asked) and the lines of all rows or of the selected rows only.
    void AppendRowsAsText(Lines& lines, bool allRows, bool withHeading) const;
    // The headings read again, abbreviated or not, and the columns sized to them.
    void RefreshHeadings();
    void ToggleRoughDims();
    void ToggleFinalDims();
    void ToggleInfoColumn();
    bool IsFinalDims() const { return m_gdm.AreFinalCutColumnsShown(); }
    bool IsRoughDims() const { return m_gdm.AreRoughColumnsShown(); }
    bool IsInfoColumn() const { return m_gdm.IsInfoColumnShown(); }
    int GetMode() const { return m_gdm.GetMode(); }
    void OnTabChanged(int tab) { SetMode(tab); }
    bool TabsContainPoint(const POINT& screenPoint) const;
    void SetMode(int mode);
    // The part of the current row of the unplaced tab; null in the other tabs.
    CMilledPart* GetSelectedUnplacedPart() const;

    // The list's columns as the grid state file keeps them: stored or loaded in the columns'
    // state form (a record that does not fit keeps the columns as they are).
    void SerializeColumnState(CArchive& ar);
    GridState::ColumnStateRecord CaptureColumnState() { return m_gdm.CaptureColumnState(); }
    // False when the record does not fit. The columns that belong to a tab stay as the tab shown
    // wants them.
    bool ApplyColumnState(const GridState::ColumnStateRecord& record);
    int GetColumnCount() const { return static_cast<int>(m_gdm.GetColumns().size()); }

    // The take-off block of one copy: its caption (eight lines), a line of hyphens and the heading,
    // then the rows.
    void TakeOffBlock(Lines& lines, const std::shared_ptr<DisplayDiagram>& copy, bool caption,
                      bool separator);
    CTakeOffGDM& GetGDM() { return m_gdm; }
    // The list as printing reads it.
    IPrintable& GetPrintable() { return m_gdm; }
    const std::vector<TAKEOFFITEM*>& GetRows() const { return m_rowList; }

private:
    void BuildRows();
    void BuildRowsOf(const std::shared_ptr<IdenticalDiagramStack>& stack, bool rotatedCopy);
    void DeleteRows();
    long FindRowForPart(const DrawnPart& part, bool fallBackToFirst) const;
    void MakeCurrent(long row);
    void RebuildKeepingRow(long row);

    LayoutsViewMgr* m_controller;
    std::vector<std::unique_ptr<TAKEOFFITEM>> m_rows;
    std::vector<TAKEOFFITEM*> m_rowList;
    CTakeOffGDM m_gdm;
    std::shared_ptr<CUGRowMode> m_grid;
    std::shared_ptr<CTabCtrl> m_tabs;
    bool m_busy = false;
};
