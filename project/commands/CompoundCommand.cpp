/*
 * Treats a list of child commands as one history entry that is undone or redone as a whole. It can
 * be undone or redone only if each child can, and an entry without children passes both tests.
 */
#include "project/commands/CompoundCommand.h"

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

void CompoundCommand::Undo()
{
    // Later commands may build on earlier ones, so they are undone in reverse: after a panel
    // conversion the inserted panel goes before the deleted part returns.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        (*it)->RunUndo();
}

void CompoundCommand::Redo()
{
    for (auto& child : m_children)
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
