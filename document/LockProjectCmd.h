#pragma once

#include "commands/CommandBase.h"

// Locks or unlocks the project, undoably. A lock that does not happen leaves no history entry.
class LockProjectCmd : public CommandBase
{
public:
    static constexpr int LockTextId = 5177;
    static constexpr int UnlockTextId = 5178;
    static constexpr uint64_t Flags = 0x120241;

    explicit LockProjectCmd(bool unlock);

    CString GetDescription() const override;
    void Do() override;
    void Undo() override;

    bool IsUnlock() const { return m_unlock; }

private:
    void Lock();
    void Unlock();

    bool m_unlock;
};
