#include "commands/CommandExecutionScope.h"

#include "commands/CmdHistory.h"
#include "commands/CommandBase.h"
#include "commands/RouteCommandUpdate.h"

CommandExecutionScope::CommandExecutionScope(std::unique_ptr<ICmdWrapper> wrapper,
                                             std::weak_ptr<CmdHistory> history)
    : m_wrapper(std::move(wrapper)), m_history(std::move(history))
{
}

CommandExecutionScope::~CommandExecutionScope()
{
    // Closing a scope never fails: a history that is gone has nothing left to notify.
    const auto history = m_history.lock();
    if (!history)
        return;
    --history->m_depth;
    try
    {
        if (CommandBase* command = GetCommand())
            RouteCommandUpdate(command->GetDoc(), command);
    }
    catch (...)
    {
    }
    m_wrapper.reset();
}
