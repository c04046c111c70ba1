/*
 * Turns the pick lists of an older locked project into bills, optimization targets and results.
 * Read drives it: it first takes the aggregate lists from the archive into the member vectors, in
 * the order the file stores them, then converts them and drops the old objects. Dimensioned lumber
 * and sheet goods share ConvertLayoutItems, which finds a target for an item's stock row, turns
 * the item's layouts into diagram stacks and gathers the stacks under one result per target. Rough
 * lumber, other items and labor carry no diagrams and go straight into their bills. The archive
 * must stand at the start of the first list when Read is called.
 */
#include "legacy/LegacyLayoutSetReader.h"

#include "diagrams/Diagram.h"
#include "diagrams/DiagramOrders.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "diagrams/StockSpec.h"
#include "document/CPKRDoc.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/ResourceText.h"
#include "legacy/CLayoutPLI.h"
#include "legacy/CNonMilledPLI.h"
#include "legacy/CPLAggregate.h"
#include "legacy/CRoughLumberPLI.h"
#include "legacy/ConvertNMBanding.h"
#include "legacy/LayoutReadContext.h"
#include "legacy/LegacyArchive.h"
#include "legacy/LegacyTexts.h"
#include "materials/CDimLumber.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNMBanding.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/FindByName.h"
#include "materials/IBandingMaterial.h"
#include "materials/IDLSC.h"
#include "materials/IRLSC.h"
#include "materials/ISGSC.h"
#include "optimize/NominalThicknessBasedOptTarget.h"
#include "optimize/RLTargetCriteria.h"
#include "optimize_bom/BOMOptMgr.h"
#include "optimize_bom/BOMOptMgrBlock.h"
#include "optimize_bom/OptTargetsMgr.h"
#include "optimize_bom/RLOptTarget.h"
#include "optimize_manager/OptimizationResults.h"
#include "optimize_manager/OptimizationTarget.h"
#include "platform/core/CArchive.h"
#include "project/DefaultMaterials.h"
#include "reports/BOM.h"
#include "reports/BandingBOM.h"
#include "reports/BandingBOMLineItem.h"
#include "reports/LaborBOM.h"
#include "reports/NonMilledBOM.h"
#include "reports/RLBOMLineItem.h"
#include "reports/StockBOMs.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace legacy
{
namespace
{
// From this document schema a labor list follows the other-items list.
constexpr UINT LaborListSchema = 0x8000000B;
// Version 7 files keep the banding bill after the lists.
constexpr DWORD BandingBillVersion = 7;
// Both ends are inclusive: ConvertTopLevelLayout asks a layout for every integer from the first to
// the last and skips those it has no layout for.
constexpr int FirstGeometryStyle = Diagram::StdLayout;
constexpr int LastGeometryStyle = Diagram::MaxBottomOffCut;

// Appends to the list without clearing it, so it relies on the vectors being empty; Read empties
// them again when it is done.
template <class Aggregate>
void ReadAggregateList(CArchive& ar, std::vector<std::unique_ptr<Aggregate>>& list)
{
    // A throwaway instance supplies the runtime class that ReadOwned is given for the objects it
    // reads.
    const CRuntimeClass* aggregateClass = Aggregate().GetRuntimeClass();
    for (ULONGLONG n = ar.ReadCount(); n > 0; --n)
        list.push_back(ReadOwned<Aggregate>(ar, aggregateClass));
}

// Sheet goods by their stock's thickness; dimensioned lumber by its nominal size.
std::shared_ptr<ITargetCriteria> MakeCriteria(const std::shared_ptr<CSheetGoodEx>& material,
                                              const IOptimizableSize& row)
{
    return std::make_shared<ThicknessBasedOptTarget>(material, row.GetThickness());
}

// The type of the material pointer picks the overload, so ConvertLayoutItems can group by
// thickness or by nominal size without a branch of its own.
std::shared_ptr<ITargetCriteria> MakeCriteria(const std::shared_ptr<CDimLumber>& material,
                                              const IOptimizableSize& row)
{
    return std::make_shared<NominalThicknessBasedOptTarget>(material, row.GetNominalSize());
}
} // namespace

// Null entries are skipped, and the HasPart test lets several items feed the same target: items
// with parts A, B and then B, C leave it holding A, B and C.
void AddItemPartsToTarget(const std::vector<CMilledPart*>& parts, OptTargetBase& target)
{
    for (CMilledPart* part : parts)
        if (part && !target.HasPart(part))
            target.AddPart(part);
    // Set even when the list is empty, since the stored result counts as an optimization already
    // made.
    target.SetOptimized(true);
}

// The reader keeps references to the contents and the archive and a plain pointer to the banding
// list, so these must outlive it. The manager stays null when the contents have no optimization.
LegacyLayoutSetReader::LegacyLayoutSetReader(ProjectContents& contents, ArchiveWrapper& ar,
                                             const BandingList* bandings, NumberedParts parts)
    : m_contents(contents), m_ar(ar), m_bandings(bandings), m_parts(std::move(parts)),
      m_manager(contents.optimization ? GetBOMOptMgr(*contents.optimization) : nullptr)
{
}

// Defined here because the header only declares the aggregate classes, and destroying the
// unique_ptr members needs their full types.
LegacyLayoutSetReader::~LegacyLayoutSetReader() = default;

// The order of the reads is the order of the file. Conversion starts after the last read and uses
// the archive only to report a bad schema.
void LegacyLayoutSetReader::Read(DWORD documentVersion)
{
    CArchive& ar = m_ar.GetArchive();
    {
        // Holds the numbered parts and the packing option while the lists are read. The enclosing
        // block ends it before the banding bill and the conversions.
        const LayoutReadContext context(m_parts, m_contents.settings.GetOptimizationOptions().packingOther);
        ReadAggregateList(ar, m_roughLumber);
        ReadAggregateList(ar, m_dimLumber);
        ReadAggregateList(ar, m_sheetGoods);
        ReadAggregateList(ar, m_otherItems);
        // A file of an earlier schema has no labor list; trying to read one would take the bytes
        // that follow as its count.
        if (m_ar.GetObjectSchema() >= LaborListSchema)
            ReadAggregateList(ar, m_labor);
    }
    if (documentVersion >= BandingBillVersion)
    {
        // The stored bill has to be read even without a manager, or the archive would be left in
        // the middle of it. The scratch bill takes the rows in that case.
        BandingBOM scratch;
        // With a manager the rows go into the project's own bill, before ConvertOtherItems merges
        // further bandings into it.
        BandingBOM& bill = m_manager ? *m_manager->GetBOM()->GetBandingBOM() : scratch;
        bill.SerializeSections(m_ar);
    }
    if (m_manager)
    {
        ConvertRoughLumber();
        ConvertDimLumber();
        ConvertSheetGoods();
        ConvertOtherItems();
        ConvertLabor();
    }
    m_roughLumber.clear();
    m_dimLumber.clear();
    m_sheetGoods.clear();
    m_otherItems.clear();
    m_labor.clear();
}

// Each aggregate becomes one entry with a single target and a row per item. The amounts, areas and
// perimeters are taken over as stored.
void LegacyLayoutSetReader::ConvertRoughLumber()
{
    RoughLumberBOM& bill = *m_manager->GetBOM()->GetRoughLumberBOM();
    for (const auto& aggregate : m_roughLumber)
    {
        const auto& material = aggregate->GetMaterial();
        auto entry = std::make_shared<NamedRoughLumberBOM>(material);
        // The estimate was made: the target holds no parts and only the entry knows it.
        const auto& items = aggregate->GetItems();
        // The first item's stock row stands for the whole aggregate. With no items, or no row on
        // the first one, the criteria get a default CDimension.
        const CDimension thickness = !items.empty() && items.front()->GetStockRow()
                                         ? items.front()->GetStockRow()->GetThickness()
                                         : CDimension();
        auto target = std::make_shared<RLOptTarget>(std::make_shared<RLTargetCriteria>(material, thickness));
        target->SetOptimized(true);
        entry->AddTarget(target);
        for (const auto& item : items)
        {
            auto row = std::make_shared<RLBOMLineItem>(item->GetStockRow());
            row->AddUsage(item->GetAmount(), item->GetPlacedArea(), item->GetPlacedPerimeter());
            entry->AddLineItem(row);
        }
        // Costs are worked out once the rows are in, before the entry joins the bill.
        entry->RecalculateCosts();
        bill.AddLineItem(entry);
    }
}

void LegacyLayoutSetReader::ConvertDimLumber()
{
    ConvertLayoutItems<CDimLumberAggregate, DimLumberBOM, DLBOMLineItem>(
        m_dimLumber, *m_manager->GetBOM()->GetDimLumberBOM());
}

void LegacyLayoutSetReader::ConvertSheetGoods()
{
    ConvertLayoutItems<CSGAggregate, SheetGoodsBOM, SGBOMLineItem>(m_sheetGoods,
                                                                   *m_manager->GetBOM()->GetSheetGoodsBOM());
}

// Builds one bill entry per aggregate. Items whose stock rows lead to the same target share one
// OptimizationResults: two such items with 2 and 3 stacks give one result with 5 stacks and two
// line items, while an item for another target gets a result of its own.
template <class Aggregate, class Bill, class Row>
void LegacyLayoutSetReader::ConvertLayoutItems(const std::vector<std::unique_ptr<Aggregate>>& aggregates,
                                               Bill& bill)
{
    OptTargetsMgr& targets = *m_manager->GetOptTargets();
    const PinnedItemsRegistry& registry = m_manager->GetPinnedItemsRegistry();
    for (const auto& aggregate : aggregates)
    {
        const auto& material = aggregate->GetMaterial();
        using Entry = typename Bill::Entries::value_type::element_type;
        auto entry = std::make_shared<Entry>(material);
        for (const auto& item : aggregate->GetItems())
        {
            // Without a stock row there is neither a size to choose a target by nor stock to draw
            // on, so the item is left out.
            const auto stockRow = item->GetTypedStockRow();
            if (!stockRow)
                continue;
            auto target = std::dynamic_pointer_cast<OptimizationTarget>(
                targets.GetTargetForCriteria(MakeCriteria(material, *stockRow), registry));
            // The results need an OptimizationTarget; a null target or one of another kind ends
            // the load as a bad schema.
            if (!target)
                ThrowBadSchema(m_ar);
            auto row = std::make_shared<Row>(stockRow);
            OptimizationResults::Stacks stacks;
            for (const auto& layout : item->GetLayouts())
            {
                // A layout marked as a duplicate gets no stack of its own; the size of a stack
                // comes from the extra copies of the layout that is converted.
                if (layout->GetDuplicateOf())
                    continue;
                // Must come before the conversion, which builds its StockSpec from the layout's
                // stock.
                layout->SetStock(stockRow);
                layout->SetMaterial(target->GetMaterial());
                stacks.push_back(ConvertTopLevelLayout(*target, *layout));
            }
            for (const auto& stack : stacks)
                row->AddStack(stack);

            auto& results = entry->GetResults();
            const auto found = std::find_if(results.begin(), results.end(), [&](const auto& existing) {
                return existing->IsForTarget(target);
            });
            std::shared_ptr<OptimizationResults> holder;
            if (found == results.end())
            {
                AddItemPartsToTarget(item->GetParts(), *target);
                holder = std::make_shared<OptimizationResults>(target, stacks,
                                                               OptimizationResults::LineItems{row});
                results.push_back(holder);
            }
            else
            {
                holder = *found;
                // Taken by reference, so the new stacks land in the result already held by the
                // entry.
                auto& held = holder->GetDiagramStacks();
                held.insert(held.end(), stacks.begin(), stacks.end());
                holder->GetBOMLineItems().push_back(row);
                // The parts go to the target the found result holds, which need not be the same
                // object as the one looked up for this item.
                AddItemPartsToTarget(item->GetParts(), *holder->GetTarget());
            }
            // Repeated after every item, because stacks appended to an existing result may fall
            // out of order.
            OrderDiagramStacks(holder->GetDiagramStacks());
            entry->AddLineItem(row);
        }
        // Waits until the last item is merged, as a later item can still add stacks to an earlier
        // result and reorder them.
        for (const auto& results : entry->GetResults())
            results->Reindex();
        entry->RecalculateCosts();
        bill.AddLineItem(entry);
    }
}

// Makes one diagram holding a geometry for each style the layout has, and wraps it in a stack of
// identical copies. Throws a bad schema when a part does not fit the stock or the copy count is
// too large.
std::shared_ptr<IdenticalDiagramStack>
LegacyLayoutSetReader::ConvertTopLevelLayout(const OptimizationTarget& target, CTopLevelLayout& layout) const
{
    const auto material = target.GetMaterial();
    // The last argument is true only for a material that is present and is not sheet stock; a null
    // material gives false.
    const StockSpec stock(material, layout.GetStock(), material && !material->IsSheetStock());
    const int lengthTrim = stock.GetLRTrim().GetFixedValue();
    const int widthTrim = stock.GetTBTrim().GetFixedValue();
    // Adds in 64 bits so that a damaged coordinate is caught instead of overflowing: 2147483600
    // with a trim of 100 gives 2147483700, above the LONG maximum of 2147483647, and is refused.
    const auto shifted = [this](LONG value, int trim) {
        const int64_t moved = static_cast<int64_t>(value) + trim;
        if (moved < std::numeric_limits<LONG>::min() || moved > std::numeric_limits<LONG>::max())
            ThrowBadSchema(m_ar);
        return static_cast<int>(moved);
    };
    auto geometries = std::make_shared<Diagram::Geometries>();
    Diagram::GeoStatsMap stats;
    for (int style = FirstGeometryStyle; style <= LastGeometryStyle; ++style)
    {
        if (!layout.HasLayoutForStyle(style))
            continue;
        // The placed parts are plain pointers obtained from this object, so they are used up
        // within the same pass of the loop.
        const std::unique_ptr<CTopLevelLayout> alternative = layout.GetLayoutForStyle(style);
        if (!alternative)
            continue;
        DrawnPart::Vector parts;
        for (const LegacyPlacedPart* placed : alternative->GetPlacedParts())
        {
            // A leaf without a part has nothing to draw.
            if (!placed || !placed->part)
                continue;
            // The stored rectangle lies in the trimmed frame; a diagram's lies on the whole sheet. A
            // part the current reader would refuse on the sheet makes the file damaged here too, or
            // the project would save as a file that cannot be opened again.
            const RECT& stored = placed->rect;
            // Left and right move by the length trim, top and bottom by the width trim, so the
            // size stays the same. With trims of 10 and 5, the stored (0, 0, 100, 50) becomes (10,
            // 5, 110, 55).
            const CRect rect(shifted(stored.left, lengthTrim), shifted(stored.top, widthTrim),
                             shifted(stored.right, lengthTrim), shifted(stored.bottom, widthTrim));
            if (!Diagram::FitsStock(rect, stock))
                ThrowBadSchema(m_ar);
            parts.push_back(std::make_shared<DrawnPart>(placed->part, rect, placed->rotated));
        }
        (*geometries)[style] = std::move(parts);
        // Taken from the same alternative as the parts, so both maps describe one arrangement
        // under one key. A style skipped above has no key in either.
        stats[style] = GeometryBasedStats(alternative->GetCutCount(true), alternative->GetCutLength(true),
                                          alternative->GetCutCount(false), alternative->GetCutLength(false));
    }
    auto diagram = std::make_shared<Diagram>(stock, geometries, stats);
    PresentationState state;
    state.IsFancyAnnotationStyle = material && material->GetMaterialData().UsesFancyPartAnnotation();
    // The stack counts the original too, so extra copies must stay below the limit: MaxCopies - 1
    // is the largest accepted value and gives a stack of MaxCopies.
    if (layout.GetExtraCopies() >= IdenticalDiagramStack::MaxCopies)
        ThrowBadSchema(m_ar);
    return std::make_shared<IdenticalDiagramStack>(diagram, layout.GetExtraCopies() + 1, state,
                                                   layout.GetStyle());
}

// The banding category is recognized by an exact match of its name with the resource text. Items
// without a material are dropped.
void LegacyLayoutSetReader::ConvertOtherItems()
{
    const CString bandingCategory = GetResourceText(EdgeBandingCategoryText);
    BOM& bom = *m_manager->GetBOM();
    for (const auto& aggregate : m_otherItems)
    {
        const bool banding = aggregate->GetName() == bandingCategory;
        for (const auto& item : aggregate->GetItems())
        {
            if (!item->GetMaterial())
                continue;
            if (banding)
                if (auto row = ConvertBandingItem(*item))
                {
                    // Handled as banding, so the item must not reach the other-items bill below as
                    // well.
                    bom.GetBandingBOM()->AddOrMergeLineItem(row);
                    continue;
                }
            bom.GetNonMilledBOM()->FindOrAddItem(item->GetMaterial())->AddQuantity(item->GetAmount());
        }
    }
}

// An item of the banding category that holds no legacy banding is kept as an other item; a
// banding of a name neither the default nor the list knows keeps its own values, converted.
std::shared_ptr<BandingBOMLineItem> LegacyLayoutSetReader::ConvertBandingItem(const CNonMilledPLI& item) const
{
    auto banding = std::dynamic_pointer_cast<CNMBanding>(item.GetMaterial());
    if (!banding)
        return nullptr;
    // Looking the name up first lets the row share a banding the project already knows; converting
    // makes a separate one.
    auto material = FindLegacyBanding(banding->GetName());
    if (!material)
        material = ConvertNMBanding(banding);
    auto row = std::make_shared<BandingBOMLineItem>(material);
    // The item's amount is taken as the banding length without any conversion.
    row->SetLength(item.GetAmount());
    return row;
}

// A null list counts as an empty one, and ConvertBandingItem then falls back to converting the
// item's own banding.
std::shared_ptr<IBandingMaterial> LegacyLayoutSetReader::FindLegacyBanding(const CString& name) const
{
    const auto fallback = GetDefaultBanding();
    if (fallback && fallback->GetName() == name)
        return fallback;
    return m_bandings ? FindByName(*m_bandings, name) : nullptr;
}

// Adds the hours of each aggregate to the row of its labor material; an aggregate without a
// material is dropped.
void LegacyLayoutSetReader::ConvertLabor()
{
    LaborBOM& bill = *m_manager->GetBOM()->GetLaborBOM();
    for (const auto& aggregate : m_labor)
        if (aggregate->GetMaterial())
            bill.FindOrAddLaborItem(aggregate->GetMaterial())->AddHours(aggregate->GetHours());
}
}
