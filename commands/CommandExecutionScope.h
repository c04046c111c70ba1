#pragma once

#include "commands/CmdWrapper.h"

#include <memory>

class CmdHistory;

// An open command scope; releasing the last shared pointer to it closes the scope.
class CommandExecutionScope
{
public:
    CommandExecutionScope(std::unique_ptr<ICmdWrapper> wrapper, std::weak_ptr<CmdHistory> history);
    ~CommandExecutionScope();

    CommandExecutionScope(const CommandExecutionScope&) = delete;
    CommandExecutionScope& operator=(const CommandExecutionScope&) = delete;

    CommandBase* GetCommand() const { return m_wrapper ? m_wrapper->GetCommand() : nullptr; }

private:
    std::unique_ptr<ICmdWrapper> m_wrapper;
    std::weak_ptr<CmdHistory> m_history;
};
