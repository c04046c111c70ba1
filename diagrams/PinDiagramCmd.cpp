/*
 * Pins or unpins a single displayed diagram and can take that back. Do first lets the base class
 * spawn if needed and then changes the stack that GetTargetStack returns. Undo runs the other way
 * round: it restores the pin state first and unspawns afterwards.
 */
#include "diagrams/PinDiagramCmd.h"

#include "commands/IDoc.h"
#include "diagrams/IDiagramStackMgr.h"
#include "foundation/ResourceText.h"

namespace
{
constexpr uint32_t PartsChanged = 0x1;
constexpr uint32_t PinLayoutFlags = 0x200;
constexpr uint32_t UnpinLayoutFlags = 0x1;
}

PinDiagramCmd::PinDiagramCmd(StackPtr stack, int copyIndex)
    : SpawningDiagramCmdBase(std::move(stack), copyIndex, PartsChanged, PinLayoutFlags)
{
}

CString PinDiagramCmd::GetDescription() const
{
    return GetResourceText(DescriptionText);
}

void PinDiagramCmd::Do()
{
    SpawnIfNeeded();
    Manager().PinDiagramStack(GetTargetStack());
    GetDoc()->SetModified();
    SetHintTarget();
}

void PinDiagramCmd::Undo()
{
    // Must come before Unspawn, while GetTargetStack still refers to the stack that Do pinned.
    Manager().UnpinDiagramStack(GetTargetStack());
    Unspawn();
    ShowCopyIndex();
}

UnpinDiagramCmd::UnpinDiagramCmd(StackPtr stack, int copyIndex)
    : SpawningDiagramCmdBase(std::move(stack), copyIndex, PartsChanged, UnpinLayoutFlags)
{
}

CString UnpinDiagramCmd::GetDescription() const
{
    return GetResourceText(DescriptionText);
}

void UnpinDiagramCmd::Do()
{
    SpawnIfNeeded();
    Manager().UnpinAndInvalidate(GetTargetStack());
    GetDoc()->SetModified();
    SetHintTarget();
}

void UnpinDiagramCmd::Undo()
{
    // The counterpart of UnpinAndInvalidate in Do, likewise applied before the spawn is undone.
    Manager().RepinAndInvalidate(GetTargetStack());
    Unspawn();
    ShowCopyIndex();
}
