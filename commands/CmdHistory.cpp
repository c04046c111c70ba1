/*
 * Keeps the undo list and decides which entry an executed command joins. m_undoPos splits the
 * list: entries before it can be undone, entries from it on can be redone. m_current is the entry
 * that nested commands join, and it may lie outside the list. m_depth counts running steps and
 * open scopes: RunStep in CommandBase and BeginScope raise it, and the end of the step or scope
 * lowers it. An unrecorded command executed at depth 0 starts an entry of its own.
 */
#include "commands/CmdHistory.h"

#include "commands/CommandBase.h"
#include "commands/CommandExecutionScope.h"
#include "commands/CompoundCommand.h"
#include "commands/MenuTexts.h"
#include "commands/NullUpdateInfo.h"
#include "commands/ScopingCmd.h"

namespace
{
std::shared_ptr<CmdHistory>& TheHistory()
{
    static std::shared_ptr<CmdHistory> history;
    return history;
}
} // namespace

CmdHistory& GetCmdHistory()
{
    return *ShareCmdHistory();
}

std::shared_ptr<CmdHistory> ShareCmdHistory()
{
    auto& history = TheHistory();
    if (!history)
        history = std::make_shared<CmdHistory>(nullptr);
    return history;
}

void CreateCmdHistory(IDoc* doc)
{
    TheHistory() = std::make_shared<CmdHistory>(doc);
}

CString ComposeMenuText(const CString& menuTemplate, const CString& description)
{
    // The description goes before the tab so that the shortcut stays in its own column: "Undo",
    // tab, "Ctrl+Z" with the description "Move" becomes "Undo Move", tab, "Ctrl+Z".
    const int tab = menuTemplate.Find(L'\t');
    if (tab < 0)
        return menuTemplate + L" " + description;
    return menuTemplate.Left(tab) + L" " + description + menuTemplate.Mid(tab);
}

CmdHistory::CmdHistory(IDoc* doc) : m_doc(doc), m_undoPos(m_entries.end()) {}

CmdHistory::~CmdHistory() = default;

void CmdHistory::Execute(const std::shared_ptr<CommandBase>& command)
{
    if (!command)
        return;
    // The command and the history stay alive for the whole run, whatever the run drops or replaces.
    const std::shared_ptr<CommandBase> running = command;
    const std::shared_ptr<CmdHistory> self = weak_from_this().lock();
    running->SetDoc(m_doc);
    std::shared_ptr<CompoundCommand> started;
    std::shared_ptr<CompoundCommand> joined;
    if (!running->IsRecorded())
    {
        if (m_depth == 0)
        {
            NewEntry(running->GetDescription(), true);
            started = m_current;
        }
        // With no entry to join, the command goes into one outside the list and cannot be undone
        // from the history.
        if (!m_current)
            DetachCurrentEntry();
        joined = m_current;
        // The command joins before it runs, so commands it executes itself follow it among the
        // children and are undone before it.
        joined->AddChild(running);
    }
    else if (m_depth == 0)
    {
        // What a recorded command runs from inside its Do is no more undoable than the command itself,
        // so it must not join the last user action's entry.
        DetachCurrentEntry();
    }
    try
    {
        running->Run();
    }
    catch (...)
    {
        Withdraw(started, joined, running.get());
        throw;
    }
}

void CmdHistory::Withdraw(const std::shared_ptr<CompoundCommand>& startedEntry,
                          const std::shared_ptr<CompoundCommand>& joined, const CommandBase* command)
{
    if (startedEntry)
    {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        {
            if (*it != startedEntry)
                continue;
            // Erasing a list element invalidates iterators to that element only, so the undo
            // position must step off it first.
            if (m_undoPos == it)
                ++m_undoPos;
            m_entries.erase(it);
            break;
        }
        if (m_current == startedEntry)
            DetachCurrentEntry();
    }
    else if (joined)
        joined->RemoveChild(command);
}

void CmdHistory::DiscardFrom(const std::shared_ptr<CompoundCommand>& entry)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
    {
        if (*it != entry)
            continue;
        // Entries after the failed one were made on top of its result, so they go too; the undo
        // position may point at one of them and is reset below.
        m_entries.erase(it, m_entries.end());
        m_undoPos = m_entries.end();
        break;
    }
    if (m_current == entry)
        DetachCurrentEntry();
}

