#include "commands/CompoundCommand.h"

#include <algorithm>

CompoundCommand::CompoundCommand(const CString& description)
    : CommandBase(0, 0, 0, 0), m_description(description)
{
}

void CompoundCommand::SetDoc(IDoc* doc)
{
    CommandBase::SetDoc(doc);
    for (auto& child : m_children)
        child->SetDoc(doc);
}

// A child's undo or redo may execute commands that join this entry, or drop the entry: the steps walk
// a copy, which also keeps every child alive until its step is over.
void CompoundCommand::Undo()
{
    const std::vector<std::shared_ptr<CommandBase>> children = m_children;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        (*it)->RunUndo();
}

void CompoundCommand::Redo()
{
    const std::vector<std::shared_ptr<CommandBase>> children = m_children;
    for (const auto& child : children)
        child->RunRedo();
}

bool CompoundCommand::CanUndo() const
{
    return std::all_of(m_children.begin(), m_children.end(), [](const auto& c) { return c->CanUndo(); });
}

bool CompoundCommand::CanRedo() const
{
    return std::all_of(m_children.begin(), m_children.end(), [](const auto& c) { return c->CanRedo(); });
}

void CompoundCommand::AddChild(std::shared_ptr<CommandBase> child)
{
    m_children.push_back(std::move(child));
}

void CompoundCommand::RemoveChild(const CommandBase* child)
{
    std::erase_if(m_children, [child](const auto& c) { return c.get() == child; });
}
