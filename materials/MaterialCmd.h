#pragma once

#include "commands/CommandBase.h"

// Every change to the raw-materials database: keeps the database's modified flag in step with
// execute, undo and redo, and refuses undo and redo while the materials may not be edited.
class MaterialCmd : public CommandBase
{
public:
    MaterialCmd(uint32_t flagsLow, uint32_t flagsHigh, uint32_t extraLow, uint32_t extraHigh);
    MaterialCmd(uint32_t flagsLow, uint32_t flagsHigh, uint32_t extraLow, uint32_t extraHigh,
                std::shared_ptr<DomainUpdateInfo> info);

    void Do() override { DoExecute(); }
    void Undo() override { DoUndo(); }
    void Redo() override { DoRedo(); }
    bool CanUndo() const override;
    bool CanRedo() const override;

protected:
    void DoExecute();
    void DoUndo();
    void DoRedo();

private:
    bool m_savedModified;
};
