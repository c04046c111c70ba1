#pragma once

// CPartrixGDM ("parts matrix grid display manager"): the Parts tab's editable list of the project's
// milled parts. It shows the document's own part vector (no copy): sorting reorders the document, so
// renumbering follows the order shown. Every change is an undoable command.

#include "grids/PartListGDM.h"
#include "project/CMilledPart.h"
#include "project/MultiPartEditTracker.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CPKRDoc;
class IPartsListHost;

namespace PartsListText
{
inline constexpr int LockedProject = 4235;
inline constexpr int NewRowPrompt = 52;
inline constexpr int PinnedEdit = 227;
inline constexpr int PinnedCopies = 228;
inline constexpr int AutoRotateColumn = 3008;
} // namespace PartsListText

namespace PartsListColour
{
inline constexpr COLORREF Skipped = 0xB3D6FD;
inline constexpr COLORREF DxfMismatch = 0x8385F7;
inline constexpr COLORREF Pinned = 0xF0D9AA;
} // namespace PartsListColour

// What a part's status line says: its skipped copies, a DXF outline that no longer fits and its
// pinned copies, joined by blanks; "OK" when there is nothing to say.
CString GetPartStatusText(const CMilledPart& part);

// As IPartsListMgr it is the list the part edit tracker (and through it the part details panel)
// drives.
class CPartrixGDM : public PartListGDM<CMilledPart>, public IPartsListMgr
{
public:
    using Base = PartListGDM<CMilledPart>;

    // The columns by grid column index.
    enum ColumnIndex
    {
        PartIdCol,
        ComponentCol,
        ComponentQtyCol,
        SubAssemblyCol,
        DescriptionCol,
        CopiesCol,
        TotalQtyCol,
        ThickCol,
        WidthCol,
        LengthCol,
        MaterialTypeCol,
        MaterialNameCol,
        CanRotateCol,
        BandingCol,
        InfoCol,
        DiagramsCol,
        NotesCol,
        UserText1Col,
        UserDim1Col,
        UserDim2Col,
        UserDim3Col,
        UserText2Col,
        ColumnCount
    };

    CPartrixGDM(CPKRDoc& doc, IPartsListHost* host);
    ~CPartrixGDM() override;

    // PartListGDM
    MilledPartContainerWrapper& Parts() const override { return m_doc.GetMilledParts(); }
    int GetInfoColumn() const override { return InfoCol; }
    int GetNotesColumn() const override { return NotesCol; }
    void AddRowMenuHead(IGridControl& grid, long clickedRow) override;
    void AddInsertMenuItems(IGridControl& grid) override;
    void AddRowMenuItems(IGridControl& grid, bool oneRow) override;
    void OnRowMenuItem(int item, long row) override;
    // Width and length change places, as one command; a part on a pinned diagram asks first.
    void SwapLengthAndWidth(long row);
    // The part turns a quarter: width and length change places and each edge's banding goes to
    // the edge it now lies on (front takes left, left back, back right, right front).
    void TurnPartAndBanding(long row);
    // The part lets go of its DXF outline, as one command.
    void RemoveDxf(long row);
    CMilledPart* MakeNewPart(long index) override;

    // CGridDisplayManager
    CString GetClipboardFormatName() const override { return CString(L"PKX_MILLED_PART"); }
    uint64_t GetUpdateFlags() const override { return HintFlags::MilledParts; }
    int GetRecordTag(const CMilledPart& part) const override;
    Row MakeRowForRecord(int tag) override;
    // With the extra flag (the text export) a row ends with its rough-cut and final-cut width and
    // length, the heading with their names.
    void AddRowToRecord(const Row& row, GridRowRecord& record, bool withExtra) const override;
    void AddHeadingsToRecord(GridRowRecord& record, bool withExtra) const override;
    bool CanToggleColumn(int column, bool shown) override;
    void OnCellEditResult(int result) override;
    bool HasRowColour(const Row& row) const override;
    COLORREF GetRowColour(const Row& row) const override;
    int GetNewRowPromptColumn() const override;
    CString GetNewRowPrompt() const override;
    int GetTotalColumn() const override { return TotalQtyCol; }
    int GetPrintOption() const override { return GetColumnPosition(NotesCol); }

    // Before the current cell leaves its row, and before an edit ends, a group edit the tracker
    // holds is committed.
    BOOL OnCanMove(int oldCol, long oldRow, int newCol, long newRow) override;
    void OnBeforeEndEdit() override;
    // The tracker is given the selected parts.
    void OnSelectionChanged(long first, long last) override;

    // IPartsListMgr
    void SetEditTracker(MultiPartEditTracker* tracker) override { m_tracker = tracker; }
    // The open editor's text is taken into the row edit, which stays open.
    void FinishCellEdit() override;
    // The open editor closes without its text.
    void CancelCellEditAndRedraw() override;
    void RedrawAllRows() override;
    void RedrawEditedRow() override;
    void BeginEditCurrentRow() override;
    // Judged by the selection: a part above its first (below its last) selected part.
    bool HasRowBeforeSelection() const override;
    bool HasRowAfterSelection() const override;
    // The row above (below) the current one becomes the current row and the selection; leaving the
    // row commits its edit.
    void MoveToPreviousRow() override;
    void MoveToNextRow() override;
    // The tracker is given the selected parts even when they are those it was given last.
    void NotifySelection() override { TellTrackerOfSelection(true); }

    // The Component column is available and not hidden.
    bool AreComponentColumnsShown() const { return GetColumn(ComponentCol)->IsDisplayed(); }
    // Exactly one part is selected and it is not (is) a glued-up panel: Convert to (Edit) Glued-Up
    // Panel may run.
    bool CanConvertSelectedPart() const { return IsOneSelectedPartAPanel(false); }
    bool CanEditSelectedPanel() const { return IsOneSelectedPartAPanel(true); }

    // The columns the first-run setup wizard moves.
    static constexpr int GetWidthColumnIndex() { return WidthCol; }
    static constexpr int GetLengthColumnIndex() { return LengthCol; }

    // View commands.
    void SetCanRotateColumnHidden(bool hide);
    void SortByComponentAndPartId() { SortByComponentAndId(); }
    void SortByCrossSection();
    // The project's user-defined columns (field id 62 to 66 to caption); the others become unavailable.
    void ApplyUserColumns(const std::map<int, CString>& captions);

private:
    void MakeColumns();
    void SelectRow(long row);
    std::vector<long> SelectedPartRows() const;
    bool IsOneSelectedPartAPanel(bool panel) const;
    // Unless forced, a single selected part the tracker already holds alone is not given again.
    void TellTrackerOfSelection(bool force);
    // The menu's part edits: commit, locked and pinned checks, then the change on the row's copy
    // as one command.
    void EditRowPart(long row, bool askIfPinned, const std::function<void(CMilledPart&)>& change);
    // The row's part may turn: neither its width nor its length is read-only.
    bool CanTurnRow(long row);
    // An item the main window carries out, enabled as the window says.
    void AddWindowMenuItem(IGridControl& grid, int item, int textId);

    MultiPartEditTracker* m_tracker = nullptr;
};

static_assert(CPartrixGDM::PartIdCol == CPartrixGDM::IdColumn &&
              CPartrixGDM::ComponentCol == CPartrixGDM::ComponentColumn &&
              CPartrixGDM::ComponentQtyCol == CPartrixGDM::ComponentQtyColumn);
