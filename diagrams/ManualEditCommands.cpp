/*
 * Carries out and takes back four hand edits of a diagram: moving a part, dragging one off,
 * dropping an unplaced one on, and removing an empty diagram. Each Do may first split copies off
 * into a stack of their own, then works on whatever GetTargetStack answers and keeps in members
 * what Undo needs. Undo therefore belongs only after its own Do, and it reverts the edit on the
 * target before Unspawn takes the split back. The commands that add or remove a part also keep the
 * part's dragged-off count in step with the diagram.
 */
#include "diagrams/ManualEditCommands.h"

#include "commands/IDoc.h"
#include "commands/ManualUpdateInfo.h"
#include "diagrams/DiagramQueries.h"
#include "diagrams/IDiagramStackMgr.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "diagrams/MilledPartFacts.h"
#include "foundation/ResourceText.h"

#include <algorithm>

namespace
{
constexpr uint32_t MoveFlags = 0x1;
constexpr uint32_t MoveLayoutFlags = 0x4000;
constexpr uint32_t EditFlags = 0x9;
constexpr uint32_t EditLayoutFlags = 0x4800;
constexpr uint32_t RemoveDiagramFlags = 0x59;
constexpr uint32_t RemoveDiagramLayoutFlags = 0x1;
constexpr uint32_t SplitLayoutFlag = 0x2;

// Update information that has the optimized bills recomputed after the command.
std::shared_ptr<DomainUpdateInfo> RefreshInfo()
{
    auto info = std::make_shared<ManualUpdateInfo>();
    info->SetRecomputesOptimizedBOMs(true);
    return info;
}

// The part on the stack that stands for the given one: itself, or the one at the same place in
// the manual layout of a stack split off from its stack.
DrawnPart::Ptr Counterpart(const IdenticalDiagramStack& from, const IdenticalDiagramStack& to,
                           const DrawnPart::Ptr& part)
{
    // Without a split both references name the same stack and the part stands for itself. A null
    // part comes back null, which the callers test for.
    if (&from == &to || !part)
        return part;
    const auto& source = from.GetDiagram()->GetDrawnParts(Diagram::Manual);
    const auto& target = to.GetDiagram()->GetDrawnParts(Diagram::Manual);
    // Looks for this very pointer, so equal parts at different places are not confused: the third
    // part of the source gives the third of the target. This relies on both layouts listing their
    // parts in the same order.
    auto found = std::find(source.begin(), source.end(), part);
    if (found != source.end())
    {
        const auto index = static_cast<size_t>(found - source.begin());
        if (index < target.size())
            return target[index];
    }
    // Reached when the part is not in the source layout or the target has fewer parts; equality
    // then decides instead of position.
    return DiagramQueries::FindEqualDrawnPart(target, *part);
}

// Only the hand-edited layout stays.
void ClearAlternativeLayouts(Diagram& diagram)
{
    // Both ends are included, so Manual has to stay outside this range of styles for the
    // hand-edited layout to survive.
    for (int style = Diagram::StdLayout; style <= Diagram::MaxBottomOffCut; ++style)
        if (diagram.HasGeometry(style))
            diagram.RemoveGeometry(style);
}

void RestoreLayouts(Diagram& diagram, const Diagram::Geometries& layouts, const Diagram::GeoStatsMap& stats)
{
    // The layouts go in first, so that the fixed statistics are recomputed from the restored set.
    diagram.SetGeometries(layouts, stats);
    diagram.RecomputeFixedStats();
}
}

PartMoveCmd::PartMoveCmd(StackPtr stack, int copyIndex, DrawnPart::Ptr movedPart, DrawnPart::Ptr newPlacement)
    : SpawningDiagramCmdBase(std::move(stack), copyIndex, MoveFlags, MoveLayoutFlags),
      m_moved(std::move(movedPart)), m_newPlacement(std::move(newPlacement))
{
    // Copied while the part still has its old place: without a split, Do overwrites this same
    // object.
    if (m_moved)
        m_savedPlacement.CopyPlacement(*m_moved);
}

CString PartMoveCmd::GetDescription() const
{
    return GetResourceText(DescriptionText);
}

void PartMoveCmd::Do()
{
    // The split has to come before GetTargetStack and Counterpart, which depend on its outcome.
    SpawnIfNeeded();
    if (HasSpawned())
        AddExtraHintFlags(SplitLayoutFlag, 0);
    GetDoc()->SetModified();
    // Looked up again on each Do, because Undo takes the split back and a redo may work on another
    // stack. After a split the part of the original stack keeps its place.
    m_changed = Counterpart(*m_stack, *GetTargetStack(), m_moved);
    if (m_changed && m_newPlacement)
        m_changed->CopyPlacement(*m_newPlacement);
    SetHintTarget();
}

