// The Parts list's row menu: its status line and the part edits it offers.

#include "grids/CPartrixGDM.h"

#include "grids/IPartsListHost.h"
#include "platform/core/Prompt.h"

namespace
{
namespace StatusText
{
// Resource ids of the menu's status line. Skipped and Pinned are templates filled by CopiesLine,
// which also picks between Copy and Copies.
constexpr int Heading = 300;
constexpr int NoPart = 510;
constexpr int SeveralParts = 511;
constexpr int Skipped = 512;
constexpr int StaleDxf = 513;
constexpr int Pinned = 514;
constexpr int Copy = 515;
constexpr int Copies = 516;
constexpr int Ok = 4549;
} // namespace StatusText

// Fills the template's first insert with the count and its second with the word for copy or
// copies. Only a count of exactly 1 takes the singular, so 0 would read as a plural. The count is
// made into text first because both inserts are handed over as strings.
CString CopiesLine(int templateId, PartCount count)
{
    CString number;
    number.Format(L"%lld", static_cast<long long>(count));
    CString line;
    line.FormatMessage(GetResourceText(templateId), number.GetString(),
                       GetResourceText(count == 1 ? StatusText::Copy : StatusText::Copies).GetString());
    return line;
}
} // namespace

// Gathers the remarks that apply in a fixed order: skipped, stale DXF, pinned. A part with 3
// unplaced skipped copies and 1 pinned copy gets two remarks joined by a space; the Ok text
// appears only when no remark applies.
CString GetPartStatusText(const CMilledPart& part)
{
    std::vector<CString> lines;
    // The skipped mark alone is not enough: with no unplaced copies left there is nothing to
    // report.
    if (part.GetSkippedPartInfo().IsSkipped() && part.GetUnplacedCopies() > 0)
        lines.push_back(CopiesLine(StatusText::Skipped, part.GetUnplacedCopies()));
    if (!part.DxfMatchesFinalCutSize())
        lines.push_back(GetResourceText(StatusText::StaleDxf));
    if (part.GetPinnedCopies() > 0)
        lines.push_back(CopiesLine(StatusText::Pinned, part.GetPinnedCopies()));
    if (lines.empty())
        return GetResourceText(StatusText::Ok);
    CString text;
    for (const CString& line : lines)
        text += (text.IsEmpty() ? CString() : CString(L" ")) + line;
    return text;
}

// With two or more rows selected the status is the general text for several parts, and the clicked
// row is not looked at. Otherwise the status describes one part, or says that there is none.
void CPartrixGDM::AddRowMenuHead(IGridControl& grid, long clickedRow)
{
    const std::vector<long> selected = grid.SelectedRows();
    CString status;
    if (selected.size() >= 2)
        status = GetResourceText(StatusText::SeveralParts);
    else
    {
        // A click outside the rows falls back to the first selected row. That row may be missing
        // too, so the range is tested again before GetRow.
        long row = clickedRow >= 0 && clickedRow < GetRowCount() ? clickedRow : grid.FirstSelectedRow();
        status = row >= 0 && row < GetRowCount() ? GetPartStatusText(*GetRow(row))
                                                 : GetResourceText(StatusText::NoPart);
    }
    CString line;
    line.Format(L"%s %s", GetResourceText(StatusText::Heading).GetString(), status.GetString());
    grid.AddMenuEntry(PartRowMenu::Status, line, false, false);
    grid.AddMenuEntry(PartRowMenu::Separator, CString(), true, false);
}

// The host decides whether the item is enabled; without a host it is still listed, but disabled.
// OnRowMenuItem passes the same item ids back to the host to run.
void CPartrixGDM::AddWindowMenuItem(IGridControl& grid, int item, int textId)
{
    grid.AddMenuEntry(item, GetResourceText(textId), m_host != nullptr && m_host->IsRowMenuItemEnabled(item),
                      false);
}

void CPartrixGDM::AddInsertMenuItems(IGridControl& grid)
{
    AddWindowMenuItem(grid, PartRowMenu::InsertPanel, PartRowMenuText::InsertPanel);
    AddWindowMenuItem(grid, PartRowMenu::EditPanel, PartRowMenuText::EditPanel);
    AddWindowMenuItem(grid, PartRowMenu::ConvertToPanel, PartRowMenuText::ConvertToPanel);
}

void CPartrixGDM::AddRowMenuItems(IGridControl& grid, bool oneRow)
{
    AddWindowMenuItem(grid, PartRowMenu::GroupEdit, PartRowMenuText::GroupEdit);
    const long first = grid.FirstSelectedRow();
    // Stays null unless exactly one existing row is meant, which disables the swap, turn and DXF
    // items below.
    const CMilledPart* part = oneRow && first >= 0 && first < GetRowCount() ? GetRow(first) : nullptr;
    // A glued-up panel's sizes follow from its pieces: it is neither swapped nor turned.
    const bool plain = part != nullptr && !part->IsGluedUpPanel();
    grid.AddMenuEntry(PartRowMenu::SwapLengthAndWidth, GetResourceText(PartRowMenuText::SwapLengthAndWidth),
                      plain, false);
    grid.AddMenuEntry(PartRowMenu::TurnPartAndBanding, GetResourceText(PartRowMenuText::TurnPartAndBanding),
                      plain, false);
    const bool hasDxf = part != nullptr && !part->GetDxfOutline().IsEmpty();
    grid.AddMenuEntry(PartRowMenu::RemoveDxf, CString(L"Remove DXF from Part"), hasDxf, false);
    AddWindowMenuItem(grid, PartRowMenu::JumpToDiagram, PartRowMenuText::JumpToDiagram);
}

