/*
 * Locks or unlocks the document as an undoable command, where undoing one direction performs the
 * other. Without a document it does nothing.
 */
#include "project/document/LockProjectCmd.h"

#include "foundation/ResourceText.h"
#include "project/commands/CmdHistory.h"
#include "project/commands/IDoc.h"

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
    // When the document refuses the lock, the history entry is dropped, so no step remains for a
    // lock that did not happen. This also applies when undoing an unlock.
    if (IDoc* doc = GetDoc(); doc && !doc->Lock())
        GetCmdHistory().DropCurrentEntry();
}

void LockProjectCmd::Unlock()
{
    if (IDoc* doc = GetDoc())
        doc->Unlock();
}
