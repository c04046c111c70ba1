/*
 * Places and shows the view's tab control, its three list grids and the panels reached through the
 * view manager. Sizing runs from OnSize through Layout, which stores the panel rectangle that
 * ArrangeListGrids then reads. The view manager can be absent, so code that needs it tests the
 * pointer first and otherwise handles the view's own grids alone. The grids' column display
 * follows the user's preferences and the quantities of the project's components.
 */
#include "app/CPKRView.h"

#include "app/CMainFrame.h"
#include "app/MaterialsTabCommands.h"
#include "app/ViewMgr.h"
#include "bom_window/BOMPanel.h"
#include "document/CPKRDoc.h"
#include "foundation/PrefValue.h"
#include "foundation/PreferenceIds.h"
#include "grids/CLaborPartsGDM.h"
#include "grids/CNMListGDM.h"
#include "grids/CPartrixGDM.h"
#include "materials_window/RawMaterialsPanel.h"
#include "optimize/OptimizationOptions.h"
#include "platform/commandbars/CXTPCommandBars.h"
#include "platform/ui/CDC.h"
#include "project/CComponent.h"
#include "shell/IMainPanel.h"
#include "shell/ViewType.h"

#include <algorithm>

// The tab control keeps at least TabMinWidth, so in a narrower window it reaches past the client's
// right edge. The panel takes its left and right edges from the tab control.
void CPKRView::ComputeLayout(int clientWidth, int clientHeight, CRect& tabRect, CRect& panelRect)
{
    const int width = std::max(clientWidth - HorizontalGap, TabMinWidth);
    tabRect = CRect(TabLeft, TabTop, TabLeft + width, TabTop + TabHeight);
    // Both limits keep the panel from turning inside out. If the client is too short to reach the
    // panel's normal top, top becomes clientHeight and bottom is raised to at least top, giving a
    // height of zero and not a negative one.
    const int top = std::min(tabRect.top + PanelOffset, clientHeight);
    const int bottom = std::max(clientHeight - PanelBottomGap, top);
    panelRect = CRect(tabRect.left, top, tabRect.right, bottom);
}

void CPKRView::Layout()
{
    CRect client;
    GetClientRect(&client);
    CRect tabRect;
    // m_panelRect has to be set before ArrangeListGrids, which places all three grids from it. The
    // view manager is told last, when the view's own windows are in place.
    ComputeLayout(client.Width(), client.Height(), tabRect, m_panelRect);
    m_mainTab.MoveWindow(&tabRect);
    ArrangeListGrids();
    if (m_viewMgr)
        m_viewMgr->OnViewSize();
}

void CPKRView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // Size messages can arrive while the window is still being created, before the child windows
    // are ready to be moved.
    if (!m_initialised)
        return;
    Layout();
    Invalidate();
}

void CPKRView::OnDraw(CDC* /*pDC*/) {}

// A type without a list grid of its own yields the parts grid, so a caller has to check the type
// first, as FocusCurrentPanel does.
CUGCtrl& CPKRView::GetGrid(int viewType)
{
    switch (viewType)
    {
    case ViewType::OtherItems:
        return m_otherItemsGrid;
    case ViewType::Labor:
        return m_laborGrid;
    default:
        return m_partsGrid;
    }
}

void CPKRView::ArrangeListGrids()
{
    CRect parts = m_panelRect;
    // The parts list may share its panel with the details panel below it, so the view manager
    // decides its height. Without a manager it fills the whole panel, as the other two lists do.
    if (m_viewMgr)
        parts.bottom = parts.top + m_viewMgr->GetPartsGridHeight();
    const std::pair<CUGRowMode*, CRect> places[] = {
        {&m_partsGrid, parts}, {&m_otherItemsGrid, m_panelRect}, {&m_laborGrid, m_panelRect}};
    for (const auto& [grid, rect] : places)
    {
        // The lock lasts for one pass of the loop, covering the move and the sizing together.
        // Sizing comes second so that it works with the grid's new width.
        GridRedrawLock lock(grid);
        grid->MoveWindow(&rect);
        grid->ApplyColumnSizing();
    }
}

