// The Parts list: its new rows, its clipboard records and how a row looks.

#include "grids/CPartrixGDM.h"

#include "document/CPKRDoc.h"
#include "foundation/ResourceText.h"
#include "grids/IPartsListHost.h"
#include "materials/MaterialsBase.h"
#include "platform/core/Prompt.h"
#include "project/DefaultMaterials.h"
#include "project/PanelGlueupPart.h"

#include <algorithm>

namespace
{
// A record of a glued-up panel on the clipboard.
constexpr int kPanelRecordTag = 2;
// The sizes the text export adds after the columns, right-aligned as numbers are.
const wchar_t* const kCutSizeHeadings[] = {L"Rough Cut Width", L"Rough Cut Length", L"Final Cut Width",
                                           L"Final Cut Length"};
constexpr short kCutSizeAlignment = UG_ALIGNRIGHT | UG_ALIGNVCENTER;

// Placed after every column's cell, at the next display position: readers of the text lay the shown
// cells out by position and expect no gaps.
void AppendCutSizeCell(GridRowRecord& record, CParseField field)
{
    // Starting at -1 puts the cell at 0 when no cell is shown. With shown cells at 0, 1 and 2 the
    // first call gives 3, and the next call counts that one and gives 4.
    int lastShown = -1;
    for (const CParseField& cell : record.cells)
        if (!cell.m_hidden)
            lastShown = std::max(lastShown, cell.m_column);
    field.m_alignment = kCutSizeAlignment;
    field.m_column = lastShown + 1;
    record.cells.push_back(std::move(field));
}
} // namespace

CPartrixGDM::CPartrixGDM(CPKRDoc& doc, IPartsListHost* host) : Base(doc, host)
{
    MakeColumns();
}

CPartrixGDM::~CPartrixGDM() = default;
CMilledPart* CPartrixGDM::MakeNewPart(long index)
{
    const auto& parts = m_doc.GetMilledParts().GetParts();
    const long count = static_cast<long>(parts.size());
    // Only the row just below the last part is copied from it: with 5 parts, index 5 copies the
    // part at 4, while index 2, or index 0 in an empty list, gets a fresh part. The count test
    // keeps back() off an empty vector.
    if (index == count && count > 0)
    {
        // The new row starts as a copy of the last part, without what belongs to that part alone.
        CMilledPart* part = parts.back()->Duplicate();
        part->ClearComponentLink();
        part->SetDescription(CString());
        part->SetCopies(1);
        part->SetInfo(CString());
        part->SetNotes(CString());
        part->ClearCustomTexts();
        part->ClearDxfOutline();
        part->ClearPinnedCopies();
        part->ClearPlacedCopies();
        part->ClearDraggedOffCopies();
        return part;
    }
    auto* part = new CMilledPart();
    // Without a database, or a sheet good in it, the part keeps whatever material its constructor
    // gave it.
    if (MaterialsBase* database = GetMaterialsDatabase())
        if (auto first = database->GetFirstSheetGood())
            part->SetOwnMaterial(first);
    return part;
}

int CPartrixGDM::GetRecordTag(const CMilledPart& part) const
{
    // MakeRowForRecord turns this tag back into a part of the right class, so the two must agree
    // on its meaning.
    return part.IsGluedUpPanel() ? kPanelRecordTag : 0;
}

CPartrixGDM::Row CPartrixGDM::MakeRowForRecord(int tag)
{
    // The class has to be settled here, as cells filled in later can't turn a plain part into a
    // panel. Any tag but 2 makes a plain part.
    CMilledPart* part = tag == kPanelRecordTag ? new PanelGlueupPart() : new CMilledPart();
    part->SetComponent(m_doc.GetRootComponent());
    if (MaterialsBase* database = GetMaterialsDatabase())
        if (auto first = database->GetFirstSheetGood())
            part->SetOwnMaterial(first);
    return part;
}

void CPartrixGDM::AddRowToRecord(const Row& row, GridRowRecord& record, bool withExtra) const
{
    // The columns' cells must be in the record first, since AppendCutSizeCell places each size
    // after the last shown cell it finds.
    Base::AddRowToRecord(row, record, withExtra);
    if (!withExtra)
        return;
    // The order must match kCutSizeHeadings, or the sizes would stand under the wrong names.
    for (const CDimension& size : {row->GetRoughCutWidth(), row->GetRoughCutLength(), row->GetFinalCutWidth(),
                                   row->GetFinalCutLength()})
    {
        CParseField field;
        size.GetField(field, CParseField::TextFlag | CParseField::NumberFlag);
        AppendCutSizeCell(record, std::move(field));
    }
}

void CPartrixGDM::AddHeadingsToRecord(GridRowRecord& record, bool withExtra) const
{
    Base::AddHeadingsToRecord(record, withExtra);
    if (!withExtra)
        return;
    for (const wchar_t* heading : kCutSizeHeadings)
    {
        CParseField field;
        field.m_text = heading;
        field.m_flags = CParseField::TextFlag;
        AppendCutSizeCell(record, std::move(field));
    }
}
void CPartrixGDM::OnCellEditResult(int result)
{
    Base::OnCellEditResult(result);
    if (result != CellResultCode::PinnedRow && result != CellResultCode::BelowPinnedCopies)
        return;
    const int message =
        result == CellResultCode::PinnedRow ? PartsListText::PinnedEdit : PartsListText::PinnedCopies;
    // With no row edit open there is no part to unpin, so the plain message is shown, as it is
    // without a host.
    CMilledPart* part = IsRowEditOpen() ? GetRow(GetEditedRow()) : nullptr;
    if (m_host && part)
        m_host->PromptUnpinPart(message, *part);
    else
        AfxMessageBox(message, MB_OK | MB_ICONINFORMATION);
}

bool CPartrixGDM::HasRowColour(const Row& row) const
{
    // Derived from GetRowColour so that the two can't disagree about which rows are coloured.
    return GetRowColour(row) != GridLook::WindowColour;
}

// The first test that holds wins: a skipped part with a mismatched outline and pinned copies shows
// as skipped. A locked list doesn't mark pinned parts.
COLORREF CPartrixGDM::GetRowColour(const Row& row) const
{
    if (row->GetSkippedPartInfo().IsSkipped())
        return PartsListColour::Skipped;
    if (!row->DxfMatchesFinalCutSize())
        return PartsListColour::DxfMismatch;
    if (!IsLocked() && row->HasPinnedCopies())
        return PartsListColour::Pinned;
    return GridLook::WindowColour;
}

int CPartrixGDM::GetNewRowPromptColumn() const
{
    // -1 stands for no column, so a hidden Description column means no prompt column.
    return GetColumn(DescriptionCol)->IsDisplayed() ? DescriptionCol : -1;
}

CString CPartrixGDM::GetNewRowPrompt() const
{
    return GetResourceText(PartsListText::NewRowPrompt);
}
