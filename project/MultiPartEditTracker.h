#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CommandBase;
class CMilledPart;
class CPartEx;
class MultiPartEditTracker;

// The parts list as the edit tracker drives it.
class IPartsListMgr
{
public:
    virtual ~IPartsListMgr() = default;

    // The tracker the list tells of its selection and of edits ending; null lets go of it.
    virtual void SetEditTracker(MultiPartEditTracker* tracker) = 0;
    virtual void FinishCellEdit() = 0;
    virtual void CancelCellEditAndRedraw() = 0;
    virtual void RedrawAllRows() = 0;
    // Only the row being edited is drawn again (nothing when no row edit is open).
    virtual void RedrawEditedRow() = 0;
    // Begins an edit of the current row; the grid hook then calls BeginSingleEdit.
    virtual void BeginEditCurrentRow() = 0;
    virtual bool HasRowBeforeSelection() const = 0;
    virtual bool HasRowAfterSelection() const = 0;
    virtual void MoveToPreviousRow() = 0;
    virtual void MoveToNextRow() = 0;
    virtual void NotifySelection() = 0;
};

// The part details panel as the edit tracker drives it.
class IPartDetailsPanel
{
public:
    virtual ~IPartDetailsPanel() = default;

    virtual void Refresh() = 0;
    virtual void Clear() = 0;
    // Writes the panel's pending changes into the copy of the part.
    virtual void ApplyPendingChanges(const CPartEx& part, CPartEx& copy) = 0;
    virtual void Notify(uint64_t flags, uint64_t extraFlags) = 0;
};

// What the tracker needs of the view manager: the lock state and the unpin command of the
// layouts, which live above the parts model.
class IPartEditHost
{
public:
    virtual ~IPartEditHost() = default;

    virtual bool IsProjectLocked() const = 0;
    // The undoable command that unpins every layout diagram holding copies of the parts.
    virtual std::shared_ptr<CommandBase> MakeUnpinCommand(const std::vector<CMilledPart*>& parts) = 0;
};

// Follows the parts the parts list and the details panel edit: one finished edit of one part
// becomes one part edit, a group edit of several parts one "Group Edit" step.
class MultiPartEditTracker
{
public:
    static constexpr int NoPart = 0;
    static constexpr int OnePart = 1;
    static constexpr int SeveralParts = 2;
    static constexpr uint64_t GroupEditNotifyFlags = 0x18000;
    static constexpr uint64_t RedrawNotifyFlags = 0x20000;

    explicit MultiPartEditTracker(IPartEditHost* host);
    ~MultiPartEditTracker();
    MultiPartEditTracker(const MultiPartEditTracker&) = delete;
    MultiPartEditTracker& operator=(const MultiPartEditTracker&) = delete;

    void SetPartsList(IPartsListMgr* list) { m_list = list; }
    void SetDetailsPanel(IPartDetailsPanel* panel) { m_panel = panel; }

    // Ignored while an edit is open.
    void SetParts(const std::vector<CPartEx*>& parts);
    void UpdateMode();
    const std::vector<CPartEx*>& GetParts() const { return m_parts; }
    CPartEx* GetFirstPart() const { return m_parts.empty() ? nullptr : m_parts.front(); }
    int GetMode() const { return m_mode; }
    bool IsEditFlagSet() const { return m_edited; }

    void BeginSingleEdit();
    bool IsSingleEditStarted() const { return m_mode == OnePart && m_edited; }
    void CommitSingleEdit(CPartEx* part);
    void CancelSingleEdit();
    void MarkEdited();
    void CommitGroupEdit();
    // Drops a group edit that was not committed; nothing was written.
    void CancelGroupEdit();

    bool HasPinnedParts() const;
    // True when no part is pinned, or when the user agrees and the diagrams are unpinned.
    bool UnpinIfPinned(int promptTextId);
    bool CanEdit();
    bool IsPartOnLayouts() const;

    // Pass-through to the parts list.
    void SelectNextPart();
    void SelectPreviousPart();
    bool HasPreviousPart() const;
    bool HasNextPart() const;
    void FinishCellEdit();
    void ForwardToPartsListAndRedraw();
    void NotifyGrid();
    void Notify(uint64_t flags, uint64_t extraFlags);
    void NotifyAndRedraw();

private:
    void Reset();

    IPartEditHost* m_host;
    IPartsListMgr* m_list = nullptr;
    IPartDetailsPanel* m_panel = nullptr;
    std::vector<CPartEx*> m_parts;
    // The editing copy of a single edit; the vector then holds it in place of the part.
    std::unique_ptr<CPartEx> m_editCopy;
    bool m_edited = false;
    int m_mode = NoPart;
};
