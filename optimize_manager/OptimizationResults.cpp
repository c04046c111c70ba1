/*
 * Keeps the stacks of one optimized target and the bill rows that count their stock in step with
 * each other. Edits change the stack list first, re-enter it into the naming registry through
 * Reindex, and then tell the row that FindLineItem matches by the stack's stock row. Serialize
 * stores target, stacks and rows in that order and reads them back the same way. Free functions at
 * the end order results by criteria and switch the layout style of a displayed diagram.
 */
#include "optimize_manager/OptimizationResults.h"

#include "commands/CmdHistory.h"
#include "diagrams/DiagramNamingRegistry.h"
#include "diagrams/DiagramOrders.h"
#include "diagrams/DisplayDiagram.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "diagrams/PrepareForManualEditingCmd.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "optimize/ITargetCriteria.h"
#include "optimize_manager/IOptimizedBOMLineItem.h"
#include "optimize_manager/OptimizationTarget.h"

#include <algorithm>

OptimizationResults::OptimizationResults() : m_target(std::make_shared<OptimizationTarget>()) {}

OptimizationResults::OptimizationResults(std::shared_ptr<OptimizationTarget> target)
    : m_target(std::move(target))
{
}

OptimizationResults::OptimizationResults(std::shared_ptr<OptimizationTarget> target, Stacks stacks,
                                         LineItems lineItems)
    : m_target(std::move(target)), m_diagramStacks(std::move(stacks)), m_lineItems(std::move(lineItems))
{
    // Only the order is settled here; the constructors do not enter the stacks into the naming
    // registry, which Reindex does.
    OrderDiagramStacks(m_diagramStacks);
}

OptimizationResults::~OptimizationResults() = default;

void OptimizationResults::GetDescription(CString& text) const
{
    text = CString();
    if (m_target)
        m_target->GetThicknessText(text);
}

std::shared_ptr<OptTargetCriteria> OptimizationResults::GetCriteria() const
{
    return m_target ? m_target->GetOptCriteria() : nullptr;
}

bool OptimizationResults::HasCheckedStack(bool firstCopyOnly) const
{
    return std::any_of(m_diagramStacks.begin(), m_diagramStacks.end(),
                       [&](const StackPtr& stack) { return stack->IsChecked(firstCopyOnly); });
}

// False when either side is missing, so results without criteria match no target, not even another
// one without criteria.
bool OptimizationResults::IsForTarget(const std::shared_ptr<OptTargetBase>& target) const
{
    const auto mine = GetCriteria();
    return mine && target && mine->IsEqual(target->GetCriteria());
}

// The match goes by the stack's stock spec, not by membership in m_diagramStacks, so a stack
// already taken off the list still finds its row.
OptimizationResults::LineItemPtr OptimizationResults::FindLineItem(const StackPtr& stack) const
{
    if (!stack)
        return nullptr;
    const auto& spec = stack->GetStockSpec();
    const auto found = std::find_if(m_lineItems.begin(), m_lineItems.end(), [&](const LineItemPtr& item) {
        return item && spec.HasId(item->GetSizeRow());
    });
    return found == m_lineItems.end() ? nullptr : *found;
}

void OptimizationResults::AddStack(const StackPtr& stack)
{
    m_diagramStacks.push_back(stack);
    Reindex();
    if (const auto item = FindLineItem(stack))
        item->AttachStack(stack);
}

// The result is false in two cases: the stack's row was already here, or there was none and no row
// was given. In the second case the stack is listed without a row.
bool OptimizationResults::AddStackToLineItem(const StackPtr& stack, const LineItemPtr& lineItem)
{
    m_diagramStacks.push_back(stack);
    Reindex();
    if (const auto item = FindLineItem(stack))
    {
        item->AddStack(stack);
        return false;
    }
    if (!lineItem)
        return false;
    // The given row is taken as it is, without a check that its stock row is the stack's; the
    // caller has to pass the matching one.
    m_lineItems.push_back(lineItem);
    lineItem->AddStack(stack);
    return true;
}

void OptimizationResults::RemoveFromStacks(const StackPtr& stack)
{
    // Removes every entry that points at this stack; a stack that is not listed leaves the list
    // unchanged, and the naming is still refreshed.
    m_diagramStacks.erase(std::remove(m_diagramStacks.begin(), m_diagramStacks.end(), stack),
                          m_diagramStacks.end());
    Reindex();
}

// Unlike RemoveStackAndLineItem, this leaves the row in the results even when its last stack goes.
void OptimizationResults::RemoveStack(const StackPtr& stack)
{
    RemoveFromStacks(stack);
    if (const auto item = FindLineItem(stack))
        item->DetachStack(stack);
}

OptimizationResults::LineItemPtr OptimizationResults::RemoveStackAndLineItem(const StackPtr& stack)
{
    RemoveFromStacks(stack);
    // This is an owning copy, so the row outlives its removal from m_lineItems below and can be
    // handed to the caller.
    auto item = FindLineItem(stack);
    if (!item)
        return nullptr;
    item->RemoveStack(stack);
    // Tested only after the stack is off the row: a row with two stacks stays at the first removal
    // and leaves at the second.
    if (!item->HasStacks())
        m_lineItems.erase(std::remove(m_lineItems.begin(), m_lineItems.end(), item), m_lineItems.end());
    return item;
}

