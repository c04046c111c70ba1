/*
 * Fills the recap with one row for each part and banding material that passes the filter. Fill
 * sets up the columns, saves the sort, replaces the rows and then restores the sort. The Component
 * column is optional, so the column setup and the row writer both depend on the same flag. Refill
 * takes the filter from the owning reports manager, which keeps the recap in step with the tree's
 * selection.
 */
#include "bom_window/BandingPartDetailsGridMgr.h"

#include "bom_window/BandingReportRules.h"
#include "bom_window/BandingReportsMgr.h"
#include "bom_window/QuickGridMgr.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "grids/CellLooks.h"
#include "grids/ui/CUGRowMode.h"
#include "materials/BandingInfo.h"
#include "materials/IBandingMaterial.h"
#include "project/CMilledPart.h"
#include "project/CPartID.h"
#include "reports/ReportsData.h"

#include <optional>
#include <set>

namespace
{
constexpr int BandingLetterTextId = 28;
constexpr int CaptionTextId = 5217;
constexpr int TitleTextId = 4735;
constexpr short Left = QuickGridMgr::AlignLeft;
constexpr short Right = QuickGridMgr::AlignRight;
} // namespace

BandingPartDetailsGridMgr::BandingPartDetailsGridMgr(std::shared_ptr<ReportsData> data, CUGRowMode* grid,
                                                     BandingReportsMgr* owner)
    : ReportsGridMgr(std::move(data), grid), m_owner(owner)
{
}

CString BandingPartDetailsGridMgr::GetCaption() const
{
    return GetResourceText(CaptionTextId);
}

CString BandingPartDetailsGridMgr::GetTitle() const
{
    return GetResourceText(TitleTextId);
}

void BandingPartDetailsGridMgr::ResetColumns()
{
    m_componentColumn = true;
}

void BandingPartDetailsGridMgr::SetupColumns()
{
    // The two lists run in parallel, and their order must match the order of the put calls in
    // AppendRow.
    std::vector<int> headings{4190, 4182, 4191, 4185, 21, 163, 18, 22, 24, 26, 29};
    std::vector<short> alignments{Left,  Left, Left, Left, Left, CellLooks::LengthAlignment(),
                                  Right, Left, Left, Left, Left};
    if (!m_componentColumn)
    {
        // Removed from both lists at the same position, or every later column would get its
        // neighbour's alignment.
        headings.erase(headings.begin() + ComponentColumn);
        alignments.erase(alignments.begin() + ComponentColumn);
    }
    SetColumns(headings, alignments);
    SortOnHeadingClick();
}

void BandingPartDetailsGridMgr::Refill()
{
    // Without an owner the filter is empty and every material passes the name test.
    Fill(m_owner ? m_owner->GetFilter() : CString());
}

void BandingPartDetailsGridMgr::ShowComponentColumn(bool show, bool refill)
{
    // An unchanged choice skips the refill.
    if (show == m_componentColumn)
        return;
    m_componentColumn = show;
    if (refill)
        Refill();
}

CString BandingPartDetailsGridMgr::ItemsText(const PartBandingUse& use) const
{
    const auto& requirements = Data()->GetBandingRequirements();
    // Holds each requirement once, even when several edges of the part have the same material and
    // length.
    std::set<const BandingLengthRequirement*> found;
    for (const auto& piece : use.GetPart()->GetBandingEdgeLengths())
    {
        if (piece.material != use.GetMaterial())
            continue;
        // A requirement matches by material name and by length. Lengths count as equal when
        // neither is less than the other under ExactLess, so no tolerance is added here.
        for (const auto& requirement : requirements)
            if (BandingReportRules::NameOf(requirement.Material) ==
                    BandingReportRules::NameOf(piece.material) &&
                CDimension::ExactLess()(requirement.Length, piece.length) == false &&
                CDimension::ExactLess()(piece.length, requirement.Length) == false)
                found.insert(&requirement);
    }
    // The set is ordered by address, so the requirements are walked again to list the labels in
    // their own order. Matches with item numbers 1 and 3 give two labels, each the letter text and
    // its number, joined by a comma and a space.
    CString text;
    // In requirement order.
    for (const auto& requirement : requirements)
        if (found.count(&requirement) != 0)
        {
            if (!text.IsEmpty())
                text += L", ";
            CString label;
            label.Format(L"%s%d", GetResourceText(BandingLetterTextId).GetString(), requirement.ItemNumber);
            text += label;
        }
    return text;
}

void BandingPartDetailsGridMgr::AppendRow(const PartBandingUse& use)
{
    ReadOnlyGridData& cells = Cells();
    const long row = cells.AppendRow();
    int column = 0;
    // The column advances even when there is no cell, so one missing cell does not shift the
    // values after it.
    auto put = [&](const CString& text, std::optional<double> value = std::nullopt) {
        if (auto* cell = cells.At(column, row))
        {
            cell->text = text;
            cell->sortValue = value;
        }
        ++column;
    };
    const CPartID& id = use.GetPart()->GetPartID();
    // In text mode the part id gets no numeric sort value; otherwise its number is stored beside
    // the text.
    if (GetPartIDMode() == PartIDMode::Text)
        put(use.GetPartId());
    else
        put(use.GetPartId(), id.GetNumber());
    // Skipped together with its heading, so that the later values move left by one column just as
    // the headings do.
    if (m_componentColumn)
        put(use.GetComponentName());
    put(use.GetSubAssemblyName());
    put(use.GetDescription());
    put(use.GetMaterialName());
    put(use.GetThickness().Format(), use.GetThickness().GetInches());
    put(use.FormatTotalCopies(), static_cast<double>(use.GetTotalCopies()));
    put(use.GetSizeText());
    put(use.GetEdgeLetters());
    put(use.GetMaterial() ? use.GetMaterial()->GetBandingInfo().GetCode() : CString());
    put(ItemsText(use));
}

void BandingPartDetailsGridMgr::Fill(const CString& materialFilter)
{
    SetupColumns();
    CUGRowMode* grid = GetGrid();
    GridRedrawLock lock(grid);
    // The sort must be saved before the next call clears it, and it is restored only after the new
    // rows are in place.
    SaveSort();
    ClearRowsAndSort();
    if (Data())
        for (const PartBandingUse& use : Data()->GetPartBandingUses())
            if (BandingReportRules::Shows(use.GetMaterial(), materialFilter))
                AppendRow(use);
    FinishRows();
    if (grid)
        grid->ApplyColumnSizing();
    RestoreSort();
}
