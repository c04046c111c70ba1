/*
 * Passes the main view's panel calls on to the layouts controller, which exists only once Create
 * has run. Until then showing, placing, updating and editing calls have no effect, and copying
 * reports false. The controller also gives access to the part editor and the take-off list, which
 * the edit and grid setting calls work on directly.
 */
#include "layouts/LayoutsPanel.h"

#include "layouts/LayoutsFrameFactory.h"
#include "layouts/LayoutsSelection.h"
#include "layouts/LayoutsTakeOffListMgr.h"
#include "layouts/LayoutsViewMgr.h"
#include "layouts/ManualEditMgr.h"
#include "shell/ViewType.h"

LayoutsPanel::LayoutsPanel(IViewMgr* viewMgr, IDoc* doc) : m_viewMgr(viewMgr), m_doc(doc) {}

LayoutsPanel::~LayoutsPanel() = default;

int LayoutsPanel::GetViewType() const
{
    return ViewType::Layouts;
}

void LayoutsPanel::Create(CWnd* parent, const CRect& panelRect)
{
    // The factory is needed only while the controller is being made.
    RealLayoutsFrameFactory factory;
    m_controller = std::make_unique<LayoutsViewMgr>(m_viewMgr, m_doc, factory, parent, panelRect);
}

void LayoutsPanel::Show(int showCmd)
{
    if (m_controller)
        m_controller->Show(showCmd);
}

void LayoutsPanel::Place(const CRect& panelRect)
{
    if (m_controller)
        m_controller->Reposition(panelRect);
}

void LayoutsPanel::OnDocumentUpdate(const UpdateHint& hint, bool)
{
    // The flag is not used, so a hint reaches the controller whether or not this panel is the
    // selected one.
    if (m_controller)
        m_controller->OnDocumentUpdate(hint, LayoutsSource::Document);
}

void LayoutsPanel::Focus()
{
    if (m_controller)
        m_controller->FocusTakeOffList();
}

bool LayoutsPanel::CanCopy() const
{
    return m_controller && m_controller->GetCurrentDiagram() != nullptr;
}

bool LayoutsPanel::Copy()
{
    // Repeating the test lets a caller skip CanCopy and still learn from the result that nothing
    // was copied.
    if (!CanCopy())
        return false;
    m_controller->OnCopy();
    return true;
}

void LayoutsPanel::CommitEdits()
{
    // Only a part held at this moment is dropped; otherwise the editor is left alone.
    if (m_controller && m_controller->IsPartGrabbed())
        m_controller->GetEditor()->OnDrop();
}

void LayoutsPanel::AbandonEdits()
{
    if (!m_controller)
        return;
    m_controller->GetEditor()->Reset();
    m_controller->OnCaptureLost();
    m_controller->RedrawDiagram();
}

void LayoutsPanel::ApplyGridSettings()
{
    if (!m_controller)
        return;
    LayoutsTakeOffListMgr& takeOff = m_controller->GetTakeOffMgr();
    takeOff.RefreshHeadings();
    takeOff.ApplyFitMode();
    takeOff.ApplyGridlines();
}

std::unique_ptr<IMainPanel> MakeLayoutsPanel(IViewMgr* viewMgr, IDoc* doc)
{
    return std::make_unique<LayoutsPanel>(viewMgr, doc);
}
