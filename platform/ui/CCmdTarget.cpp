/*
 * Holds a target's handler tables and finds the handler for a command, update, message or
 * reflected notification. The Map calls append and the lookups search from the end, so the newest
 * matching entry wins. OnCmdMsg runs the handler itself, while the Find methods only return it to
 * the caller.
 */
#include "platform/ui/CCmdTarget.h"

#include "platform/ui/CCmdUI.h"
#include "platform/ui/CWaitCursor.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_UPDATE_COMMAND_UI)
    {
        for (auto it = m_updates.rbegin(); it != m_updates.rend(); ++it)
        {
            if (nID < it->first || nID > it->last)
                continue;
            // A query stops before pExtra is used, so it needs no CCmdUI.
            if (pHandlerInfo)
            {
                pHandlerInfo->pTarget = this;
                return TRUE;
            }
            auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
            // Cleared first, so only this handler's own request counts. If it asks to continue,
            // older entries of this target are not tried.
            pCmdUI->m_bContinueRouting = FALSE;
            it->handler(pCmdUI);
            // A handler that asked to continue routing leaves the item to the next target.
            return pCmdUI->m_bContinueRouting ? FALSE : TRUE;
        }
        return FALSE;
    }
    // MapControlRange stores codes cut to 16 bits in the same way, so a negative notification code
    // matches: -2 is 0xFFFE on both sides.
    const UINT code = static_cast<UINT>(nCode) & 0xFFFF;
    for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it)
    {
        if (it->code != code || nID < it->first || nID > it->last)
            continue;
        if (pHandlerInfo)
        {
            pHandlerInfo->pTarget = this;
            return TRUE;
        }
        it->handler(nID);
        return TRUE;
    }
    return FALSE;
}

const CCmdTarget::MessageHandler* CCmdTarget::FindMessageHandler(UINT message) const
{
    for (auto it = m_messages.rbegin(); it != m_messages.rend(); ++it)
        if (it->message == message)
            return &it->handler;
    return nullptr;
}

const CCmdTarget::CommandHandler* CCmdTarget::FindReflectHandler(UINT code) const
{
    for (auto it = m_reflects.rbegin(); it != m_reflects.rend(); ++it)
        if (it->code == code)
            return &it->handler;
    return nullptr;
}

void CCmdTarget::MapUpdateCommandUIRange(UINT nFirst, UINT nLast, UpdateRangeHandler handler)
{
    m_updates.push_back({nFirst, nLast, std::move(handler)});
}

void CCmdTarget::MapControlRange(UINT nCode, UINT nFirst, UINT nLast, CommandRangeHandler handler)
{
    m_commands.push_back({nCode & 0xFFFF, nFirst, nLast, std::move(handler)});
}

void CCmdTarget::MapMessage(UINT message, MessageHandler handler)
{
    m_messages.push_back({message, std::move(handler)});
}

void CCmdTarget::MapReflect(UINT nCode, CommandHandler handler)
{
    // Stored uncut, unlike command codes; FindReflectHandler compares the full value.
    m_reflects.push_back({nCode, std::move(handler)});
}

void CCmdTarget::BeginWaitCursor()
{
    ++m_nWaitCursorCount;
    CWaitCursor::Push();
}

void CCmdTarget::EndWaitCursor()
{
    // A target undoes only its own pushes: after two Begins, a third End does nothing.
    if (m_nWaitCursorCount == 0)
        return;
    --m_nWaitCursorCount;
    CWaitCursor::Pop();
}

void CCmdTarget::RestoreWaitCursor()
{
    if (m_nWaitCursorCount > 0)
        CWaitCursor::Restore(0);
}
