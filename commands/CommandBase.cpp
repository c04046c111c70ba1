/*
 * Runs a command's Do, Undo or Redo and sends out its update afterwards. Run, RunUndo and RunRedo
 * hand their step and the resulting state to RunStep, which raises the history's depth around the
 * step so that commands executed inside it count as nested. If the step throws, the state stays as
 * it was.
 */
#include "commands/CommandBase.h"

#include "commands/CmdHistory.h"
#include "commands/CmdWrapper.h"
#include "commands/NullUpdateInfo.h"
#include "commands/RouteCommandUpdate.h"

CommandBase::CommandBase(uint32_t flagsLow, uint32_t flagsHigh, uint32_t extraLow, uint32_t extraHigh)
    : CommandBase(flagsLow, flagsHigh, extraLow, extraHigh, nullptr)
{
}

// A null info is replaced by a NullUpdateInfo, here and in SetUpdateInfo, so GetUpdateInfo gives
// an object in either case.
CommandBase::CommandBase(uint32_t flagsLow, uint32_t flagsHigh, uint32_t extraLow, uint32_t extraHigh,
                         std::shared_ptr<DomainUpdateInfo> info)
    : m_updateInfo(info ? std::move(info) : std::make_shared<NullUpdateInfo>()),
      m_hint(flagsLow, flagsHigh, extraLow, extraHigh)
{
}

CommandBase::~CommandBase() = default;

void CommandBase::SetDoc(IDoc* doc)
{
    m_doc = doc;
}

void CommandBase::AddHintFlags(uint32_t low, uint32_t high)
{
    m_hint.AddFlags(low, high);
}

void CommandBase::AddExtraHintFlags(uint32_t low, uint32_t high)
{
    m_hint.AddExtraFlags(low, high);
}

void CommandBase::SetUpdateInfo(std::shared_ptr<DomainUpdateInfo> info)
{
    m_updateInfo = info ? std::move(info) : std::make_shared<NullUpdateInfo>();
}

void CommandBase::Run()
{
    RunStep(&CommandBase::Do, Done);
}

void CommandBase::RunUndo()
{
    RunStep(&CommandBase::Undo, Undone);
}

void CommandBase::RunRedo()
{
    RunStep(&CommandBase::Redo, Redone);
}

void CommandBase::RunStep(void (CommandBase::*step)(), int stateAfter)
{
    CmdWrapperRef running(this);
    // Shared, so that a new document replacing the history during the step does not pull it away.
    const std::shared_ptr<CmdHistory> history = ShareCmdHistory();
    ++history->m_depth;
    try
    {
        (running.GetCommand()->*step)();
    }
    catch (...)
    {
        // The views still hear of whatever happened before the failure.
        --history->m_depth;
        RouteCommandUpdate(m_doc, this);
        throw;
    }
    m_state = stateAfter;
    // The depth drops before the update goes out: for the outermost command IsRunning is then
    // already false, while a nested command still finds it true.
    --history->m_depth;
    RouteCommandUpdate(m_doc, this);
}
