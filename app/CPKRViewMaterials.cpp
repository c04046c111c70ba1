#include "app/CPKRView.h"

#include "app/MaterialsEditCommands.h"
#include "app/ViewMgr.h"
#include "commands/UpdateHint.h"
#include "materials/MaterialsBase.h"
#include "materials/SharedMaterialsTypes.h"
#include "materials_window/RawMaterialsPanel.h"
#include "platform/ui/CCmdUI.h"
#include "shell/CommandIds.h"
#include "shell/IMainPanel.h"
#include "shell/ViewType.h"

namespace
{
// What the Raw Materials tab's panel holds, while there is a panel.
template <class Part>
Part* OnPanel(RawMaterialsPanel* panel, Part& (RawMaterialsPanel::*get)())
{
    return panel ? &(panel->*get)() : nullptr;
}
} // namespace

void CPKRView::ShowSelectedMaterialRows(const UpdateHint* hint)
{
    // With a hint the window has shown its rows' change already.
    if (RawMaterialsPanel* materials = GetRawMaterialsPanel(); materials && hint == nullptr)
        materials->ShowSelection();
}

void CPKRView::ShowSelectedMaterialInfo()
{
    if (RawMaterialsPanel* materials = GetRawMaterialsPanel())
        materials->ShowSelectedMaterialInfo();
}

void CPKRView::ClearTreeSelection()
{
    if (RawMaterialsPanel* materials = GetRawMaterialsPanel())
        materials->ClearMaterialSelection();
}

void CPKRView::ShowMaterialBanner()
{
    if (RawMaterialsPanel* materials = GetRawMaterialsPanel())
        materials->ShowMaterialBanner();
}

void CPKRView::RefreshStockRowGrids()
{
    if (RawMaterialsPanel* materials = GetRawMaterialsPanel())
        materials->RefreshStockRowGrids();
    else if (MaterialsBase* db = GetMaterialsDatabase())
        db->RefreshNominalSizeChoices();
}

int CPKRView::GetStockRowSource() const
{
    static_assert(static_cast<int>(RawMaterialsPanel::GridKind::RoughLumber) == StockRowSource::RoughLumber &&
                  static_cast<int>(RawMaterialsPanel::GridKind::Banding) == StockRowSource::Banding);
    const RawMaterialsPanel* materials = GetRawMaterialsPanel();
    if (materials == nullptr || materials->GetCurrentKind() == RawMaterialsPanel::GridKind::None)
        return StockRowSource::None;
    return static_cast<int>(materials->GetCurrentKind());
}

void CPKRView::MapMaterialsEditCommands()
{
    MapCommand(CmdId::AdjustInventory, [this] {
        WithManager([this](ViewMgr& m) { MaterialsEditCommands::AdjustInventory(m, this); });
    });
    MapCommand(CmdId::NominalSizes, [this] {
        WithManager([this](ViewMgr& m) { MaterialsEditCommands::EditNominalSizes(m, this); });
    });
    MapCommand(CmdId::Vendors,
               [this] { WithManager([this](ViewMgr& m) { MaterialsEditCommands::EditVendors(m, this); }); });
    for (UINT id : {CmdId::AdjustInventory, CmdId::NominalSizes, CmdId::Vendors})
        MapUpdateCommandUI(id, [this](CCmdUI* ui) { ui->Enable(GetDoc() != nullptr ? TRUE : FALSE); });
}

RawMaterialsPanel* CPKRView::GetRawMaterialsPanel() const
{
    return m_viewMgr ? dynamic_cast<RawMaterialsPanel*>(m_viewMgr->GetPanel(ViewType::RawMaterials))
                     : nullptr;
}

void CPKRView::UpdateDeleteSizeCostUI(CCmdUI* cmdUI)
{
    // Rows of the stock-row grid shown, some of them selected.
    RawMaterialsPanel* materials = GetRawMaterialsPanel();
    cmdUI->Enable(materials && GetMainTab() == ViewType::RawMaterials && materials->CanCopy() ? TRUE : FALSE);
}

CRLSCGDM* CPKRView::GetRoughLumberGDM()
{
    return OnPanel(GetRawMaterialsPanel(), &RawMaterialsPanel::GetRoughLumberGDM);
}

CDLSCGDM* CPKRView::GetDimLumberGDM()
{
    return OnPanel(GetRawMaterialsPanel(), &RawMaterialsPanel::GetDimLumberGDM);
}

CSGSCGDM* CPKRView::GetSheetGoodGDM()
{
    return OnPanel(GetRawMaterialsPanel(), &RawMaterialsPanel::GetSheetGoodGDM);
}

CLaborCostGDM* CPKRView::GetLaborCostGDM()
{
    return OnPanel(GetRawMaterialsPanel(), &RawMaterialsPanel::GetLaborCostGDM);
}

CNMSCGDM* CPKRView::GetOtherMaterialsGDM()
{
    return OnPanel(GetRawMaterialsPanel(), &RawMaterialsPanel::GetOtherMaterialsGDM);
}

RMTree* CPKRView::GetMaterialsTree()
{
    return OnPanel(GetRawMaterialsPanel(), &RawMaterialsPanel::GetTree);
}

CUGCtrl* CPKRView::GetStockRowGrid()
{
    RawMaterialsPanel* materials = GetRawMaterialsPanel();
    return materials ? &materials->GetGrid() : nullptr;
}

std::shared_ptr<SimpleGDMsp> CPKRView::GetBandingGDM()
{
    RawMaterialsPanel* materials = GetRawMaterialsPanel();
    return materials ? materials->GetBandingGDM() : nullptr;
}
