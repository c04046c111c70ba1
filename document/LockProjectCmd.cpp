/*
 * Runs one of two opposite document operations: the flag picks the one Do performs, and Undo
 * performs the other.
 */
#include "document/LockProjectCmd.h"

#include "commands/CmdHistory.h"
#include "commands/IDoc.h"
#include "foundation/ResourceText.h"

LockProjectCmd::LockProjectCmd(bool unlock)
    : CommandBase(static_cast<uint32_t>(Flags), static_cast<uint32_t>(Flags >> 32), 0, 0), m_unlock(unlock)
{
}

CString LockProjectCmd::GetDescription() const
{
    return GetResourceText(m_unlock ? UnlockTextId : LockTextId);
}

void LockProjectCmd::Do()
{
    if (m_unlock)
        Unlock();
    else
        Lock();
}

void LockProjectCmd::Undo()
{
    if (m_unlock)
        Lock();
    else
        Unlock();
}

void LockProjectCmd::Lock()
{
    // A refused lock drops the current history entry, also when it comes from undoing an unlock.
    // Without a document nothing is dropped.
    if (IDoc* doc = GetDoc(); doc && !doc->Lock())
        GetCmdHistory().DropCurrentEntry();
}

void LockProjectCmd::Unlock()
{
    if (IDoc* doc = GetDoc())
        doc->Unlock();
}
