#pragma once

#include "platform/core/CString.h"

#include <cstdint>
#include <list>
#include <memory>

class IDoc;
class CommandBase;
class CompoundCommand;
class CommandExecutionScope;
class DomainUpdateInfo;

// The program's one undo/redo history. Commands run during one user action form one entry;
// the views hear of a change once, when nothing runs any more.
class CmdHistory : public std::enable_shared_from_this<CmdHistory>
{
public:
    explicit CmdHistory(IDoc* doc);
    virtual ~CmdHistory();

    CmdHistory(const CmdHistory&) = delete;
    CmdHistory& operator=(const CmdHistory&) = delete;

    virtual void Execute(const std::shared_ptr<CommandBase>& command);

    void Undo();
    void Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    bool IsRunning() const { return m_depth != 0; }
    CString GetUndoText() const;
    CString GetRedoText() const;

    void Clear();
    // Withdraws the entry of an action that turned out not to happen, with every redo entry.
    void DropCurrentEntry();

    std::shared_ptr<CommandExecutionScope> BeginUndoableScope(const CString& description);
    std::shared_ptr<CommandExecutionScope> BeginNotifyScope(uint64_t flags, uint64_t extraFlags,
                                                            std::shared_ptr<DomainUpdateInfo> info);

    IDoc* GetDoc() const { return m_doc; }
    // Entries in the list, oldest first; for callers that show or test the history.
    const std::list<std::shared_ptr<CompoundCommand>>& GetEntries() const { return m_entries; }
    const std::shared_ptr<CompoundCommand>& GetCurrentEntry() const { return m_current; }

private:
    friend class CommandBase;
    friend class CommandExecutionScope;

    void NewEntry(const CString& description, bool kept);
    // A command that failed leaves nothing behind: the entry it started goes, or else the command
    // leaves the entry it joined.
    void Withdraw(const std::shared_ptr<CompoundCommand>& startedEntry,
                  const std::shared_ptr<CompoundCommand>& joined, const CommandBase* command);
    // An entry that failed half way through its undo or redo cannot be replayed: it goes with the redo tail.
    void DiscardFrom(const std::shared_ptr<CompoundCommand>& entry);
    // Commands run from now on by the running action join an entry outside the list.
    void DetachCurrentEntry();
    std::shared_ptr<CommandExecutionScope> BeginScope(uint64_t flags, uint64_t extraFlags,
                                                      std::shared_ptr<DomainUpdateInfo> info);

    IDoc* m_doc;
    std::list<std::shared_ptr<CompoundCommand>> m_entries;
    std::list<std::shared_ptr<CompoundCommand>>::iterator m_undoPos;
    std::shared_ptr<CompoundCommand> m_current;
    int m_depth = 0;
};

// The program-wide history; made with no document if none was created yet.
CmdHistory& GetCmdHistory();
// The same history, shared, for a run that must outlive its replacement by a new document.
std::shared_ptr<CmdHistory> ShareCmdHistory();
// Makes a new history for the document and makes it the program-wide one.
void CreateCmdHistory(IDoc* doc);

// The menu label: the template up to its tab, a space, the description, then the tab and the rest.
CString ComposeMenuText(const CString& menuTemplate, const CString& description);
