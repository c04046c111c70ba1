/*
 * Runs the split, act and merge cycle for commands that work on one displayed copy of a stack.
 * SpawnIfNeeded decides whether a split is needed, Spawn makes it and records the new stack in
 * m_spawned, and Unspawn reverses it. GetTargetStack and SetHintTarget read m_spawned, so their
 * answers change once a split has happened and change back after Unspawn.
 */
#include "diagrams/SpawningDiagramCmdBase.h"

#include "diagrams/DisplayDiagram.h"
#include "diagrams/IDiagramStackMgr.h"
#include "diagrams/IdenticalDiagramStack.h"
#include "materials/MaterialPrefs.h"

#include <stdexcept>

SpawningDiagramCmdBase::SpawningDiagramCmdBase(StackPtr stack, int copyIndex, uint32_t flags,
                                               uint32_t extraFlags, std::shared_ptr<DomainUpdateInfo> info)
    : CommandBase(flags, 0, extraFlags, 0, std::move(info)), m_stack(std::move(stack)), m_copyIndex(copyIndex)
{
    if (!m_stack)
        throw std::invalid_argument("a diagram command needs a stack");
}

bool SpawningDiagramCmdBase::AreDupesHidden()
{
    return MaterialPrefs::GetBool(HideLayoutDupesPref, true);
}

bool SpawningDiagramCmdBase::SpawnIfNeeded()
{
    // With identical copies shown as one diagram, the command acts on the whole stack and
    // m_spawned stays empty.
    if (AreDupesHidden())
        return true;
    if (m_stack->IsMultiple())
        return Spawn(1);
    // A stack that is not multiple has nothing to split, so the answer is false and m_stack is
    // untouched.
    return false;
}

bool SpawningDiagramCmdBase::Spawn(int n)
{
    auto spawned = m_stack->SplitOffCopies(m_copyIndex, n);
    if (!spawned)
        return false;
    // Set only after a successful split, so a failed one leaves the earlier state and the manager
    // alone.
    m_spawned = std::move(spawned);
    Manager().AddSpawnedStack(m_spawned);
    return true;
}

SpawningDiagramCmdBase::StackPtr SpawningDiagramCmdBase::GetTargetStack() const
{
    return m_spawned ? m_spawned : m_stack;
}

void SpawningDiagramCmdBase::Unspawn()
{
    if (!m_spawned)
        return;
    // The copies go back to their old index before the manager drops the stack and the pointer is
    // cleared.
    m_stack->MergeCopies(*m_spawned, m_copyIndex);
    Manager().RemoveSpawnedStack(m_spawned);
    m_spawned.reset();
}

void SpawningDiagramCmdBase::SetHintTarget()
{
    // The split-off stack has its own numbering, so its first copy is index 0 and not m_copyIndex.
    auto copy = m_spawned ? m_spawned->GetDisplayDiagram(0) : m_stack->GetDisplayDiagram(m_copyIndex);
    GetHint().SetSender(copy.get(), copy);
}

void SpawningDiagramCmdBase::ShowCopyIndex()
{
    auto copy = m_stack->GetDisplayDiagram(m_copyIndex);
    GetHint().SetSender(copy.get(), copy);
}

IDiagramStackMgr& SpawningDiagramCmdBase::Manager() const
{
    return DiagramStackMgrOf(GetDoc());
}
