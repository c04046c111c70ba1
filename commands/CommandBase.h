#pragma once

#include "commands/UpdateHint.h"
#include "platform/core/CString.h"

#include <cstdint>
#include <memory>

class IDoc;
class DomainUpdateInfo;

// One change to the project or the raw-materials database, run through the command history.
class CommandBase
{
public:
    // Run states, set by the history's run operations.
    enum State
    {
        NotRun = 0,
        Done = 1,
        Undone = 2,
        Redone = 3
    };

    // The two hint words (flags, then extra flags), each as its low and high half.
    CommandBase(uint32_t flagsLow, uint32_t flagsHigh, uint32_t extraLow, uint32_t extraHigh);
    CommandBase(uint32_t flagsLow, uint32_t flagsHigh, uint32_t extraLow, uint32_t extraHigh,
                std::shared_ptr<DomainUpdateInfo> info);
    virtual ~CommandBase();

    CommandBase(const CommandBase&) = delete;
    CommandBase& operator=(const CommandBase&) = delete;

    virtual CString GetDescription() const = 0;
    virtual void SetDoc(IDoc* doc);
    virtual void Do() = 0;
    virtual void Undo() = 0;
    virtual void Redo() { Do(); }
    virtual bool CanUndo() const { return true; }
    virtual bool CanRedo() const { return true; }

    void AddHintFlags(uint32_t low, uint32_t high);
    void AddExtraHintFlags(uint32_t low, uint32_t high);

    // A recorded command runs and notifies through the history without becoming an undo step.
    void MarkRecorded() { m_recorded = true; }
    bool IsRecorded() const { return m_recorded; }

    int GetState() const { return m_state; }
    IDoc* GetDoc() const { return m_doc; }
    UpdateHint& GetHint() { return m_hint; }
    const UpdateHint& GetHint() const { return m_hint; }
    const std::shared_ptr<DomainUpdateInfo>& GetUpdateInfo() const { return m_updateInfo; }

    // Called only by the history and by compound commands.
    void Run();
    void RunUndo();
    void RunRedo();

protected:
    void SetUpdateInfo(std::shared_ptr<DomainUpdateInfo> info);

private:
    friend class CmdHistory;
    void RunStep(void (CommandBase::*step)(), int stateAfter);

    IDoc* m_doc = nullptr;
    std::shared_ptr<DomainUpdateInfo> m_updateInfo;
    UpdateHint m_hint;
    bool m_recorded = false;
    int m_state = NotRun;
};
