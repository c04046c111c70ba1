/*
 * Lists the banding pieces to prepare, one row per requirement that passes the filter, with
 * lengths both without and with overhang. Fill follows a fixed order: columns, saved sort, cleared
 * rows, new rows, restored sort. The class overrides saving and restoring so that a default order
 * by material and length applies until the user clicks a heading.
 */
#include "bom_window/BandingRequirementsGridMgr.h"

#include "bom_window/BandingReportRules.h"
#include "bom_window/BandingReportsMgr.h"
#include "bom_window/QuickGridMgr.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "grids/CellLooks.h"
#include "grids/ui/CUGRowMode.h"
#include "materials/BandingInfo.h"
#include "materials/BandingStockData.h"
#include "materials/IBandingMaterial.h"
#include "reports/ReportsData.h"

#include <optional>

namespace
{
constexpr int BandingLetterTextId = 28;
constexpr int CaptionTextId = 16;
constexpr int TitleTextId = 31;
constexpr short Left = QuickGridMgr::AlignLeft;
constexpr short Right = QuickGridMgr::AlignRight;
} // namespace

BandingRequirementsGridMgr::BandingRequirementsGridMgr(std::shared_ptr<ReportsData> data, CUGRowMode* grid,
                                                       BandingReportsMgr* owner)
    : ReportsGridMgr(std::move(data), grid), m_owner(owner)
{
}

CString BandingRequirementsGridMgr::GetCaption() const
{
    return GetResourceText(CaptionTextId);
}

CString BandingRequirementsGridMgr::GetTitle() const
{
    return GetResourceText(TitleTextId);
}

void BandingRequirementsGridMgr::SetupColumns()
{
    const short length = CellLooks::LengthAlignment();
    // Nine headings and nine alignments, in the order of the put calls in AppendRow.
    SetColumns({25, 4193, 4496, 26, 168, 164, 165, 27, 35},
               {Left, Right, Left, Left, Left, length, length, length, length});
    SortOnHeadingClick();
}

void BandingRequirementsGridMgr::Refill()
{
    Fill(m_owner ? m_owner->GetFilter() : CString());
}

void BandingRequirementsGridMgr::SaveSort()
{
    ReportsGridMgr::SaveSort();
    const CUGRowMode* grid = GetGrid();
    // A heading click replaces the rule and stays in force across refills.
    if (!grid || grid->GetSortColumn() < 0)
        m_defaultSort = true;
    else if (GetData().WasLastSortByUser())
        m_defaultSort = false;
}

void BandingRequirementsGridMgr::RestoreSort()
{
    if (!m_defaultSort)
    {
        ReportsGridMgr::RestoreSort();
        return;
    }
    // The sorts are stable: by length, longest first, then by material.
    SortBy(WithOverhangColumn, false);
    // The last sort decides the main order, and ties keep the length order. Rows A 10, B 30, A 20
    // become B 30, A 20, A 10 after the first sort and A 20, A 10, B 30 after this one.
    SortBy(MaterialColumn, true);
}

void BandingRequirementsGridMgr::AppendRow(const BandingLengthRequirement& requirement)
{
    ReadOnlyGridData& cells = Cells();
    const long row = cells.AppendRow();
    int column = 0;
    auto put = [&](const CString& text, std::optional<double> value = std::nullopt) {
        if (auto* cell = cells.At(column, row))
        {
            cell->text = text;
            cell->sortValue = value;
        }
        ++column;
    };
    const auto& material = requirement.Material;
    CString item;
    // FormatMessage numbers its inserts: %1 is the letter text, and %2!d! prints the item number
    // as an integer.
    item.FormatMessage(L"%1%2!d!", GetResourceText(BandingLetterTextId).GetString(), requirement.ItemNumber);
    put(item, requirement.ItemNumber);
    CString quantity;
    quantity.Format(L"%d", requirement.Quantity);
    put(quantity, requirement.Quantity);
    put(BandingReportRules::NameOf(material));
    put(material ? material->GetBandingInfo().GetCode() : CString());
    put(material ? material->GetStockData().GetBin() : CString());
    // A requirement without a material still gets a full row, with default dimensions here and
    // empty texts above.
    const CDimension height = material ? material->GetBandingInfo().GetHeight() : CDimension();
    const CDimension thickness = material ? material->GetBandingInfo().GetThickness() : CDimension();
    CDimension trimmed = requirement.Length;
    // The required length includes the overhang at both ends, so it is taken off twice: 24 inches
    // with an overhang of 0.5 gives 23. Without a material the two lengths are the same.
    if (material)
        trimmed -= material->GetBandingInfo().GetOverhang().MultiplyBy(2);
    put(height.Format(), height.GetInches());
    put(thickness.Format(), thickness.GetInches());
    put(trimmed.Format(), trimmed.GetInches());
    put(requirement.Length.Format(), requirement.Length.GetInches());
}

void BandingRequirementsGridMgr::Fill(const CString& materialFilter)
{
    SetupColumns();
    CUGRowMode* grid = GetGrid();
    GridRedrawLock lock(grid);
    // Must come before the clearing, since it reads the grid's sort column and whether the user
    // made the last sort.
    SaveSort();
    ClearRowsAndSort();
    if (Data())
        for (const BandingLengthRequirement& requirement : Data()->GetBandingRequirements())
            if (BandingReportRules::Shows(requirement.Material, materialFilter))
                AppendRow(requirement);
    FinishRows();
    if (grid)
        grid->ApplyColumnSizing();
    RestoreSort();
}
