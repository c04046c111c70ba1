#pragma once

// CPartrixGDM ("parts matrix grid display manager"): the Parts tab's editable list of the project's
// milled parts. It shows the document's own part vector (no copy): sorting reorders the document, so
// renumbering follows the order shown. Every change is an undoable command.

#include "grids/CGridDisplayManager.h"
#include "grids/IUGListMgr.h"
#include "project/CMilledPart.h"

#include <map>
#include <memory>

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

class CPartrixGDM : public CGridDisplayManager<CMilledPart, GDMStorageRawPtr<CMilledPart>>, public IUGListMgr
{
public:
    using Base = CGridDisplayManager<CMilledPart, GDMStorageRawPtr<CMilledPart>>;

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

    // CGridDisplayManager
    Row GetRow(long index) const override;
    long FindRow(const Row& row) const override;
    long GetRowCount() const override;
    bool CanEditCell(int column, long row) override;
    bool CommitRowEdit() override;
    void SortRows(const Comparers& comparers, bool ascending) override;
    void SwapRows(long a, long b) override;
    bool CanAddRow() override;
    void AddNewRow(long index) override;
    void DeleteSelectedRows() override;
    CString GetClipboardFormatName() const override { return CString(L"PKX_MILLED_PART"); }
    uint64_t GetUpdateFlags() const override { return HintFlags::MilledParts; }
    int GetRecordTag(const CMilledPart& part) const override;
    Row MakeRowForRecord(int tag) override;
    bool CanToggleColumn(int column, bool shown) override;
    void OnCellEditResult(int result) override;
    bool HasRowColour(const Row& row) const override;
    COLORREF GetRowColour(const Row& row) const override;
    int GetNewRowPromptColumn() const override;
    CString GetNewRowPrompt() const override;
    void OnNoteTypeChanged() override;
    bool HasNotes() const override { return true; }
    CString GetNotes(long row) const override;
    int GetPrintOption() const override { return GetColumnPosition(NotesCol); }

    // IUGListMgr
    void RefreshList() override { RefreshRowCount(); }
    bool Paste() override;
    void ApplyUpdateHint(const UpdateHint& hint) override { ApplyGridHint(hint); }
    void CommitPendingEdit() override { EndEditAndCommit(); }
    void CancelPendingEdit() override { AbandonRowEdit(); }
    void InsertNewRow() override;
    void DeleteRows() override { DeleteSelectedRows(); }
    bool CopyRows() override { return Base::CopyRows(false); }

    // View commands.
    void HideComponentColumns();
    void ShowComponentColumns(bool all);
    void SetCanRotateColumnHidden(bool hide);
    void RenumberParts();
    void SortByComponentAndPartId();
    void SortByCrossSection();
    void SetSubAssemblyChoices(const CString& choices) { m_subAssemblyChoices = choices; }
    // The project's user-defined columns (field id 62 to 66 to caption); the others become unavailable.
    void ApplyUserColumns(const std::map<int, CString>& captions);

    // Why the last paste took nothing: the first line that failed (1-based), 0 when none did.
    int GetLastPasteFailure() const { return m_lastPasteFailure; }

private:
    bool IsLocked() const;
    void MakeColumns();

    CPKRDoc& m_doc;
    IPartsListHost* m_host;
    std::vector<std::unique_ptr<Column>> m_ownedColumns;
    CString m_subAssemblyChoices;
    int m_lastPasteFailure = 0;
};
