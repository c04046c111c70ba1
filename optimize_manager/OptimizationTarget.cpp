/*
 * Holds what the engine may work with for one material at one thickness: the criteria, the stock
 * rows that can still supply a piece, and the pinned stacks. The criteria supply the material,
 * from which RefreshStock collects the rows, setting the inventory against the pinned counts in
 * the registry. The reset and restore methods clear the parts or their pinned copies, let the
 * stacks enter their pins again and only then refresh the stock. Loading replaces criteria, stock
 * and stacks together after reading them.
 */
#include "optimize_manager/OptimizationTarget.h"

#include "diagrams/IdenticalDiagramStack.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "materials/IMaterialData.h"
#include "materials/IOptimizableMaterial.h"
#include "materials/IOptimizableSize.h"
#include "materials/PinnedItemsRegistry.h"
#include "optimize/ITargetCriteria.h"
#include "optimize/NominalThicknessBasedOptTarget.h"
#include "optimize/StockRowComparisons.h"
#include "optimize/ThicknessBasedOptTarget.h"
#include "optimize_manager/OptJobFactory.h"
#include "project/MaterialRelink.h"

#include <algorithm>

OptimizationTarget::OptimizationTarget() : m_criteria(std::make_shared<ThicknessBasedOptTarget>()) {}

OptimizationTarget::OptimizationTarget(std::shared_ptr<OptTargetCriteria> criteria,
                                       const PinnedItemsRegistry& registry)
    : m_criteria(std::move(criteria))
{
    // A new target starts out as not optimized, which the second argument brings about.
    RefreshStock(registry, true);
}

std::shared_ptr<IOptimizableMaterial> OptimizationTarget::GetMaterial() const
{
    return m_criteria ? m_criteria->GetMaterial() : nullptr;
}

void OptimizationTarget::GetThicknessText(CString& text) const
{
    text = CString();
    if (m_criteria)
        m_criteria->GetThicknessText(text);
}

// Rebuilds the list from nothing, so a target without material ends up with no stock. Without
// invalidate the optimized state is left alone.
void OptimizationTarget::RefreshStock(const PinnedItemsRegistry& registry, bool invalidate)
{
    m_stock.clear();
    const auto material = GetMaterial();
    if (material)
    {
        // The criteria need no null test in here: GetMaterial answers a material only when there
        // are criteria.
        material->CollectStockRows(m_stock, [&](const IOptimizableSize& row) {
            if (!m_criteria->AcceptsStock(row))
                return false;
            // A row that is neither unlimited nor can be bought needs an unpinned piece: with 5 in
            // inventory, 4 pinned copies leave it in and 5 shut it out.
            return row.IsUnlimited() || row.CanBuyMore() ||
                   row.GetInventoryCount() > registry.GetPinnedStockCount(&row);
        });
    }
    if (invalidate)
        SetOptimized(false);
}

void OptimizationTarget::RemoveStack(const std::shared_ptr<IdenticalDiagramStack>& stack)
{
    m_stacks.erase(std::remove(m_stacks.begin(), m_stacks.end(), stack), m_stacks.end());
}

void OptimizationTarget::GetMaterialName(CString& name) const
{
    const auto material = GetMaterial();
    name = material ? material->GetMaterialData().GetDisplayName() : CString();
}

int OptimizationTarget::GetMaterialKind() const
{
    return m_criteria ? m_criteria->GetMaterialKind() : 0;
}

std::shared_ptr<ITargetCriteria> OptimizationTarget::GetCriteria() const
{
    return m_criteria;
}

// The target must already be owned by a shared pointer, because shared_from_this has no owner to
// share otherwise.
std::shared_ptr<IOptJobFactory> OptimizationTarget::CreateJobFactory()
{
    return std::make_shared<OptJobFactory>(shared_from_this());
}

void OptimizationTarget::RenewCriteria()
{
    // Criteria of another class are not cloned and stay the same object; the stacks below are
    // given the material in either case.
    if (const auto criteria = std::dynamic_pointer_cast<ThicknessBasedOptTarget>(m_criteria))
        m_criteria = criteria->Clone();
    for (const auto& stack : m_stacks)
        stack->GetDiagram()->GetStockSpec().SetMaterial(GetMaterial());
}

void OptimizationTarget::RelinkToDatabase()
{
    // The parts of an opened project take the database's object of their material; the target
    // and its pinned stacks take the same one, or the parts find no target of their material and
    // are laid out again beside the diagrams that hold them.
    const auto criteria = std::dynamic_pointer_cast<ThicknessBasedOptTarget>(m_criteria);
    if (!criteria || !criteria->GetMaterial())
        return;
    const auto linked = FindOrAddDatabaseMaterial(criteria->GetMaterial());
    // The criteria object is changed in place, so whoever shares it sees the new material too.
    // ResetTarget calls RenewCriteria beforehand, which confines the change to the clone.
    if (linked && linked != criteria->GetMaterial())
        criteria->SetMaterial(linked);
    // Runs even when the criteria already had the database's object, since a stack's spec may
    // still refer to another copy of the material.
    for (const auto& stack : m_stacks)
    {
        stack->GetDiagram()->GetStockSpec().SetMaterial(GetMaterial());
        // The stack resolves its stock after its spec has received the material, so the order of
        // these two calls matters.
        stack->ResolveStock();
    }
}

