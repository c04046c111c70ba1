/*
 * Connects the part details window with the banding editor and the tracker of the edited parts.
 * Window, selection and change events are passed on to the banding manager, while questions about
 * the edited parts and the begin, commit and cancel of a group edit go to the tracker. The window
 * and the tracker may both be absent, and the methods that use them test for that.
 */
#include "part_editors/PartDetailsMgr.h"

#include "part_editors/BandingDetailsMgr.h"
#include "project/CMilledPart.h"

PartDetailsMgr::PartDetailsMgr(IPartEditHost* host, const ProjSettings* settings)
    : m_host(host), m_banding(std::make_unique<BandingDetailsMgr>(*this, settings))
{
}

PartDetailsMgr::~PartDetailsMgr() = default;

void PartDetailsMgr::SetProjSettings(const ProjSettings* settings)
{
    m_banding->SetProjSettings(settings);
}

void PartDetailsMgr::AttachWindow(IPartDetailsWindow* window, IBandingDetailsPage* page)
{
    m_window = window;
    m_banding->SetPage(page);
}

// Clears the banding manager's page together with the window, so neither is used after the window
// has gone.
void PartDetailsMgr::DetachWindow()
{
    m_window = nullptr;
    m_banding->SetPage(nullptr);
}

void PartDetailsMgr::Clear()
{
    m_banding->EndEdit();
}

void PartDetailsMgr::ApplyPendingChanges(const CPartEx& part, CPartEx& copy)
{
    m_banding->ApplyEditsToCopy(part, copy);
}

void PartDetailsMgr::Notify(uint64_t flags, uint64_t /*extraFlags*/)
{
    m_banding->Update(flags);
}

// Banding is reloaded only while a window is attached. Without a tracker both part buttons are
// disabled.
void PartDetailsMgr::SelectionChanged()
{
    if (!m_window)
        return;
    m_banding->ReloadAndUpdate();
    m_window->EnablePartButtons(m_tracker && m_tracker->HasPreviousPart(),
                                m_tracker && m_tracker->HasNextPart());
}

void PartDetailsMgr::RefreshPart()
{
    if (m_window)
        m_banding->RefreshSinglePart();
}

CMilledPart* PartDetailsMgr::GetFirstPart() const
{
    const auto parts = GetEditedParts();
    return parts.empty() ? nullptr : parts.front();
}

// Counts milled parts only, so a selection of one milled part and one other part is edited as a
// single part.
int PartDetailsMgr::GetEditMode() const
{
    const size_t count = GetEditedParts().size();
    return count == 0 ? MultiPartEditTracker::NoPart
                      : (count == 1 ? MultiPartEditTracker::OnePart : MultiPartEditTracker::SeveralParts);
}

std::vector<CMilledPart*> PartDetailsMgr::GetEditedParts() const
{
    std::vector<CMilledPart*> parts;
    if (m_tracker)
        for (CPartEx* part : m_tracker->GetParts())
            if (auto* milled = dynamic_cast<CMilledPart*>(part))
                parts.push_back(milled);
    return parts;
}

// Without a tracker there is nothing to edit, so the answer is no.
bool PartDetailsMgr::CanEditParts()
{
    return m_tracker && m_tracker->CanEdit();
}

bool PartDetailsMgr::IsProjectLocked() const
{
    return m_host && m_host->IsProjectLocked();
}

void PartDetailsMgr::BeginGroupEdit()
{
    if (m_tracker)
        m_tracker->MarkEdited();
}

void PartDetailsMgr::CommitGroupEdit()
{
    if (m_tracker)
        m_tracker->CommitGroupEdit();
}

void PartDetailsMgr::CancelGroupEdit()
{
    if (m_tracker)
        m_tracker->CancelGroupEdit();
}