void PartMoveCmd::Undo()
{
    if (m_changed)
        m_changed->CopyPlacement(m_savedPlacement);
    Unspawn();
    ShowCopyIndex();
}

PartRemoveCmd::PartRemoveCmd(StackPtr stack, int copyIndex, DrawnPart::Ptr removedPart)
    : SpawningDiagramCmdBase(std::move(stack), copyIndex, EditFlags, EditLayoutFlags, RefreshInfo()),
      m_removed(std::move(removedPart))
{
}

CString PartRemoveCmd::GetDescription() const
{
    return GetResourceText(DescriptionText);
}

void PartRemoveCmd::Do()
{
    // Saved before the switch to Manual, and from m_stack rather than the target, because Undo
    // sets it back on m_stack.
    m_savedStyle = m_stack->GetCurrentGeoStyle();
    m_stack->SetCurrentGeoStyle(Diagram::Manual);
    SpawnIfNeeded();
    const StackPtr target = GetTargetStack();
    Diagram& diagram = *target->GetDiagram();
    // Taken after the split, so that they are the target's own, and before the alternative layouts
    // are cleared, so that Undo can bring those back.
    m_savedLayouts = *diagram.GetGeometries();
    m_savedStats = diagram.GetGeoStats();
    if (HasSpawned())
        AddExtraHintFlags(SplitLayoutFlag, 0);
    GetDoc()->SetModified();
    m_changed = Counterpart(*m_stack, *target, m_removed);
    // Cleared first, so that a Do which finds no part or no manual layout leaves Undo only the
    // split and the style to take back.
    m_applied = false;
    if (m_changed && diagram.HasGeometry(Diagram::Manual))
    {
        ClearAlternativeLayouts(diagram);
        m_applied = target->RemoveDrawnPart(Manager().GetPinnedItemsRegistry(), m_changed);
        Manager().CommitResultsFor(target);
        // The part leaves all copies of the target at once: a stack of 3 diagrams adds 3
        // dragged-off copies.
        MilledPartFacts::AddDraggedOffCopies(m_changed->GetPart(), target->GetCount());
    }
    SetHintTarget();
}

void PartRemoveCmd::Undo()
{
    const StackPtr target = GetTargetStack();
    if (m_applied)
    {
        // Runs before Unspawn, while the target still has the count that Do added. The saved
        // layouts replace the current ones last, which also brings back the styles Do cleared.
        target->AddDrawnPart(Manager().GetPinnedItemsRegistry(), m_changed);
        Manager().CommitResultsFor(target);
        MilledPartFacts::AddDraggedOffCopies(m_changed->GetPart(), -target->GetCount());
        RestoreLayouts(*target->GetDiagram(), m_savedLayouts, m_savedStats);
    }
    m_applied = false;
    Unspawn();
    m_stack->SetCurrentGeoStyle(m_savedStyle);
    ShowCopyIndex();
}

// The skip reason is read through m_newPart, which is declared earlier and so already filled; the
// parameter has been moved from by then.
UnplacedPartDragToDiagramCmd::UnplacedPartDragToDiagramCmd(StackPtr stack, int copyIndex,
                                                           DrawnPart::Ptr newPart)
    : SpawningDiagramCmdBase(std::move(stack), copyIndex, EditFlags, EditLayoutFlags, RefreshInfo()),
      m_newPart(std::move(newPart)),
      m_savedSkipReason(m_newPart ? MilledPartFacts::GetSkipReason(m_newPart->GetPart()) : 0)
{
}

CString UnplacedPartDragToDiagramCmd::GetDescription() const
{
    return GetResourceText(DescriptionText);
}

// Lets the base class decide first and splits by the unplaced count only if that made no split. It
// uses m_newPart unchecked, so Do tests the part before calling it. For a stack of 5 and 2
// unplaced copies it splits off 2; with 5 or more unplaced the whole stack takes the part.
bool UnplacedPartDragToDiagramCmd::SpawnIfNeeded()
{
    const bool result = SpawningDiagramCmdBase::SpawnIfNeeded();
    if (HasSpawned())
        return result;
    const int unplaced = MilledPartFacts::GetUnplacedCopies(m_newPart->GetPart());
    // With nothing left to place no stack is split; a stack of no copies cannot be made.
    if (unplaced > 0 && unplaced < m_stack->GetCount())
        return Spawn(unplaced);
    return result;
}