void OptimizationTarget::ResetTarget(PinnedItemsRegistry& registry, bool keepParts)
{
    if (keepParts)
        ClearPinnedCopies(true);
    else
    {
        ClearParts();
        RenewCriteria();
        RelinkToDatabase();
    }
    // The pinned copies were only zeroed, not handed back to the placed ones: counting them again
    // must leave the placed copies alone, or each reset takes them from placed once more.
    for (const auto& stack : m_stacks)
        stack->RestorePinnedItems(registry);
    // Comes last because it weighs the inventory against the registry's pinned counts, which the
    // stacks have just renewed.
    RefreshStock(registry, true);
}

// Unlike ResetTarget, this does not relink the material to the database, and it restores only the
// stacks that are pinned.
void OptimizationTarget::RestorePinnedState(PinnedItemsRegistry& registry, bool keepParts)
{
    if (keepParts)
        ClearPinnedCopies(false);
    else
    {
        ClearParts();
        RenewCriteria();
    }
    RestorePinnedStacks(registry);
    RefreshStock(registry, !keepParts);
}

void OptimizationTarget::RestorePinnedStacks(PinnedItemsRegistry& registry)
{
    for (const auto& stack : m_stacks)
        if (stack->IsPinned())
            stack->RestorePinnedItems(registry);
}

// Leaves the stock list and the optimized state untouched; a caller that needs the stock to follow
// the pins has to call RefreshStock itself.
void OptimizationTarget::ReapplyPins(PinnedItemsRegistry& registry)
{
    ClearPinnedCopies(true);
    RestorePinnedStacks(registry);
}

namespace
{
// Makes the empty criteria object for a stored type tag; an unknown tag gives null. A new criteria
// class needs a case here before it can be loaded.
IdentityMapper::Object MakeCriteria(unsigned typeTag)
{
    switch (typeTag)
    {
    case ThicknessBasedOptTarget::TypeTag:
        return std::make_shared<ThicknessBasedOptTarget>();
    case NominalThicknessBasedOptTarget::TypeTag:
        return std::make_shared<NominalThicknessBasedOptTarget>();
    default:
        return nullptr;
    }
}

// A stored count: negative is a damaged file. Nothing is reserved from it, so a damaged count
// runs into the end of the file instead of exhausting memory.
int ReadCount(ArchiveWrapper& ar)
{
    int count = 0;
    ar.ReadInt(count);
    if (count < 0)
        ThrowBadSchema(ar);
    return count;
}
} // namespace

void OptimizationTarget::SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper)
{
    // The base part comes first in both directions, ahead of this class's own version number.
    SerializeBase(ar, mapper);
    if (ar.IsStoring())
    {
        ar.WriteInt(Version);
        IdentityMapper::SerializeNewRef(ar, mapper, MakeCriteria, m_criteria);
        ar.WriteInt(static_cast<int>(m_stock.size()));
        for (const auto& row : m_stock)
            IdentityMapper::SerializeNewRef(ar, mapper, CreateOptimizableSize,
                                            std::dynamic_pointer_cast<IManagedIdentity>(row));
        ar.WriteInt(static_cast<int>(m_stacks.size()));
        for (const auto& stack : m_stacks)
            IdentityMapper::SerializeRef(ar, mapper, stack);
        return;
    }
    ReadSchemaVersion(ar, Version);
    // The criteria are checked against the class that RenewCriteria and RelinkToDatabase cast to,
    // so loaded criteria can be cloned and relinked.
    auto criteria = IdentityMapper::CastRef<ThicknessBasedOptTarget>(
        ar, IdentityMapper::SerializeNewRef(ar, mapper, MakeCriteria, nullptr));
    Stock stock;
    // The count is read once, as the loop starts: 3 reads three rows, with i at 3, 2 and 1, and 0
    // reads none.
    for (int i = ReadCount(ar); i > 0; --i)
        stock.push_back(IdentityMapper::CastRef<IOptimizableSize>(
            ar, IdentityMapper::SerializeNewRef(ar, mapper, CreateOptimizableSize, nullptr)));
    Stacks stacks;
    for (int i = ReadCount(ar); i > 0; --i)
        stacks.push_back(IdentityMapper::CastRef<IdenticalDiagramStack>(
            ar, IdentityMapper::SerializeRef(ar, mapper, std::make_shared<IdenticalDiagramStack>())));
    // Nothing is assigned before all three have been read, so a failure on the way leaves the
    // former criteria, stock and stacks in place.
    m_criteria = std::move(criteria);
    m_stock = std::move(stock);
    m_stacks = std::move(stacks);
}

void OptimizationTarget::KeepRef(std::shared_ptr<IdentityMapper> mapper)
{
    // The returned reference is not stored, so the target goes on holding the same criteria
    // object.
    IdentityMapper::RemapRef(mapper, m_criteria);
}
