#pragma once

#include <memory>

class CommandBase;

// Holds the command that is running or the command object of an open scope.
class ICmdWrapper
{
public:
    virtual ~ICmdWrapper() = default;
    virtual CommandBase* GetCommand() const = 0;
};

class CmdWrapperRef : public ICmdWrapper
{
public:
    explicit CmdWrapperRef(CommandBase* command) : m_command(command) {}
    CommandBase* GetCommand() const override { return m_command; }

private:
    CommandBase* m_command;
};

class CmdWrapperSP : public ICmdWrapper
{
public:
    explicit CmdWrapperSP(std::shared_ptr<CommandBase> command) : m_command(std::move(command)) {}
    CommandBase* GetCommand() const override { return m_command.get(); }

private:
    std::shared_ptr<CommandBase> m_command;
};