void UnplacedPartDragToDiagramCmd::Do()
{
    // Both flags are cleared before the early return, so that an Undo after it does nothing.
    m_applied = false;
    m_ran = false;
    // A part without copies to place (or without its part) is not added: nothing would pay for it.
    if (!m_newPart || !m_newPart->GetPart() || MilledPartFacts::GetUnplacedCopies(m_newPart->GetPart()) <= 0)
        return;
    // From here on there is at least the style, and perhaps a split, to take back, even if no part
    // gets added; m_applied tells about the part alone.
    m_ran = true;
    m_savedStyle = m_stack->GetCurrentGeoStyle();
    m_stack->SetCurrentGeoStyle(Diagram::Manual);
    SpawnIfNeeded();
    if (HasSpawned())
        AddExtraHintFlags(SplitLayoutFlag, 0);
    GetDoc()->SetModified();
    const StackPtr target = GetTargetStack();
    Diagram& diagram = *target->GetDiagram();
    m_savedLayouts = *diagram.GetGeometries();
    m_savedStats = diagram.GetGeoStats();
    if (diagram.HasGeometry(Diagram::Manual))
    {
        ClearAlternativeLayouts(diagram);
        m_applied = target->AddDrawnPart(Manager().GetPinnedItemsRegistry(), m_newPart);
        Manager().CommitResultsFor(target);
        CMilledPart* part = m_newPart->GetPart();
        // Unplaced copies need not have been dragged off, so no more are taken from that count
        // than it holds: 2 dragged off and a target of 5 give 2, while 7 dragged off give 5. Undo
        // adds the same number back.
        m_movedCopies = std::min(MilledPartFacts::GetDraggedOffCopies(part), target->GetCount());
        MilledPartFacts::AddDraggedOffCopies(part, -m_movedCopies);
        // Asked only after the part was added and the results committed; while copies remain
        // unplaced their reason stays.
        if (MilledPartFacts::GetUnplacedCopies(part) <= 0)
            MilledPartFacts::SetSkipReason(part, 0);
    }
    SetHintTarget();
}

void UnplacedPartDragToDiagramCmd::Undo()
{
    if (!m_ran)
        return;
    const StackPtr target = GetTargetStack();
    if (m_applied)
    {
        target->RemoveDrawnPart(Manager().GetPinnedItemsRegistry(), m_newPart);
        Manager().CommitResultsFor(target);
        MilledPartFacts::AddDraggedOffCopies(m_newPart->GetPart(), m_movedCopies);
        RestoreLayouts(*target->GetDiagram(), m_savedLayouts, m_savedStats);
    }
    m_applied = false;
    m_ran = false;
    Unspawn();
    m_stack->SetCurrentGeoStyle(m_savedStyle);
    ShowCopyIndex();
    // Puts back the reason read at construction, whether or not Do cleared it.
    MilledPartFacts::SetSkipReason(m_newPart->GetPart(), m_savedSkipReason);
}

RemoveEmptyDiagramCmd::RemoveEmptyDiagramCmd(StackPtr stack, int copyIndex,
                                             std::shared_ptr<OptimizationResults> results)
    : SpawningDiagramCmdBase(std::move(stack), copyIndex, RemoveDiagramFlags, RemoveDiagramLayoutFlags,
                             RefreshInfo()),
      m_results(std::move(results))
{
}

CString RemoveEmptyDiagramCmd::GetDescription() const
{
    return GetResourceText(DescriptionText);
}

void RemoveEmptyDiagramCmd::Do()
{
    // Only a pinned stack may be split here.
    if (m_stack->IsPinned())
        SpawnIfNeeded();
    const StackPtr target = GetTargetStack();
    // Read after a possible split. With duplicates hidden the whole target goes, otherwise one
    // copy: of 4 diagrams, 4 or 1.
    m_copiesRemoved = AreDupesHidden() ? target->GetCount() : 1;
    m_unpinnedHere = false;
    if (target->IsPinned())
    {
        // Unpinned before the removal, and remembered, so that Undo pins only what was unpinned
        // here.
        Manager().UnpinDiagramStack(target);
        m_unpinnedHere = true;
    }
    Manager().RemoveEmptyStack(target, m_copiesRemoved, m_results);
}

void RemoveEmptyDiagramCmd::Undo()
{
    const StackPtr target = GetTargetStack();
    // The steps of Do in reverse: the stack has to be back before it can be pinned, and the split
    // is undone last.
    Manager().RestoreEmptyStack(target, m_copiesRemoved, m_results);
    if (m_unpinnedHere)
        Manager().PinDiagramStack(target);
    m_unpinnedHere = false;
    Unspawn();
    ShowCopyIndex();
}
