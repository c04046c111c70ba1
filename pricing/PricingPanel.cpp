/*
 * Connects the pricing control to the main window's panel interface. Create builds the control,
 * Show records visibility and reloads it, and document updates are passed on only while the panel
 * is selected and visible. Until Create has run, the other calls do nothing or report failure.
 */
#include "pricing/PricingPanel.h"

#include "bom_window/GridTextRows.h"
#include "commands/UpdateHint.h"
#include "grids/ui/CUGRowMode.h"
#include "pricing/CPricingCtrl.h"
#include "pricing/PricingSummaryGridMgr.h"
#include "shell/ViewType.h"

PricingPanel::PricingPanel(IDoc* doc) : m_doc(doc) {}

PricingPanel::~PricingPanel() = default;

int PricingPanel::GetViewType() const
{
    return ViewType::Pricing;
}

void PricingPanel::Create(CWnd* parent, const CRect& panelRect)
{
    m_ctrl = std::make_unique<CPricingCtrl>(m_doc);
    m_ctrl->Create(panelRect, parent);
}

void PricingPanel::Show(int showCmd)
{
    if (!m_ctrl)
        return;
    m_visible = showCmd != SW_HIDE;
    // Must precede Refresh, which brings the layouts up to date only for a control marked as
    // shown.
    m_ctrl->SetShown(m_visible);
    if (m_visible)
        m_ctrl->Refresh(true);
    m_ctrl->ShowWindow(showCmd);
}

void PricingPanel::Place(const CRect& panelRect)
{
    if (m_ctrl)
        m_ctrl->MoveWindow(&panelRect);
}

void PricingPanel::OnDocumentUpdate(const UpdateHint& hint, bool selected)
{
    // A hidden tab refreshes when it is shown next.
    if (m_ctrl && selected && m_visible && hint.HasFlags(HintFlags::Pricing))
        m_ctrl->Refresh(true);
}

bool PricingPanel::CanCopy() const
{
    return m_ctrl != nullptr;
}

bool PricingPanel::Copy()
{
    if (!m_ctrl || !m_ctrl->GetSummary())
        return false;
    TextRows rows;
    m_ctrl->GetSummary()->CopyRows(rows, false);
    return CopyTextRowsToClipboard(rows);
}

// Grid preferences affect only the drawing, so the control's own copy is shown again without
// reloading the document.
void PricingPanel::ApplyGridSettings()
{
    if (m_ctrl)
        m_ctrl->Refresh(false);
}

CUGCtrl* PricingPanel::GetSummaryGrid()
{
    return m_ctrl ? m_ctrl->GetSummaryGrid() : nullptr;
}

std::unique_ptr<IMainPanel> MakePricingPanel(IViewMgr* /*viewMgr*/, IDoc* doc)
{
    return std::make_unique<PricingPanel>(doc);
}
