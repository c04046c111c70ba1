/*
 * Groups commands so that they are undone and redone as one. The history runs each child itself
 * when it is added, which is why Do is empty.
 */
#pragma once

#include "commands/CommandBase.h"

#include <memory>
#include <vector>

// One history entry: the commands run during one user action, undone last first.
class CompoundCommand : public CommandBase
{
public:
    explicit CompoundCommand(const CString& description);

    CString GetDescription() const override { return m_description; }
    void SetDoc(IDoc* doc) override;
    void Do() override {}
    void Undo() override;
    void Redo() override;
    // True for an entry without children, as there is none to refuse.
    bool CanUndo() const override;
    bool CanRedo() const override;

    void AddChild(std::shared_ptr<CommandBase> child);
    void RemoveChild(const CommandBase* child);
    const std::vector<std::shared_ptr<CommandBase>>& GetChildren() const { return m_children; }

private:
    CString m_description;
    std::vector<std::shared_ptr<CommandBase>> m_children;
};