// Reads the fit mode from the preferences and hands it to the grids. The grids' own
// ApplyColumnSizing, called elsewhere, takes no mode, so a changed preference has to come through
// here.
void CPKRView::ApplyColumnSizing()
{
    for (CUGRowMode* grid : {&m_partsGrid, &m_otherItemsGrid, &m_laborGrid})
        grid->SetColumnSizingMode(PrefValue::Int(PrefId::GridFitMode), true);
}

void CPKRView::ApplyGridSettings()
{
    const BOOL lines = PrefValue::Bool(PrefId::GridGridlines) ? TRUE : FALSE;
    for (CUGCtrl* grid : std::initializer_list<CUGCtrl*>{&m_partsGrid, &m_otherItemsGrid, &m_laborGrid})
    {
        grid->SetGridLines(lines);
        // The headings are asked for again, abbreviated or not.
        grid->RedrawAll();
    }
    ApplyColumnSizing();
    // The list grids are finished by now; what follows reaches the materials tab and the manager's
    // other windows.
    if (!m_viewMgr)
        return;
    MaterialsTabCommands::ApplyGridSettings(*m_viewMgr, lines != FALSE, PrefValue::Int(PrefId::GridFitMode));
    m_viewMgr->ApplyGridSettings();
}

// The tab index is compared directly with ViewType values, and SetMainTab passes one in as an
// index, so the order of the tabs must match those values.
int CPKRView::GetMainTab() const
{
    return m_mainTab.GetCurSel();
}

void CPKRView::SetMainTab(int viewType)
{
    m_mainTab.SetCurSel(viewType);
}

void CPKRView::ShowPartsPanel(int showCmd)
{
    m_partsGrid.ShowWindow(showCmd);
}

void CPKRView::ShowOtherItemsPanel(int showCmd)
{
    m_otherItemsGrid.ShowWindow(showCmd);
}

void CPKRView::ShowLaborPanel(int showCmd)
{
    m_laborGrid.ShowWindow(showCmd);
}

void CPKRView::ShowBOMPanel(int showCmd)
{
    if (m_viewMgr)
        if (IMainPanel* bills = m_viewMgr->GetPanel(ViewType::BOM))
            bills->Show(showCmd);
}

void CPKRView::ShowPricingPanel(int showCmd)
{
    if (m_viewMgr)
        if (IMainPanel* pricing = m_viewMgr->GetPanel(ViewType::Pricing))
            pricing->Show(showCmd);
}

void CPKRView::ShowRawMaterialsPanel(int showCmd)
{
    if (m_viewMgr)
        if (IMainPanel* materials = m_viewMgr->GetPanel(ViewType::RawMaterials))
            materials->Show(showCmd);
}

// Returns 0 both for sub-tab 0 and when there is no BOM panel, so the result can't tell the two
// apart.
int CPKRView::GetBOMTab() const
{
    const auto* bills =
        m_viewMgr ? dynamic_cast<const BOMPanel*>(m_viewMgr->GetPanel(ViewType::BOM)) : nullptr;
    return bills != nullptr ? bills->GetSubTab() : 0;
}

// Also moves the keyboard focus to the current panel, which matters after a dialog closes.
void CPKRView::RedrawGrids()
{
    m_partsGrid.Invalidate();
    m_otherItemsGrid.Invalidate();
    m_laborGrid.Invalidate();
    if (CUGCtrl* stockRows = GetStockRowGrid())
        stockRows->Invalidate();
    FocusCurrentPanel();
}

// Showing the panel again serves as its refresh. On another tab nothing happens, since that would
// bring the pricing panel up over it.
void CPKRView::RefreshPricing()
{
    if (GetMainTab() == ViewType::Pricing && m_viewMgr)
        if (IMainPanel* pricing = m_viewMgr->GetPanel(ViewType::Pricing))
            pricing->Show(SW_SHOW);
}

