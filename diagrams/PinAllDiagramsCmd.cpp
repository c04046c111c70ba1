/*
 * Pins or unpins many diagram stacks as one undoable command. A command built from a list filters
 * it at construction; the other forms ask the stack manager at the first Do, according to the
 * mode. Either way the result stays in m_stacks, which redo and Undo walk again without a new
 * search. Since only stacks not yet in the wanted state are kept, Undo leaves alone those that
 * were already pinned or unpinned before the command.
 */
#include "diagrams/PinAllDiagramsCmd.h"

#include "commands/IDoc.h"
#include "diagrams/IDiagramStackMgr.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "foundation/ResourceText.h"

#include <algorithm>

namespace
{
constexpr uint32_t PartsChanged = 0x1;
constexpr uint32_t PinProjectLayoutFlags = 0x200;
constexpr uint32_t LayoutFlags = 0x1;

using Stacks = DiagramSelectionCmd::Stacks;

// Copies the non-null stacks whose pin state equals the given one, in their original order. A
// stack listed twice stays listed twice, and an empty list gives an empty result.
Stacks Keep(const Stacks& stacks, bool pinned)
{
    Stacks kept;
    for (const auto& stack : stacks)
        if (stack && stack->IsPinned() == pinned)
            kept.push_back(stack);
    return kept;
}
}

DiagramSelectionCmd::DiagramSelectionCmd(DiagramSelection mode, uint32_t extraFlags)
    : CommandBase(PartsChanged, 0, extraFlags, 0), m_mode(mode)
{
}

PinAllDiagramsCmd::PinAllDiagramsCmd()
    : DiagramSelectionCmd(DiagramSelection::WholeProject, PinProjectLayoutFlags)
{
}

PinAllDiagramsCmd::PinAllDiagramsCmd(const Stacks& stacks)
    : DiagramSelectionCmd(DiagramSelection::GivenList, LayoutFlags)
{
    // The pin state is read here, not at Do, and setting m_collected makes Do take this list as it
    // stands.
    m_stacks = Keep(stacks, false);
    m_collected = true;
}

PinAllDiagramsCmd::PinAllDiagramsCmd(int materialKind)
    : DiagramSelectionCmd(DiagramSelection::MaterialKind, LayoutFlags)
{
    // Only the kind is stored; the stacks are looked up at the first Do, so they reflect the
    // project at that moment.
    m_materialKind = materialKind;
}

PinAllDiagramsCmd::PinAllDiagramsCmd(MaterialPtr material)
    : DiagramSelectionCmd(DiagramSelection::OneMaterial, LayoutFlags)
{
    m_material = std::move(material);
}

CString PinAllDiagramsCmd::GetDescription() const
{
    return GetResourceText(DescriptionText);
}

void PinAllDiagramsCmd::Do()
{
    IDiagramStackMgr& manager = DiagramStackMgrOf(GetDoc());
    // Collecting happens once. A redo must act on the same stacks that Undo walked, even if the
    // manager would now return others.
    if (!m_collected)
    {
        Stacks stacks;
        switch (m_mode)
        {
        case DiagramSelection::WholeProject:
            manager.CollectSheetGoodDiagramStacks(stacks);
            manager.CollectDimLumberDiagramStacks(stacks);
            break;
        case DiagramSelection::MaterialKind:
            if (m_materialKind == 0)
                manager.CollectSheetGoodDiagramStacks(stacks);
            else
                manager.CollectDimLumberDiagramStacks(stacks);
            break;
        case DiagramSelection::OneMaterial:
            manager.CollectUnpinnedStacksOfMaterial(stacks, m_material);
            break;
        case DiagramSelection::GivenList:
            break;
        }
        // Drops stacks that are already pinned; otherwise Undo would unpin stacks this command had
        // not pinned.
        m_stacks = Keep(stacks, false);
        m_collected = true;
    }
    for (const auto& stack : m_stacks)
        manager.PinDiagramStack(stack);
    // The document is marked modified even when no stack was left to pin.
    GetDoc()->SetModified();
}

void PinAllDiagramsCmd::Undo()
{
    IDiagramStackMgr& manager = DiagramStackMgrOf(GetDoc());
    for (const auto& stack : m_stacks)
        manager.UnpinDiagramStack(stack);
}

UnpinAllDiagramsCmd::UnpinAllDiagramsCmd() : DiagramSelectionCmd(DiagramSelection::WholeProject, LayoutFlags)
{
}

UnpinAllDiagramsCmd::UnpinAllDiagramsCmd(const Stacks& stacks)
    : DiagramSelectionCmd(DiagramSelection::GivenList, LayoutFlags)
{
    // The mirror case of the pin command: only stacks pinned now are kept, so Undo does not repin
    // one that was unpinned before.
    m_stacks = Keep(stacks, true);
    m_collected = true;
}

UnpinAllDiagramsCmd::UnpinAllDiagramsCmd(int materialKind)
    : DiagramSelectionCmd(DiagramSelection::MaterialKind, LayoutFlags)
{
    m_materialKind = materialKind;
}

UnpinAllDiagramsCmd::UnpinAllDiagramsCmd(MaterialPtr material)
    : DiagramSelectionCmd(DiagramSelection::OneMaterial, LayoutFlags)
{
    m_material = std::move(material);
}

CString UnpinAllDiagramsCmd::GetDescription() const
{
    return GetResourceText(DescriptionText);
}

void UnpinAllDiagramsCmd::Do()
{
    IDiagramStackMgr& manager = DiagramStackMgrOf(GetDoc());
    if (!m_collected)
    {
        Stacks stacks;
        switch (m_mode)
        {
        case DiagramSelection::WholeProject:
            manager.CollectAllPinnedStacks(stacks);
            break;
        case DiagramSelection::MaterialKind:
            // The kind is reduced to a flag: 0 asks for sheet goods with false, while 1 or 2 both
            // ask for lumber with true.
            manager.CollectPinnedStacks(stacks, m_materialKind != 0);
            break;
        case DiagramSelection::OneMaterial:
            manager.CollectPinnedStacksMatching(stacks, m_material);
            break;
        case DiagramSelection::GivenList:
            break;
        }
        m_stacks = Keep(stacks, true);
        m_collected = true;
    }
    for (const auto& stack : m_stacks)
        manager.UnpinAndInvalidate(stack);
    GetDoc()->SetModified();
}

void UnpinAllDiagramsCmd::Undo()
{
    IDiagramStackMgr& manager = DiagramStackMgrOf(GetDoc());
    for (const auto& stack : m_stacks)
        manager.RepinAndInvalidate(stack);
}
