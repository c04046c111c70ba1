/*
 * Keeps a window's commands in a plain vector, searched by id, and answers the command router from
 * it. Add, AddUpdate, AddKey and AddRouteUpdate all go through Entry, so they may come in any
 * order and fill the same entry.
 */
#include "shell/CommandSet.h"

#include "platform/ui/CCmdTarget.h"
#include "platform/ui/CCmdUI.h"

#include <algorithm>

CommandSet::Command& CommandSet::Entry(UINT id)
{
    auto found =
        std::find_if(m_commands.begin(), m_commands.end(), [id](const Command& c) { return c.id == id; });
    if (found != m_commands.end())
        return *found;
    // Growing the vector can move its entries, so a reference returned earlier is good only until
    // another new id is added.
    Command& added = m_commands.emplace_back();
    added.id = id;
    return added;
}

CommandSet::Command& CommandSet::Add(UINT id, Run run, Update update)
{
    Command& command = Entry(id);
    // Only the two handlers are replaced: keys and hint flags given earlier stay, and leaving out
    // update clears an earlier one.
    command.run = std::move(run);
    command.update = std::move(update);
    return command;
}

CommandSet::Command& CommandSet::AddUpdate(UINT id, Update update)
{
    Command& command = Entry(id);
    command.update = std::move(update);
    return command;
}

void CommandSet::AddKey(UINT id, BYTE flags, WORD key)
{
    Entry(id).keys.push_back(ACCEL{flags, key, static_cast<WORD>(id)});
}

void CommandSet::AddRouteUpdate(UINT id, uint64_t hintFlags)
{
    Entry(id).routeUpdate |= hintFlags;
}

const CommandSet::Command* CommandSet::Find(UINT id) const
{
    auto found =
        std::find_if(m_commands.begin(), m_commands.end(), [id](const Command& c) { return c.id == id; });
    return found != m_commands.end() ? &*found : nullptr;
}

bool CommandSet::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo,
                          CCmdTarget* owner) const
{
    const Command* command = Find(id);
    if (command == nullptr)
        return false;
    if (code == CN_UPDATE_COMMAND_UI)
    {
        // Without an update handler the router goes on to find the command handler, which enables
        // the item.
        if (!command->update)
            return false;
        if (handlerInfo != nullptr)
        {
            handlerInfo->pTarget = owner;
            return true;
        }
        auto* cmdUI = static_cast<CCmdUI*>(extra);
        // Cleared first so that the handler can set it again to pass the question on; the result
        // then is false.
        cmdUI->m_bContinueRouting = FALSE;
        command->update(cmdUI);
        return cmdUI->m_bContinueRouting == FALSE;
    }
    // The notification code is in the low 16 bits, so the upper ones are masked off.
    if ((static_cast<UINT>(code) & 0xFFFF) != CN_COMMAND || !command->run)
        return false;
    if (handlerInfo != nullptr)
    {
        handlerInfo->pTarget = owner;
        return true;
    }
    command->run();
    return true;
}

std::vector<ACCEL> CommandSet::GetKeys() const
{
    std::vector<ACCEL> keys;
    for (const Command& command : m_commands)
        keys.insert(keys.end(), command.keys.begin(), command.keys.end());
    return keys;
}

uint64_t CommandSet::GetRouteUpdateFlags() const
{
    uint64_t flags = 0;
    for (const Command& command : m_commands)
        flags |= command.routeUpdate;
    return flags;
}
