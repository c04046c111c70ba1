/*
 * Keeps the state of an edit shared by the parts list and the details panel, and turns a finished
 * edit into undoable commands. A single edit works on a clone that takes the part's place in the
 * vector until it is committed or cancelled. A group edit leaves the parts in place and clones
 * them at commit, when the panel writes its pending changes into the clones. The edited flag
 * guards both: while it is set, a new selection is ignored. List, panel and host are optional and
 * are tested before use.
 */
#include "project/MultiPartEditTracker.h"

#include "commands/CmdHistory.h"
#include "commands/CommandExecutionScope.h"
#include "foundation/ResourceText.h"
#include "materials/CMaterialEx.h"
#include "materials/CMilledMaterial.h"
#include "platform/core/Prompt.h"
#include "project/CMilledPart.h"
#include "project/CPartEdit.h"
#include "project/PartTexts.h"

MultiPartEditTracker::MultiPartEditTracker(IPartEditHost* host) : m_host(host) {}

MultiPartEditTracker::~MultiPartEditTracker() = default;

void MultiPartEditTracker::SetParts(const std::vector<CPartEx*>& parts)
{
    // During a single edit the vector points to the clone, so replacing it would cut the panel off
    // from the data being edited.
    if (m_edited)
        return;
    m_parts = parts;
    UpdateMode();
    if (m_panel)
        m_panel->Refresh();
}

void MultiPartEditTracker::UpdateMode()
{
    m_mode = m_parts.empty() ? NoPart : (m_parts.size() == 1 ? OnePart : SeveralParts);
}

void MultiPartEditTracker::Reset()
{
    // The vector may point to the clone, so it is emptied before the clone is destroyed.
    m_parts.clear();
    m_editCopy.reset();
    m_mode = NoPart;
    m_edited = false;
}

void MultiPartEditTracker::BeginSingleEdit()
{
    if (m_parts.empty() || m_editCopy)
        return;
    m_editCopy.reset(m_parts.front()->Clone());
    if (!m_editCopy)
        return;
    // From here GetFirstPart answers the clone. The original pointer is not kept, which is why
    // CommitSingleEdit is given the part by its caller.
    m_parts.front() = m_editCopy.get();
    m_edited = true;
    if (m_panel)
        m_panel->Refresh();
}

void MultiPartEditTracker::CommitSingleEdit(CPartEx* part)
{
    // The clone is moved out first because Reset would destroy it.
    std::unique_ptr<CPartEx> copy = std::move(m_editCopy);
    Reset();
    if (m_panel)
        m_panel->Clear();
    if (!part || !copy)
        return;
    // Release hands the clone to the command; on the early return above it is destroyed with the
    // local pointer instead.
    GetCmdHistory().Execute(std::make_shared<CPartEdit>(part, copy.release()));
    if (m_list)
        m_list->RedrawAllRows();
}

void MultiPartEditTracker::CancelSingleEdit()
{
    if (!IsSingleEditStarted())
        return;
    Reset();
    if (m_panel)
        m_panel->Clear();
}

void MultiPartEditTracker::MarkEdited()
{
    if (m_edited)
        return;
    // For one part the list opens the row edit, and its grid hook calls BeginSingleEdit to make
    // the clone. A group has no clone yet, so the flag alone marks it.
    if (m_mode == OnePart && m_list)
        m_list->BeginEditCurrentRow();
    m_edited = true;
}

void MultiPartEditTracker::CommitGroupEdit()
{
    if (m_mode != SeveralParts || !m_edited)
        return;
    {
        // Commands run while the scope is open form one step, so undoing a group edit of five
        // parts takes one undo, not five.
        auto scope = GetCmdHistory().BeginUndoableScope(GetResourceText(PartText::GroupEdit));
        for (CPartEx* part : m_parts)
        {
            CPartEx* copy = part->Clone();
            if (!copy)
                continue;
            // The panel must still hold its pending changes for the next part, so it is cleared
            // after the loop.
            if (m_panel)
                m_panel->ApplyPendingChanges(*part, *copy);
            GetCmdHistory().Execute(std::make_shared<CPartEdit>(part, copy));
        }
        // The parts and the mode stay, so the same group can be edited again.
        m_edited = false;
        if (m_panel)
        {
            m_panel->Clear();
            m_panel->Notify(GroupEditNotifyFlags, 0);
        }
    }
}

