#pragma once

#include "commands/CommandBase.h"

#include <cstdint>
#include <memory>

class IDiagramStackMgr;
class IdenticalDiagramStack;

// A command on one displayed copy of a stack. When identical diagrams are shown one by one, it
// first splits the copy off into a stack of its own, and undo merges it back.
class SpawningDiagramCmdBase : public CommandBase
{
public:
    using StackPtr = std::shared_ptr<IdenticalDiagramStack>;

    static constexpr int HideLayoutDupesPref = 2034;

protected:
    SpawningDiagramCmdBase(StackPtr stack, int copyIndex, uint32_t flags, uint32_t extraFlags,
                           std::shared_ptr<DomainUpdateInfo> info = nullptr);

    // Splits one copy off when copies are shown separately; true when the command applies to
    // the whole stack or a copy was split off.
    virtual bool SpawnIfNeeded();
    // Splits n copies off at the copy index; false when that would leave no copy behind.
    bool Spawn(int n);
    bool HasSpawned() const { return m_spawned != nullptr; }
    StackPtr GetTargetStack() const;
    void Unspawn();
    // The views show the spawned stack's copy, or the copy acted on.
    void SetHintTarget();
    void ShowCopyIndex();
    // The document's manager; a document without one is a programming error.
    IDiagramStackMgr& Manager() const;
    static bool AreDupesHidden();

    StackPtr m_stack;
    int m_copyIndex;
    StackPtr m_spawned;
};
