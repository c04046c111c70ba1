// The main view's part editors: the part details panel below the parts list and the Group Edit
// dialog over the selected parts.
#include "app/CPKRView.h"

#include "app/ViewMgr.h"
#include "document/CPKRDoc.h"
#include "foundation/PrefValue.h"
#include "foundation/PreferenceIds.h"
#include "grids/CPartrixGDM.h"
#include "part_editors/BandingDetailsMgr.h"
#include "part_editors/PartDetailsMgr.h"
#include "part_editors/ui/BandingDetailsPg.h"
#include "part_editors/ui/CGroupEditDlg.h"
#include "part_editors/ui/PartDetailsPanel.h"
#include "platform/ui/CCmdUI.h"
#include "project/CMilledPart.h"
#include "shell/ViewType.h"

namespace
{
// A single part is edited in the details panel or the list; a group needs two.
constexpr size_t LeastGroup = 2;
// The project settings' default banding page.
constexpr int BandingSettingsPage = 4;

bool IsPanelWanted()
{
    return PrefValue::Bool(PrefId::PartsListShowBandingPanel);
}

// Selected parts of other types are dropped, so two selected parts of which one is milled give a
// list of one, too few for a group edit. The pointers are borrowed and must not outlive the parts.
std::vector<CMilledPart*> SelectedMilledParts(MultiPartEditTracker& tracker)
{
    std::vector<CMilledPart*> parts;
    for (CPartEx* part : tracker.GetParts())
        if (auto* milled = dynamic_cast<CMilledPart*>(part))
            parts.push_back(milled);
    return parts;
}
} // namespace

// The view manager must exist by now. Earlier details are torn down first, because the new manager
// is bound to this project's settings.
void CPKRView::SetUpPartDetails(CPKRDoc& project)
{
    DestroyPartDetails();
    MultiPartEditTracker& tracker = m_viewMgr->GetPartEditMgr();
    m_partDetails = std::make_unique<PartDetailsMgr>(m_viewMgr.get(), &project.GetProjSettings());
    m_partDetails->SetTracker(&tracker);
    tracker.SetDetailsPanel(m_partDetails.get());
    PlacePartDetailsPanel();
}

void CPKRView::DestroyPartDetails()
{
    // The order matters: the panel holds a reference to the details manager and goes first, then
    // the tracker drops its pointer, and only then is the manager freed.
    m_partDetailsPanel.reset();
    if (m_viewMgr)
        m_viewMgr->GetPartEditMgr().SetDetailsPanel(nullptr);
    m_partDetails.reset();
}

// Brings the panel in line with the preference: it is removed when unwanted, laid out again when
// it exists, and created otherwise. It can therefore be called repeatedly.
void CPKRView::PlacePartDetailsPanel()
{
    if (!m_partDetails || !GetSafeHwnd())
        return;
    if (!IsPanelWanted())
    {
        if (m_partDetailsPanel)
        {
            // Hiding the panel ends its group edit: what was changed is kept.
            m_viewMgr->GetPartEditMgr().CommitGroupEdit();
            m_partDetailsPanel.reset();
        }
        return;
    }
    const CRect panelRect = PanelRect(m_panelRect);
    if (m_partDetailsPanel)
    {
        m_partDetailsPanel->LayoutControls(panelRect);
        return;
    }
    auto panel = std::make_unique<PartDetailsPanel>(*m_partDetails);
    // On failure the local pointer frees the panel and the member stays empty, so the next call
    // tries again. The last argument is true only while the Parts tab is current.
    if (!panel->Create(m_panelRect, this, GetMainTab() == ViewType::Parts))
        return;
    m_partDetailsPanel = std::move(panel);
    // The program has no preferences sheet yet: Preferences... stays disabled.
    m_partDetailsPanel->GetBandingPage().SetOpeners(
        [this] {
            if (!m_viewMgr)
                return;
            m_viewMgr->EditProjectSettings(BandingSettingsPage);
            // The primary and secondary banding may have changed.
            if (m_partDetails)
                m_partDetails->Notify(BandingDetailsMgr::ChooserListsFlag, 0);
        },
        {});
    // Only a newly made panel needs the current selection announced; the branch for an existing
    // panel has returned by now.
    m_partDetails->SelectionChanged();
}

void CPKRView::ShowPartDetailsPanel(int showCmd)
{
    if (m_partDetailsPanel)
        m_partDetailsPanel->ShowWindow(showCmd);
}

void CPKRView::GroupEdit()
{
    auto* project = dynamic_cast<CPKRDoc*>(GetDoc());
    if (!project || !m_viewMgr)
        return;
    const std::vector<CMilledPart*> parts = SelectedMilledParts(m_viewMgr->GetPartEditMgr());
    if (parts.size() < LeastGroup)
        return;
    CGroupEditDlg dialog(*project, parts, m_viewMgr.get(), this);
    // The dialog's result is not looked at: the list, the details and the commands are refreshed
    // after Cancel as well as OK.
    dialog.DoModal();
    if (m_partsList)
        m_partsList->RedrawAllRows();
    if (m_partDetails)
        m_partDetails->SelectionChanged();
    m_viewMgr->RefreshCommandState();
}

// Uses the same test as GroupEdit, and also asks for the Parts tab to be current.
void CPKRView::UpdateGroupEditUI(CCmdUI* cmdUI)
{
    const bool can = m_viewMgr && GetMainTab() == ViewType::Parts &&
                     SelectedMilledParts(m_viewMgr->GetPartEditMgr()).size() >= LeastGroup;
    cmdUI->Enable(can ? TRUE : FALSE);
}
