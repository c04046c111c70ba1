/*
 * Books diagram stacks against one stock row and keeps running totals of pieces from inventory and
 * of pro-rated quantities. AddStack updates the totals as it appends, while attaching, detaching
 * and removing change only the list, so Recalculate has to follow before the totals are right
 * again. The getters choose between whole pieces and pro-rated figures at each call, and the
 * derived row supplies the prices for both. Saving stores the totals with the stacks, and loading
 * takes them as stored without booking again.
 */
#include "reports/StockBOMLineItem.h"

#include "diagrams/IdenticalDiagramStack.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "foundation/PreferenceIds.h"
#include "materials/CVendor.h"
#include "materials/IOptimizableSize.h"
#include "materials/MaterialPrefs.h"
#include "project/CMilledPart.h"
#include "reports/StoredCounts.h"

#include <algorithm>
#include <utility>

StockBOMLineItem::StockBOMLineItem(std::shared_ptr<IOptimizableSize> row) : m_row(std::move(row)) {}

bool StockBOMLineItem::IsProRated()
{
    return MaterialPrefs::GetBool(PrefId::PickListProRateCosts, false);
}

void StockBOMLineItem::AddStack(const StackPtr& stack)
{
    BookStack(*stack);
    m_stacks.push_back(stack);
}

void StockBOMLineItem::RemoveStack(const StackPtr& stack)
{
    // Compares object addresses, so another stack object with the same content stays in the list.
    std::erase_if(m_stacks, [&](const StackPtr& s) { return s.get() == stack.get(); });
}

// Summed from the list at each call, so unlike the booked totals it follows an attached or
// detached stack at once.
double StockBOMLineItem::GetPieceCount() const
{
    double pieces = 0;
    for (const auto& stack : m_stacks)
        pieces += stack->GetCount();
    return pieces;
}

double StockBOMLineItem::GetQuantityPerCopy(const IdenticalDiagramStack& stack) const
{
    double quantity = 0;
    for (const auto& drawn : stack.GetCurrentDrawnParts())
        if (drawn && drawn->GetPart())
            quantity += GetPartQuantity(*drawn->GetPart());
    return quantity;
}

// Splits the copies between stock in hand and purchase. With an inventory of 10, 7 pieces already
// used and 5 copies of 0.5 each, 3 come from inventory; the pro-rated quantity grows by 2.5 and
// its inventory share by 1.5.
void StockBOMLineItem::BookStack(const IdenticalDiagramStack& stack)
{
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge
    // unsigned number.
    const unsigned copies = static_cast<unsigned>(std::max(stack.GetCount(), 0));
    const double perCopy = GetQuantityPerCopy(stack);
    m_proRatedQuantity += copies * perCopy;
    // Stands as it is for an unlimited row: every copy comes from inventory and nothing is left to
    // buy.
    unsigned fromInventory = copies;
    if (!m_row->IsUnlimited())
    {
        const auto used = static_cast<unsigned>(GetPieceCount());
        const unsigned inventory = m_row->GetInventoryCount();
        // Unsigned subtraction would wrap when more is used than the inventory holds, hence the
        // comparison first.
        const unsigned left = inventory > used ? inventory - used : 0;
        fromInventory = std::min(left, copies);
    }
    m_piecesFromInventory += fromInventory;
    m_proRatedFromInventory += fromInventory * perCopy;
}

void StockBOMLineItem::Recalculate()
{
    m_piecesFromInventory = 0;
    m_proRatedQuantity = 0;
    m_proRatedFromInventory = 0;
    // The list must be empty before booking starts. AddStack counts the stacks already listed as
    // used and appends the new one, so a full list would use up inventory twice and double every
    // stack.
    const Stacks stacks = std::exchange(m_stacks, {});
    for (const auto& stack : stacks)
        AddStack(stack);
}