void CmdHistory::NewEntry(const CString& description, bool kept)
{
    // A new action ends the redo tail, even when its entry is not kept. With entries A, B, C and
    // the last two undone, a new entry D leaves A, D.
    m_entries.erase(m_undoPos, m_entries.end());
    m_undoPos = m_entries.end();
    m_current = std::make_shared<CompoundCommand>(description);
    m_current->SetDoc(m_doc);
    // The children run one by one, not through the entry's own Run, so its state is set by hand.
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
    const std::shared_ptr<CompoundCommand> entry = *entryPos;
    // One child that refuses blocks the whole entry. The position does not move, so older entries
    // stay out of reach as well.
    if (!entry->CanUndo())
        return;
    const std::shared_ptr<CmdHistory> self = weak_from_this().lock();
    // Position and current entry are set before the step runs, so whatever the step does to the
    // history, such as Clear, is not overwritten afterwards.
    m_undoPos = entryPos;
    m_current = entry;
    try
    {
        entry->RunUndo();
    }
    catch (...)
    {
        DiscardFrom(entry);
        throw;
    }
}

void CmdHistory::Redo()
{
    if (!CanRedo())
        return;
    // The next entry to redo is the one at the undo position itself, while Undo takes the one
    // before it.
    const std::shared_ptr<CompoundCommand> entry = *m_undoPos;
    if (!entry->CanRedo())
        return;
    const std::shared_ptr<CmdHistory> self = weak_from_this().lock();
    ++m_undoPos;
    m_current = entry;
    try
    {
        entry->RunRedo();
    }
    catch (...)
    {
        DiscardFrom(entry);
        throw;
    }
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
    // Clearing the list invalidates the stored position, so it must be set anew.
    m_undoPos = m_entries.end();
    // Outside a run nothing needs the last entry any more: its commands and the parts they hold go now.
    if (m_depth == 0)
        m_current.reset();
}

void CmdHistory::DropCurrentEntry()
{
    // The position steps back only if the current entry is the last one done; otherwise just the
    // redo tail is erased.
    if (m_undoPos != m_entries.begin() && *std::prev(m_undoPos) == m_current)
        --m_undoPos;
    m_entries.erase(m_undoPos, m_entries.end());
    m_undoPos = m_entries.end();
    // The run that withdrew its entry holds it until it ends; whatever it runs after this is as
    // withdrawn as the entry.
    DetachCurrentEntry();
}

void CmdHistory::DetachCurrentEntry()
{
    m_current = std::make_shared<CompoundCommand>(CString());
    m_current->SetDoc(m_doc);
}

std::shared_ptr<CommandExecutionScope> CmdHistory::BeginScope(uint64_t flags, uint64_t extraFlags,
                                                              std::shared_ptr<DomainUpdateInfo> info)
{
    auto command = std::make_shared<ScopingCmd>(m_doc, flags, extraFlags, std::move(info));
    auto scope = std::make_shared<CommandExecutionScope>(std::make_unique<CmdWrapperSP>(std::move(command)),
                                                         weak_from_this());
    // Raised only once the scope exists, because the scope's destructor is what lowers it again.
    ++m_depth;
    return scope;
}

std::shared_ptr<CommandExecutionScope> CmdHistory::BeginUndoableScope(const CString& description)
{
    auto scope = BeginScope(0, 0, std::make_shared<NullUpdateInfo>());
    // The depth is already above 0 here, so commands executed while the scope is open join this
    // entry instead of starting their own.
    NewEntry(description, true);
    return scope;
}

std::shared_ptr<CommandExecutionScope> CmdHistory::BeginNotifyScope(uint64_t flags, uint64_t extraFlags,
                                                                    std::shared_ptr<DomainUpdateInfo> info)
{
    auto scope = BeginScope(flags, extraFlags, std::move(info));
    // The entry stays outside the list: commands run in this scope are notified but give no undo
    // step.
    NewEntry(CString(), false);
    return scope;
}
