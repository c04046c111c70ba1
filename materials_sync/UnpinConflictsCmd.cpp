/*
 * Renames conflicting project materials to their database names and un-pins the stacks the
 * conflicts touch, as one undoable command. The first Do fills three lists through Prepare; Undo
 * and later runs of Do work from those lists alone. The name lists are two-way stores: a pass
 * through SwapNames leaves in them what the next pass must restore, so Do and Undo have to
 * alternate.
 */
#include "materials_sync/UnpinConflictsCmd.h"

#include "commands/IDoc.h"
#include "diagrams/IDiagramStackMgr.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "foundation/ResourceText.h"
#include "materials/CMilledMaterial.h"
#include "materials/IBandingMaterial.h"
#include "materials_sync/MaterialSyncSession.h"

namespace
{
// The masks are 64 bits wide, but the base constructor takes them as 32-bit halves, low half
// first.
constexpr uint64_t Flags = HintFlags::MilledParts | HintFlags::MaterialNames | HintFlags::PartsAndMaterials |
                           HintFlags::BillOfMaterials;
constexpr uint64_t ExtraFlags = ExtraHintFlags::RebuildLayouts | ExtraHintFlags::PinDiagram;

// Exchanges each item's name with the stored one, so the same call applies and reverts. An item
// "Oak" stored with "Red Oak" becomes "Red Oak" and leaves "Oak" in the list for the next call.
template <class Rename, class Setter>
void SwapNames(std::vector<Rename>& renames, Setter set)
{
    for (auto& [item, name] : renames)
    {
        // Must be copied before the setter runs, or the name needed for the way back is lost.
        CString previous = item->GetName();
        set(*item, name);
        name = previous;
    }
}
}

UnpinConflictsCmd::UnpinConflictsCmd(std::shared_ptr<MaterialSyncConflicts> conflicts)
    : CommandBase(static_cast<uint32_t>(Flags), static_cast<uint32_t>(Flags >> 32),
                  static_cast<uint32_t>(ExtraFlags), static_cast<uint32_t>(ExtraFlags >> 32)),
      m_conflicts(std::move(conflicts))
{
}

CString UnpinConflictsCmd::GetDescription() const
{
    return GetResourceText(DescriptionText);
}

void UnpinConflictsCmd::Prepare()
{
    // Keeps a redo from collecting again, which would append second entries to lists that already
    // hold the swapped names.
    m_prepared = true;
    // A pair lacking either side is skipped: there is nothing to rename, or no name to take.
    for (const auto& [key, pair] : m_conflicts->GetMaterialConflicts())
        if (pair.first && pair.second)
            m_materialNames.emplace_back(pair.first, pair.second->GetName());
    for (const auto& [key, pair] : m_conflicts->GetBandingConflicts())
        if (pair.first && pair.second)
            m_bandingNames.emplace_back(pair.first, pair.second->GetName());
    // Has to happen before Do un-pins anything, because the stacks are found by being pinned.
    IDiagramStackMgr& manager = DiagramStackMgrOf(GetDoc());
    IDiagramStackMgr::Stacks pinned;
    manager.CollectPinnedStacks(pinned, false);
    manager.CollectPinnedStacks(pinned, true);
    for (const auto& stack : pinned)
        if (stack && IsDiagramAffected(*stack))
            m_stacks.push_back(stack);
}

bool UnpinConflictsCmd::IsDiagramAffected(const IdenticalDiagramStack& stack) const
{
    return MaterialSyncSession::IsDiagramAffected(stack, *m_conflicts);
}

void UnpinConflictsCmd::Do()
{
    if (!m_prepared)
        Prepare();
    SwapNames(m_materialNames, [](CMilledMaterial& m, const CString& name) { m.SetName(name); });
    SwapNames(m_bandingNames, [](IBandingMaterial& b, const CString& name) { b.SetNameUnchecked(name); });
    IDiagramStackMgr& manager = DiagramStackMgrOf(GetDoc());
    for (const auto& stack : m_stacks)
        manager.UnpinDiagramStack(stack);
    GetDoc()->SetModified();
}

void UnpinConflictsCmd::Undo()
{
    IDiagramStackMgr& manager = DiagramStackMgrOf(GetDoc());
    // Undo mirrors Do: stacks are pinned again last to first, then bandings and milled materials
    // get their names back.
    for (auto it = m_stacks.rbegin(); it != m_stacks.rend(); ++it)
        manager.PinDiagramStack(*it);
    SwapNames(m_bandingNames, [](IBandingMaterial& b, const CString& name) { b.SetNameUnchecked(name); });
    SwapNames(m_materialNames, [](CMilledMaterial& m, const CString& name) { m.SetName(name); });
    GetDoc()->SetModified();
}
