/*
 * Pins a diagram if necessary, copies its shown layout into a manual one and switches the stack to
 * it. Undo reverses this, using the saved style and the note of whether Do did the pinning.
 */
#include "diagrams/PrepareForManualEditingCmd.h"

#include "commands/IDoc.h"
#include "diagrams/IDiagramStackMgr.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "foundation/ResourceText.h"

namespace
{
constexpr uint32_t PartsChanged = 0x1;
constexpr uint32_t LayoutFlags = 0x200;
}

PrepareForManualEditingCmd::PrepareForManualEditingCmd(StackPtr stack, int copyIndex)
    : SpawningDiagramCmdBase(std::move(stack), copyIndex, PartsChanged, LayoutFlags),
      m_savedStyle(m_stack->GetCurrentGeoStyle())
{
}

CString PrepareForManualEditingCmd::GetDescription() const
{
    return GetResourceText(DescriptionText);
}

void PrepareForManualEditingCmd::Do()
{
    SpawnIfNeeded();
    const StackPtr target = GetTargetStack();
    // Cleared on each run, since a redo may find another pin state.
    m_pinnedHere = false;
    if (!target->IsPinned())
    {
        Manager().PinDiagramStack(target);
        m_pinnedHere = true;
    }
    // The copy must precede the style switch, or the source style would already be Manual.
    target->GetDiagram()->CreateManualGeometry(target->GetCurrentGeoStyle());
    target->SetCurrentGeoStyle(Diagram::Manual);
    GetDoc()->SetModified();
    SetHintTarget();
}

void PrepareForManualEditingCmd::Undo()
{
    if (m_pinnedHere)
        Manager().UnpinDiagramStack(GetTargetStack());
    m_pinnedHere = false;
    Unspawn();
    if (m_stack->GetCurrentGeoStyle() == Diagram::Manual)
        m_stack->SetCurrentGeoStyle(m_savedStyle);
    if (m_stack->GetDiagram()->HasGeometry(Diagram::Manual))
        m_stack->GetDiagram()->RemoveManualGeometry();
    ShowCopyIndex();
}