void OptimizationResults::SetFancyAnnotationStyleForAll(bool fancy)
{
    for (const auto& stack : m_diagramStacks)
        stack->SetFancyAnnotationStyleForAll(fancy);
}

void OptimizationResults::ApplyPreferredStyle(int style)
{
    for (const auto& stack : m_diagramStacks)
        if (!stack->IsPinned() && stack->GetDiagram()->HasGeometry(style))
            stack->SetCurrentGeoStyle(style);
}

void OptimizationResults::Reindex()
{
    DiagramNamingRegistry::GetInstance().IndexResults(m_target, m_diagramStacks);
}

void OptimizationResults::RemapReferences(const std::shared_ptr<IdentityMapper>& mapper)
{
    if (!m_target || m_target->IsDefaultPrototype())
        return;
    // A mapped object of another class, or none, leaves the present target in place.
    if (auto mapped =
            std::dynamic_pointer_cast<OptimizationTarget>(IdentityMapper::RemapRef(mapper, m_target)))
        m_target = std::move(mapped);
}

void OptimizationResults::Serialize(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper,
                                    const LineItemFactory& lineItems)
{
    if (ar.IsStoring())
    {
        ar.WriteInt(Version);
        // Loading reads these values back in exactly this order, so a change here needs the same
        // change below and a new Version.
        IdentityMapper::SerializeRef(ar, mapper, m_target);
        ar.WriteInt(static_cast<int>(m_diagramStacks.size()));
        for (const auto& stack : m_diagramStacks)
            IdentityMapper::SerializeRef(ar, mapper, stack);
        ar.WriteInt(static_cast<int>(m_lineItems.size()));
        for (const auto& item : m_lineItems)
            IdentityMapper::SerializeNewRef(ar, mapper, lineItems,
                                            std::dynamic_pointer_cast<IManagedIdentity>(item));
        return;
    }

    ReadSchemaVersion(ar, Version);
    // The object passed in may be replaced by another, so the returned reference is what counts.
    auto target = IdentityMapper::CastRef<OptimizationTarget>(
        ar, IdentityMapper::SerializeRef(ar, mapper,
                                         m_target ? m_target : std::make_shared<OptimizationTarget>()));
    int stackCount = 0;
    ar.ReadInt(stackCount);
    if (stackCount < 0)
        ThrowBadSchema(ar);
    // No room is reserved from the counts: a damaged count runs into the end of the file instead.
    Stacks stacks;
    for (int i = 0; i < stackCount; ++i)
        stacks.push_back(IdentityMapper::CastRef<IdenticalDiagramStack>(
            ar, IdentityMapper::SerializeRef(ar, mapper, std::make_shared<IdenticalDiagramStack>())));
    // Target and stacks are taken over only once both have been read in full. The old rows are
    // dropped with them, so a failure while reading the new rows cannot leave rows of the former
    // stacks behind.
    m_target = std::move(target);
    m_diagramStacks = std::move(stacks);
    m_lineItems.clear();
    Reindex();

    int itemCount = 0;
    ar.ReadInt(itemCount);
    if (itemCount < 0)
        ThrowBadSchema(ar);
    LineItems items;
    for (int i = 0; i < itemCount; ++i)
        items.push_back(IdentityMapper::CastRef<IOptimizedBOMLineItem>(
            ar, IdentityMapper::SerializeNewRef(ar, mapper, lineItems, nullptr)));
    // The rows are gathered in a local list first, so m_lineItems holds either none or the
    // complete set.
    m_lineItems = std::move(items);
}

OptResultsPending::OptResultsPending(std::shared_ptr<OptimizationTarget> target)
    : OptimizationResults(std::move(target))
{
}

void OptResultsPending::GetDescription(CString& text) const
{
    text = L"Pending";
}

bool ResultsCriteriaLess(const std::shared_ptr<OptimizationResults>& a,
                         const std::shared_ptr<OptimizationResults>& b)
{
    const auto left = a ? a->GetCriteria() : nullptr;
    const auto right = b ? b->GetCriteria() : nullptr;
    // Results without criteria sort before those with them, and two without are equal: (none,
    // some) gives true, (some, none) and (none, none) give false. Sorting needs this consistency.
    if (!left || !right)
        return !left && right;
    return left->IsLess(*right);
}

bool SwitchDiagramStyle(const DisplayDiagram& displayDiagram, int style)
{
    const auto& stack = displayDiagram.GetStack();
    // Only a manual layout that is still missing takes the command path; an existing one is simply
    // shown.
    if (style == Diagram::Manual && !stack->GetDiagram()->HasGeometry(Diagram::Manual))
    {
        GetCmdHistory().Execute(
            std::make_shared<PrepareForManualEditingCmd>(stack, displayDiagram.GetCopyIndex()));
        return true;
    }
    // This change is applied directly, so no command goes into the history for it.
    stack->SetCurrentGeoStyle(style);
    return false;
}
