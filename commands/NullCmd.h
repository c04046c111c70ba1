#pragma once

// A command that changes nothing: run through the history only to carry an update notice to every
// view (the database replaced, the nominal sizes changed). It is no undo step.

#include "commands/CommandBase.h"

class NullCmd : public CommandBase
{
public:
    NullCmd(uint32_t flagsLow, uint32_t flagsHigh, uint32_t extraLow, uint32_t extraHigh,
            std::shared_ptr<DomainUpdateInfo> info);

    CString GetDescription() const override { return CString(); }
    void Do() override {}
    void Undo() override {}
    bool CanUndo() const override { return false; }
    bool CanRedo() const override { return false; }
};