void CPKRView::FocusCurrentPanel()
{
    const int tab = GetMainTab();
    switch (tab)
    {
    case ViewType::Parts:
    case ViewType::OtherItems:
    case ViewType::Labor:
        // Focus goes only to a grid whose window exists and is visible. The Pricing tab leaves the
        // focus where it is, and the remaining tabs are left to the view manager.
        if (GetGrid(tab).m_hWnd != nullptr && GetGrid(tab).IsWindowVisible())
            GetGrid(tab).SetFocus();
        break;
    case ViewType::Pricing:
        break;
    default:
        if (m_viewMgr)
            m_viewMgr->FocusPanel(tab);
        break;
    }
}

void CPKRView::UpdateCommandBars()
{
    if (auto* frame = dynamic_cast<CMainFrame*>(GetParentFrame()))
        if (CXTPCommandBars* bars = frame->GetCommandBars())
            bars->UpdateCommandBars();
}

void CPKRView::UpdateComponentColumns()
{
    auto* project = dynamic_cast<CPKRDoc*>(GetDoc());
    if (project == nullptr)
        return;
    // A missing component counts as quantity 1. Quantities 1, 1 and 3 therefore give true for the
    // project, while 1 and 1 give false.
    const auto hasOtherQuantity = [](const std::shared_ptr<CComponent>& component) {
        return component != nullptr && component->GetQuantity() != 1;
    };
    bool quantitiesDiffer = hasOtherQuantity(project->GetRootComponent());
    const ComponentList& components = project->GetComponents();
    // A project of its own parts alone keeps the columns the user chose.
    if (components.empty() && !quantitiesDiffer)
        return;
    quantitiesDiffer =
        quantitiesDiffer || std::any_of(components.begin(), components.end(), hasOtherQuantity);
    {
        // The locks end with this block, before the other windows are updated and the columns are
        // sized.
        GridRedrawLock partsLock(&m_partsGrid);
        GridRedrawLock otherItemsLock(&m_otherItemsGrid);
        GridRedrawLock laborLock(&m_laborGrid);
        if (m_partsList)
            m_partsList->ShowComponentColumns(quantitiesDiffer);
        if (m_otherItemsList)
            m_otherItemsList->ShowComponentColumns(quantitiesDiffer);
        if (m_laborList)
            m_laborList->ShowComponentColumns(quantitiesDiffer);
    }
    if (m_viewMgr)
        m_viewMgr->UpdateComponentColumnsOfWindows();
    for (CUGRowMode* grid : {&m_partsGrid, &m_otherItemsGrid, &m_laborGrid})
        grid->ApplyColumnSizing();
}

void CPKRView::ApplyProjectColumnSetting()
{
    auto* project = dynamic_cast<CPKRDoc*>(GetDoc());
    if (project == nullptr || !m_partsList)
        return;
    // Turning parts by hand matters only while the optimization turns them by itself.
    const int rotation = project->GetProjSettings().GetOptimizationOptions().rotationMode;
    // The argument says whether to hide the column, so it is false, and the column available, only
    // under AutoRotate.
    m_partsList->SetCanRotateColumnHidden(rotation != OptimizationOptions::AutoRotate);
}

void CPKRView::ShowComponentColumns(bool show)
{
    // Open edits are committed before the columns change under them.
    if (m_viewMgr)
        m_viewMgr->CommitEdits();
    GridRedrawLock partsLock(&m_partsGrid);
    GridRedrawLock otherItemsLock(&m_otherItemsGrid);
    GridRedrawLock laborLock(&m_laborGrid);
    if (show)
    {
        if (m_partsList)
            m_partsList->ShowComponentColumns(true);
        if (m_otherItemsList)
            m_otherItemsList->ShowComponentColumns(true);
        if (m_laborList)
            m_laborList->ShowComponentColumns(true);
    }
    else
    {
        if (m_partsList)
            m_partsList->HideComponentColumns();
        if (m_otherItemsList)
            m_otherItemsList->HideComponentColumns();
        if (m_laborList)
            m_laborList->HideComponentColumns();
    }
    for (CUGRowMode* grid : {&m_partsGrid, &m_otherItemsGrid, &m_laborGrid})
        grid->ApplyColumnSizing();
    if (m_viewMgr)
        m_viewMgr->UpdateComponentColumnsOfWindows();
}