// The swap, turn and DXF items are edits made here on the given row. The host's items get only the
// item id, so the row is not passed on to it. Other ids, such as the status line's, do nothing.
void CPartrixGDM::OnRowMenuItem(int item, long row)
{
    switch (item)
    {
    case PartRowMenu::SwapLengthAndWidth:
        SwapLengthAndWidth(row);
        break;
    case PartRowMenu::TurnPartAndBanding:
        TurnPartAndBanding(row);
        break;
    case PartRowMenu::RemoveDxf:
        RemoveDxf(row);
        break;
    case PartRowMenu::InsertPanel:
    case PartRowMenu::EditPanel:
    case PartRowMenu::ConvertToPanel:
    case PartRowMenu::GroupEdit:
    case PartRowMenu::JumpToDiagram:
        if (m_host)
            m_host->RunRowMenuItem(item);
        break;
    default:
        break;
    }
}

// The common path of the part edits: the change is applied to the row's edit copy, never directly
// to the stored part, and reaches the list through the commit. With askIfPinned set, a part with
// pinned copies is changed only after they have been unpinned.
void CPartrixGDM::EditRowPart(long row, bool askIfPinned, const std::function<void(CMilledPart&)>& change)
{
    // An edit still open is finished first, so that the checks below and the new edit copy start
    // from committed values.
    EndEditAndCommit();
    // The width cell stands for the whole row here: if it cannot be edited, no change goes
    // through, not even removing the DXF.
    if (row < 0 || row >= GetRowCount() || !CanEditCell(WidthCol, row))
        return;
    CMilledPart* part = GetRow(row);
    if (askIfPinned && part->HasPinnedCopies())
    {
        // The pinned copies are asked for again after the prompt, because a yes alone does not
        // prove that they were unpinned. Without a host nobody can be asked, and the part stays as
        // it is.
        if (!m_host || !m_host->PromptUnpinPart(PartsListText::PinnedEdit, *part) || part->HasPinnedCopies())
            return;
    }
    // The row edit has to be open before GetEditCopy is dereferenced, and the change has to be
    // made and marked before the commit.
    BeginRowEdit(row);
    change(*GetEditCopy());
    MarkRowChanged();
    EndEditAndCommit();
}

namespace
{
void SwapSizes(CMilledPart& copy)
{
    // Kept because SetWidth overwrites it: 600 wide by 300 long becomes 300 wide by 600 long.
    const CDimension width = copy.GetWidth();
    copy.SetWidth(copy.GetLength());
    copy.SetLength(width);
}

// A quarter turn: width and length change places and each edge's banding moves with its edge (the
// new front is the old left, left the old back, back the old right, right the old front).
void TurnWithBanding(CMilledPart& copy)
{
    SwapSizes(copy);
    CPartBanding banding = copy.GetOwnBanding();
    // The edges are read from this untouched copy. With front A, left B, back C and right D the
    // result is front B, left C, back D and right A; reading from the changed banding would give
    // the right edge B, the new front.
    const CPartBanding old = banding;
    banding.SetEdge(BandingSide::Front, old.GetEdge(BandingSide::Left));
    banding.SetEdge(BandingSide::Left, old.GetEdge(BandingSide::Back));
    banding.SetEdge(BandingSide::Back, old.GetEdge(BandingSide::Right));
    banding.SetEdge(BandingSide::Right, old.GetEdge(BandingSide::Front));
    copy.SetBanding(banding);
}
} // namespace

// Both sizes must be writable, since a swap writes both. The range test comes first so that GetRow
// is asked only for an existing row.
bool CPartrixGDM::CanTurnRow(long row)
{
    return row >= 0 && row < GetRowCount() && !GetRow(row)->IsWidthReadOnly() &&
           !GetRow(row)->IsLengthReadOnly();
}

// Only the sizes change places; the banding stays on the edges it was on, unlike in
// TurnPartAndBanding.
void CPartrixGDM::SwapLengthAndWidth(long row)
{
    if (CanTurnRow(row))
        EditRowPart(row, true, SwapSizes);
}

void CPartrixGDM::TurnPartAndBanding(long row)
{
    if (!CanTurnRow(row))
        return;
    EditRowPart(row, true, TurnWithBanding);
}

// Sizes are untouched, so pinned copies raise no question here. A part without an outline is left
// alone and no row edit is opened for it.
void CPartrixGDM::RemoveDxf(long row)
{
    if (row < 0 || row >= GetRowCount() || GetRow(row)->GetDxfOutline().IsEmpty())
        return;
    EditRowPart(row, false, [](CMilledPart& copy) { copy.ClearDxfOutline(); });
}
