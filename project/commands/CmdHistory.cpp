/*
 * Records executed commands in compound entries and moves back and forth through them. The undo
 * position splits the entry list: entries before it can be undone, and those from it onward can be
 * redone. Execute adds a command to the current entry, opening a new one first when no scope is
 * active. Scopes raise the depth so that several commands share one entry, which is either kept in
 * the list or used only while its commands run.
 */
#include "project/commands/CmdHistory.h"

#include "project/commands/CommandBase.h"
#include "project/commands/CommandExecutionScope.h"
#include "project/commands/CompoundCommand.h"
#include "project/commands/NullUpdateInfo.h"
#include "project/commands/ScopingCmd.h"
#include "project/commands/MenuTexts.h"

namespace
{
std::shared_ptr<CmdHistory>& TheHistory()
{
    static std::shared_ptr<CmdHistory> history;
    return history;
}
}

CmdHistory& GetCmdHistory()
{
    auto& history = TheHistory();
    // Until CreateCmdHistory installs a history with a document, the first call makes one without.
    // Shared ownership is needed because BeginScope hands out weak_from_this.
    if (!history)
        history = std::make_shared<CmdHistory>(nullptr);
    return *history;
}

void CreateCmdHistory(IDoc* doc)
{
    TheHistory() = std::make_shared<CmdHistory>(doc);
}

CString ComposeMenuText(const CString& menuTemplate, const CString& description)
{
    // The description goes before the tab that precedes a shortcut: "Undo\tCtrl+Z" with "Delete"
    // becomes "Undo Delete\tCtrl+Z".
    const int tab = menuTemplate.Find(L'\t');
    if (tab < 0)
        return menuTemplate + L" " + description;
    return menuTemplate.Left(tab) + L" " + description + menuTemplate.Mid(tab);
}

CmdHistory::CmdHistory(IDoc* doc) : m_doc(doc), m_undoPos(m_entries.end())
{
}

CmdHistory::~CmdHistory() = default;

void CmdHistory::Execute(const std::shared_ptr<CommandBase>& command)
{
    if (!command)
        return;
    command->SetDoc(m_doc);
    // A command already recorded is only run. A new one joins its entry before it runs, so a
    // command that calls DropCurrentEntry while running finds the entry in place.
    if (!command->IsRecorded())
    {
        if (m_depth == 0)
            NewEntry(command->GetDescription(), true);
        m_current->AddChild(command);
    }
    command->Run();
}

void CmdHistory::NewEntry(const CString& description, bool kept)
{
    // A new entry ends the redo path, so everything from the undo position onward is discarded.
    m_entries.erase(m_undoPos, m_entries.end());
    m_undoPos = m_entries.end();
    m_current = std::make_shared<CompoundCommand>(description);
    m_current->SetDoc(m_doc);
    // The compound itself is never run here; its children run one by one as Execute adds them, so
    // its state is set directly.
    m_current->m_state = CommandBase::Done;
    if (kept)
    {
        m_entries.push_back(m_current);
        m_undoPos = m_entries.end();
    }
}

void CmdHistory::Undo()
{
    if (!CanUndo())
        return;
    auto entryPos = std::prev(m_undoPos);
    // This copy of the pointer keeps the entry alive if a child drops it from the list while it is
    // being undone.
    const std::shared_ptr<CompoundCommand> entry = *entryPos;
    if (!entry->CanUndo())
        return;
    // The position moves before the commands run, so that DropCurrentEntry sees the entry on the
    // redo side during an undo.
    m_undoPos = entryPos;
    m_current = entry;
    entry->RunUndo();
}

void CmdHistory::Redo()
{
    if (!CanRedo())
        return;
    const std::shared_ptr<CompoundCommand> entry = *m_undoPos;
    if (!entry->CanRedo())
        return;
    ++m_undoPos;
    m_current = entry;
    entry->RunRedo();
}

bool CmdHistory::CanUndo() const
{
    return m_undoPos != m_entries.begin();
}

bool CmdHistory::CanRedo() const
{
    return m_undoPos != m_entries.end();
}

CString CmdHistory::GetUndoText() const
{
    if (!CanUndo())
        return MenuTexts::CantUndo();
    return ComposeMenuText(MenuTexts::Undo(), (*std::prev(m_undoPos))->GetDescription());
}

CString CmdHistory::GetRedoText() const
{
    if (!CanRedo())
        return MenuTexts::CantRedo();
    return ComposeMenuText(MenuTexts::Redo(), (*m_undoPos)->GetDescription());
}

void CmdHistory::Clear()
{
    m_entries.clear();
    m_undoPos = m_entries.end();
}

void CmdHistory::DropCurrentEntry()
{
    // During Execute or Redo the current entry lies just before the undo position, so the position
    // steps back to include it in the erase. During Undo it already lies at the position, and no
    // step is needed.
    if (m_undoPos != m_entries.begin() && *std::prev(m_undoPos) == m_current)
        --m_undoPos;
    m_entries.erase(m_undoPos, m_entries.end());
    m_undoPos = m_entries.end();
}

std::shared_ptr<CommandExecutionScope> CmdHistory::BeginScope(uint64_t flags, uint64_t extraFlags,
                                                              std::shared_ptr<DomainUpdateInfo> info)
{
    auto command = std::make_shared<ScopingCmd>(m_doc, flags, extraFlags, std::move(info));
    auto scope = std::make_shared<CommandExecutionScope>(std::make_unique<CmdWrapperSP>(std::move(command)),
                                                         weak_from_this());
    ++m_depth;
    return scope;
}

std::shared_ptr<CommandExecutionScope> CmdHistory::BeginUndoableScope(const CString& description)
{
    auto scope = BeginScope(0, 0, std::make_shared<NullUpdateInfo>());
    NewEntry(description, true);
    return scope;
}

std::shared_ptr<CommandExecutionScope> CmdHistory::BeginNotifyScope(uint64_t flags, uint64_t extraFlags,
                                                                    std::shared_ptr<DomainUpdateInfo> info)
{
    auto scope = BeginScope(flags, extraFlags, std::move(info));
    // The entry collects the commands of the scope but cannot be undone later. NewEntry still
    // discards the entries waiting for redo.
    NewEntry(CString(), false);
    return scope;
}