void MultiPartEditTracker::CancelGroupEdit()
{
    if (m_mode != SeveralParts || !m_edited)
        return;
    m_edited = false;
    if (m_panel)
        m_panel->Clear();
}

bool MultiPartEditTracker::HasPinnedParts() const
{
    for (CPartEx* part : m_parts)
        if (const auto* milled = dynamic_cast<const CMilledPart*>(part); milled && milled->HasPinnedCopies())
            return true;
    return false;
}

bool MultiPartEditTracker::UnpinIfPinned(int promptTextId)
{
    if (!HasPinnedParts())
        return true;
    // Cancel returns before any command runs, so the diagrams stay pinned and the caller must drop
    // its edit.
    if (AfxMessageBox(GetResourceText(promptTextId).GetString(), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return false;
    std::vector<CMilledPart*> milled;
    for (CPartEx* part : m_parts)
        if (auto* m = dynamic_cast<CMilledPart*>(part))
            milled.push_back(m);
    if (m_host)
        if (auto command = m_host->MakeUnpinCommand(milled))
            GetCmdHistory().Execute(command);
    return true;
}

bool MultiPartEditTracker::CanEdit()
{
    // The lock is tested first, so the user is not asked to unpin diagrams of a project that
    // cannot be edited.
    if (m_host && m_host->IsProjectLocked())
    {
        AfxMessageBox(GetResourceText(PartText::LockedProject).GetString(), MB_OK);
        return false;
    }
    return UnpinIfPinned(PartText::PinnedPartBandingEditPrompt);
}

bool MultiPartEditTracker::IsPartOnLayouts() const
{
    // False while an edit is open, when the first part may be a clone, and for a group.
    if (m_mode != OnePart || m_edited)
        return false;
    const auto* part = dynamic_cast<const CMilledPart*>(GetFirstPart());
    if (!part)
        return false;
    // Rough lumber is answered false whatever its count of copies.
    const auto material = part->GetEffectiveMaterial();
    if (material && material->GetTypeCode() == MaterialType::RoughLumber)
        return false;
    return part->GetPlacedOrPinnedCopies() != 0;
}

void MultiPartEditTracker::SelectNextPart()
{
    if (!m_list)
        return;
    // The open cell is finished before the selection moves, so its value goes to the row it was
    // typed in.
    m_list->FinishCellEdit();
    m_list->MoveToNextRow();
}

void MultiPartEditTracker::SelectPreviousPart()
{
    if (!m_list)
        return;
    m_list->FinishCellEdit();
    m_list->MoveToPreviousRow();
}

bool MultiPartEditTracker::HasPreviousPart() const
{
    return m_list && m_list->HasRowBeforeSelection();
}

bool MultiPartEditTracker::HasNextPart() const
{
    return m_list && m_list->HasRowAfterSelection();
}

void MultiPartEditTracker::FinishCellEdit()
{
    if (m_list)
        m_list->FinishCellEdit();
}

void MultiPartEditTracker::ForwardToPartsListAndRedraw()
{
    if (m_list)
        m_list->CancelCellEditAndRedraw();
}

void MultiPartEditTracker::NotifyGrid()
{
    if (m_list)
        m_list->NotifySelection();
}

void MultiPartEditTracker::Notify(uint64_t flags, uint64_t extraFlags)
{
    if (m_panel)
        m_panel->Notify(flags, extraFlags);
}

void MultiPartEditTracker::NotifyAndRedraw()
{
    Notify(RedrawNotifyFlags, 0);
    if (m_list)
        m_list->RedrawAllRows();
}