void StockBOMLineItem::Serialize(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(Version);
        IdentityMapper::SerializeRef(ar, mapper, m_row);
        ar.WriteDouble(m_proRatedQuantity).WriteDouble(m_proRatedFromInventory);
        ar.WriteInt(static_cast<int>(m_piecesFromInventory));
        ar.WriteInt(static_cast<int>(m_stacks.size()));
        for (const auto& stack : m_stacks)
            IdentityMapper::SerializeRef(ar, mapper, stack);
        return;
    }
    ReadSchemaVersion(ar, Version);
    // The default row shows the mapper what kind to expect; a row that TakeRow refuses ends the
    // load with the bad-schema error.
    auto row = IdentityMapper::CastRef<IOptimizableSize>(
        ar, IdentityMapper::SerializeRef(ar, mapper, CreateDefaultRow()));
    if (!TakeRow(row))
        ThrowBadSchema(ar);
    int pieces = 0;
    ar.ReadDouble(m_proRatedQuantity).ReadDouble(m_proRatedFromInventory).ReadInt(pieces);
    // The unsigned count is stored in an int's bits.
    m_piecesFromInventory = static_cast<unsigned>(pieces);
    const int count = ReadBOMCount(ar);
    Stacks stacks;
    for (int i = 0; i < count; ++i)
        stacks.push_back(IdentityMapper::CastRef<IdenticalDiagramStack>(
            ar, IdentityMapper::SerializeRef(ar, mapper, std::make_shared<IdenticalDiagramStack>())));
    // The old list is replaced only after every reference has been read.
    m_stacks = std::move(stacks);
}

// A reference that maps to nothing or to another type is kept as it was. The totals are not booked
// again here.
void StockBOMLineItem::Remap(std::shared_ptr<IdentityMapper> mapper)
{
    if (auto mapped = std::dynamic_pointer_cast<IOptimizableSize>(IdentityMapper::RemapRef(mapper, m_row)))
        TakeRow(mapped);
    for (auto& stack : m_stacks)
        if (auto mapped =
                std::dynamic_pointer_cast<IdenticalDiagramStack>(IdentityMapper::RemapRef(mapper, stack)))
            stack = mapped;
}

double StockBOMLineItem::GetQuantity() const
{
    return IsProRated() ? m_proRatedQuantity : GetPieceCount();
}

double StockBOMLineItem::GetFromInventory() const
{
    return IsProRated() ? m_proRatedFromInventory : m_piecesFromInventory;
}

double StockBOMLineItem::GetToBuy() const
{
    // Calculated in double, so nothing wraps: 12 pieces with 5 from inventory leave 7 to buy.
    return IsProRated() ? m_proRatedQuantity - m_proRatedFromInventory
                        : GetPieceCount() - m_piecesFromInventory;
}

CMoney StockBOMLineItem::GetUnitCost() const
{
    return IsProRated() ? GetRowUnitCost() : GetPieceCost();
}

CMoney StockBOMLineItem::GetCost() const
{
    // Read once, so that unit cost and quantity belong to the same mode.
    const bool proRated = IsProRated();
    const CMoney unit = proRated ? GetRowUnitCost() : GetPieceCost();
    return unit.MultiplyBy(proRated ? m_proRatedQuantity : GetPieceCount());
}

CMoney StockBOMLineItem::GetPrice() const
{
    const bool proRated = IsProRated();
    const CMoney unit = proRated ? GetRowUnitPrice() : GetPiecePrice();
    return unit.MultiplyBy(proRated ? m_proRatedQuantity : GetPieceCount());
}

CString StockBOMLineItem::GetUnitsText() const
{
    return IsProRated() ? GetSchemeUnitText() : GetPieceUnitText();
}

bool StockBOMLineItem::IsTaxable1() const
{
    return m_row->IsTaxable1();
}

bool StockBOMLineItem::IsTaxable2() const
{
    return m_row->IsTaxable2();
}

CString StockBOMLineItem::GetVendorText() const
{
    const auto vendor = m_row->GetVendor();
    return vendor ? vendor->GetDisplayName() : CString();
}

CString StockBOMLineItem::GetBinText() const
{
    return m_row->GetBin();
}

double StockBOMLineItem::GetThickness() const
{
    return m_row->GetThickness().GetInches();
}
