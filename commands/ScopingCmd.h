#pragma once

#include "commands/CommandBase.h"

// The command object of a scope: carries the scope's hint and update information, does nothing.
class ScopingCmd : public CommandBase
{
public:
    ScopingCmd(IDoc* doc, uint64_t flags, uint64_t extraFlags, std::shared_ptr<DomainUpdateInfo> info);

    CString GetDescription() const override { return CString(); }
    void Do() override {}
    void Undo() override {}
    void Redo() override {}
};
