#pragma once

// GDM: grid display manager. The take-off list's grid over the take-off list manager's rows.

#include "commands/GDMStorage.h"
#include "grids/CGridDisplayManager.h"
#include "layouts/TakeOffItem.h"

#include <functional>
#include <memory>
#include <vector>

class DisplayDiagram;

// The fourteen columns of the take-off list in its three modes. Every column sorts by the value it
// shows: the copies column by the copies of its heading, the width and length columns by the size
// they show in the shown diagram's turn.
class CTakeOffGDM : public CGridDisplayManager<TAKEOFFITEM, GDMStorageRawPtr<TAKEOFFITEM>>
{
public:
    using Base = CGridDisplayManager<TAKEOFFITEM, GDMStorageRawPtr<TAKEOFFITEM>>;
    using RowList = std::vector<TAKEOFFITEM*>;

    // Column indexes.
    static constexpr int PartIdColumn = 0;
    static constexpr int SubAssemblyColumn = 1;
    static constexpr int ComponentColumn = 2;
    static constexpr int DescriptionColumn = 3;
    static constexpr int CopiesColumn = 4;
    static constexpr int ThicknessColumn = 5;
    static constexpr int FinalWidthColumn = 6;
    static constexpr int FinalLengthColumn = 7;
    static constexpr int RoughWidthColumn = 8;
    static constexpr int RoughLengthColumn = 9;
    static constexpr int BandingColumn = 10;
    static constexpr int SkipReasonColumn = 11;
    static constexpr int InfoColumn = 12;
    static constexpr int DiagramListColumn = 13;
    static constexpr int ColumnCount = 14;
    // Items of the column menu.
    static constexpr int FinalCutItem = 2000;
    static constexpr int RoughItem = 2001;
    static constexpr int InfoItem = 2002;
    // A row whose outline does not match its final-cut size.
    static constexpr COLORREF MismatchColour = 0x8385F7;

    struct Listener
    {
        std::function<void(CMilledPart*, bool)> rowSelected;
        std::function<void(long)> keyDown;
        std::function<void(long)> keyUp;
        std::function<void()> rowDragStart;
    };

    explicit CTakeOffGDM(RowList& rows);
    void SetListener(Listener listener) { m_listener = std::move(listener); }

    // The grid's bold font (its index in the grid) for the cells of the part's length.
    void SetBoldFont(int fontIndex) { m_boldFont = fontIndex; }
    int GetMode() const { return m_mode; }
    void SetMode(int mode);
    const std::shared_ptr<DisplayDiagram>& GetDisplayedDiagram() const { return m_diagram; }
    // Shows the rows again for the diagram (or none), with the component column or without.
    void Refresh(const std::shared_ptr<DisplayDiagram>& diagram, bool componentColumn);
    void SetDisplayedDiagram(const std::shared_ptr<DisplayDiagram>& diagram) { m_diagram = diagram; }
    // The first row of the part (with the turn when it must match); -1 when none.
    long FindRow(CMilledPart* part, bool rotated, bool matchRotation) const;
    using Base::FindRow;
    // The current row's part and turn; null when there is no current row.
    std::pair<CMilledPart*, bool> GetCurrentSelection() const;
    void SelectRow(long row);

    void ShowFinalCutColumns(bool show);
    void ShowRoughColumns(bool show);
    void ShowInfoColumn(bool show);
    bool AreFinalCutColumnsShown() const { return GetColumn(FinalWidthColumn)->IsDisplayed(); }
    bool AreRoughColumnsShown() const { return GetColumn(RoughWidthColumn)->IsDisplayed(); }
    bool IsInfoColumnShown() const { return GetColumn(InfoColumn)->IsDisplayed(); }
    void ShowComponentColumn(bool show);
    // Sorts by the column; direction 1 ascending, 2 descending.
    void SortByColumn(int column, int direction);
    // A list for printing beside a diagram: over the caller's rows (the printing side fills them
    // with the diagram's parts and sorts again), with this list's columns, options and sort, in
    // the Selected Diagram tab whatever tab this list shows.
    std::shared_ptr<IPrintable> CreatePrintCopy(RowList& rows,
                                                const std::shared_ptr<DisplayDiagram>& diagram) const;
    // The texts of one row or of the heading, field by field in the order the grid shows them.
    std::vector<CString> GetRowTexts(long row) const;
    std::vector<CString> GetHeadingTexts() const;

    // The grid's side.
    Row GetRow(long index) const override { return m_rows.at(static_cast<size_t>(index)); }
    long FindRow(const Row& row) const override;
    long GetRowCount() const override { return static_cast<long>(m_rows.size()); }
    bool CanEditCell(int, long) override { return false; }
    bool CanAddRow() override { return false; }
    bool CommitRowEdit() override { return true; }
    void SortRows(const Comparers& comparers, bool ascending) override;
    void AddNewRow(long) override {}
    void DeleteSelectedRows() override {}
    CString GetClipboardFormatName() const override { return CString(); }
    uint64_t GetUpdateFlags() const override { return 0; }
    bool HasRowColour(const Row& row) const override;
    COLORREF GetRowColour(const Row& row) const override;
    void OnRowChange(long oldRow, long newRow) override;
    void OnKeyDown(long key) override;
    void OnKeyUp(long key) override;
    void OnRowClicked(long row) override;
    bool OnContextMenuStart(int column, long row, int section) override;
    void OnContextMenuCommand(int column, long row, int section, int item) override;

private:
    std::vector<const Column*> GetShownColumns() const;
    void ShowColumns(std::initializer_list<int> columns, bool show);

    RowList& m_rows;
    std::vector<std::unique_ptr<Column>> m_owned;
    std::shared_ptr<DisplayDiagram> m_diagram;
    int m_mode = 0;
    int m_boldFont = -1;
    Listener m_listener;
};
