/*
 * Connects the main view to the raw materials tab: it maps commands to handlers and passes
 * refreshes and requests for data sources on to the tab's panel. Nearly all of it goes through
 * GetRawMaterialsPanel, which looks the panel up at the moment of use, so a handler can be mapped
 * before the panel exists. Without a panel the accessors return null and panel commands have
 * nothing to run on. MapMaterialsWindowCommands also calls the shared and tab mappings, while
 * MapMaterialsEditCommands stands apart and works through the view manager.
 */
#include "app/CPKRView.h"

#include "app/MaterialsCommands.h"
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
    // Taking the getter as a member pointer keeps the null test in one place for the accessors
    // below. The caller gets a borrowed pointer, not ownership.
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

// Without a panel there are no grids to refresh, so the database's nominal-size choices are
// refreshed directly, provided a database is there.
void CPKRView::RefreshStockRowGrids()
{
    if (RawMaterialsPanel* materials = GetRawMaterialsPanel())
        materials->RefreshStockRowGrids();
    else if (MaterialsBase* db = GetMaterialsDatabase())
        db->RefreshNominalSizeChoices();
}

int CPKRView::GetStockRowSource() const
{
    // The cast at the end holds only while both sets of constants agree. This check pins
    // RoughLumber and Banding; a kind inserted between them must take the same place in both.
    static_assert(static_cast<int>(RawMaterialsPanel::GridKind::RoughLumber) == StockRowSource::RoughLumber &&
                  static_cast<int>(RawMaterialsPanel::GridKind::Banding) == StockRowSource::Banding);
    const RawMaterialsPanel* materials = GetRawMaterialsPanel();
    // None is translated by name because the assertion does not cover its value.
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
    // InsertCategory gets just its enabled state here; its handler is mapped in
    // MapMaterialsTabCommands. These four depend on there being a document, not on the tab in
    // front.
    for (UINT id : {CmdId::AdjustInventory, CmdId::NominalSizes, CmdId::Vendors, CmdId::InsertCategory})
        MapUpdateCommandUI(id, [this](CCmdUI* ui) { ui->Enable(GetDoc() != nullptr ? TRUE : FALSE); });
}

RawMaterialsPanel* CPKRView::GetRawMaterialsPanel() const
{
    // The cast turns both a missing panel and a panel of another class into null, so callers need
    // a single test.
    return m_viewMgr ? dynamic_cast<RawMaterialsPanel*>(m_viewMgr->GetPanel(ViewType::RawMaterials))
                     : nullptr;
}

void CPKRView::MapMaterialsWindowCommands()
{
    // The raw materials window's view manager runs these, with or without the tab shown.
    const auto onWindow = [this](void (*run)(MaterialsViewMgr&)) {
        // The returned handler holds its own copies of this and the function pointer, so it
        // outlives onWindow. The lambdas passed in must capture nothing, or they would not convert
        // to a plain function pointer.
        return [this, run] {
            if (RawMaterialsPanel* materials = GetRawMaterialsPanel())
                run(materials->GetMaterialsViewMgr());
        };
    };
    MapCommand(CmdId::RestoreMaterials, onWindow([](MaterialsViewMgr& m) { m.RestoreRawMaterials(); }));
    // This update function is static and works without a panel. The one for RestoreLocalFile needs
    // the window's view manager, so that command is disabled when there is no panel.
    MapUpdateCommandUI(CmdId::RestoreMaterials,
                       [](CCmdUI* ui) { MaterialsViewMgr::UpdateRestoreRawMaterials(*ui); });
    MapCommand(CmdId::RestoreLocalFile,
               onWindow([](MaterialsViewMgr& m) { m.RestoreLocalFileFromBackup(); }));
    MapUpdateCommandUI(CmdId::RestoreLocalFile, [this](CCmdUI* ui) {
        if (RawMaterialsPanel* materials = GetRawMaterialsPanel())
            materials->GetMaterialsViewMgr().UpdateRestoreLocalFile(*ui);
        else
            ui->Enable(FALSE);
    });
    MapSharedMaterialsCommands();
    MapMaterialsTabCommands();
}

void CPKRView::MapSharedMaterialsCommands()
{
    // Check in, check out, get latest and the settings run in the raw materials window, which tells why a
    // step failed; the main view gives the first three their captions, in every language.
    const struct
    {
        UINT id;
        void (*run)(MaterialsViewMgr&);
        void (MaterialsViewMgr::*update)(CCmdUI&) const;
    } steps[] = {
        {CmdId::CheckIn, [](MaterialsViewMgr& m) { m.CheckInWithMessages(); },
         &MaterialsViewMgr::UpdateCheckIn},
        {CmdId::CheckOut, [](MaterialsViewMgr& m) { m.CheckOutIfSynchronized(); },
         &MaterialsViewMgr::UpdateCheckOut},
        {CmdId::GetLatest, [](MaterialsViewMgr& m) { m.FetchLatestWithMessages(); },
         &MaterialsViewMgr::UpdateGetLatest},
        {CmdId::SharedSettings, [](MaterialsViewMgr& m) { m.EditSharedSettings(); }, nullptr},
    };
    for (const auto& step : steps)
    {
        // The table is a local array that is gone once mapping ends, so the handlers copy the
        // values they need instead of keeping a reference to step.
        MapCommand(step.id, [this, run = step.run] {
            if (RawMaterialsPanel* materials = GetRawMaterialsPanel())
                run(materials->GetMaterialsViewMgr());
            // Runs after the step, since checking in or out can change which commands apply, and
            // also when there was no panel to run it.
            WithManager([](ViewMgr& m) { m.RefreshCommandState(); });
        });
        // SharedSettings has no update function, so this loop gives it neither an update handler
        // nor a caption.
        if (!step.update)
            continue;
        MapUpdateCommandUI(step.id, [this, id = step.id, update = step.update](CCmdUI* ui) {
            if (RawMaterialsPanel* materials = GetRawMaterialsPanel())
                (materials->GetMaterialsViewMgr().*update)(*ui);
            else
                ui->Enable(FALSE);
            // Placed after both branches so that the caption is set even while the command is
            // disabled.
            MaterialsCommands::SetSharedStepCaption(id, *ui);
        });
    }

    using Run = void (MaterialsViewMgr::*)();
    using Update = void (MaterialsViewMgr::*)(CCmdUI&) const;
    // WorkOnline and NetworkStatus share one action and one update function, as do WorkOffline and
    // WorkOfflineButton, so the two entries of a pair show the same state.
    const struct
    {
        UINT id;
        Run run;
        Update update;
    } commands[] = {
        {CmdId::WorkOnline, &MaterialsViewMgr::WorkOnline, &MaterialsViewMgr::UpdateNetworkStatus},
        {CmdId::NetworkStatus, &MaterialsViewMgr::WorkOnline, &MaterialsViewMgr::UpdateNetworkStatus},
        {CmdId::WorkOffline, &MaterialsViewMgr::WorkOffline, &MaterialsViewMgr::UpdateWorkOffline},
        {CmdId::WorkOfflineButton, &MaterialsViewMgr::WorkOffline, &MaterialsViewMgr::UpdateWorkOffline},
        {CmdId::CancelCheckout, &MaterialsViewMgr::CancelCurrentCheckout,
         &MaterialsViewMgr::UpdateCancelCheckout},
        {CmdId::CheckoutInfo, &MaterialsViewMgr::ShowCheckoutInformation,
         &MaterialsViewMgr::UpdateCheckoutInformation},
        {CmdId::SharedTools, nullptr, &MaterialsViewMgr::UpdateSharedTools},
    };
    for (const auto& command : commands)
    {
        // The tools entry only opens its drop-down.
        MapCommand(command.id, [this, run = command.run] {
            // For SharedTools run is null, and calling through a null member pointer is undefined,
            // so it is tested together with the panel.
            if (RawMaterialsPanel* materials = GetRawMaterialsPanel(); materials && run)
                (materials->GetMaterialsViewMgr().*run)();
        });
        MapUpdateCommandUI(command.id, [this, update = command.update](CCmdUI* ui) {
            if (RawMaterialsPanel* materials = GetRawMaterialsPanel())
                (materials->GetMaterialsViewMgr().*update)(*ui);
            else
                ui->Enable(FALSE);
        });
    }
}

void CPKRView::MapMaterialsTabCommands()
{
    // The Add New Material entries pick the kind in the tab's tree first.
    const struct
    {
        UINT id;
        MaterialKind kind;
    } newOfKind[] = {{CmdId::NewRoughLumber, MaterialKind::RoughLumber},
                     {CmdId::NewDimLumber, MaterialKind::DimLumber},
                     {CmdId::NewSheetGood, MaterialKind::SheetGoods}};
    for (const auto& entry : newOfKind)
    {
        MapCommand(entry.id, [this, kind = entry.kind] {
            // The order matters: edits are committed before the tab changes, and the kind's node
            // is selected before NewMaterial, which takes no argument and so has to find the kind
            // in the tree. NewSheetGood, for example, selects the SheetGoods node and then creates
            // the material.
            WithManager([](ViewMgr& m) {
                m.CommitEdits();
                m.SelectView(ViewType::RawMaterials);
            });
            if (RawMaterialsPanel* materials = GetRawMaterialsPanel())
            {
                materials->GetTreeMgr().SelectKindNode(kind);
                materials->NewMaterial();
            }
        });
        // A panel is enough here, because the handler shows the tab and picks the kind itself.
        // NewMaterial below also needs the tab in front and a kind selected.
        MapUpdateCommandUI(entry.id, [this](CCmdUI* ui) { ui->Enable(GetRawMaterialsPanel() != nullptr); });
    }
    using Allowed = bool (*)(RawMaterialsPanel&);
    // Builds an update handler from a test on the panel. The conditions run left to right, so the
    // test is not called without a panel, and a selection left in the tree does not enable the
    // command while another tab is in front.
    const auto onTab = [this](Allowed allowed) {
        return [this, allowed](CCmdUI* ui) {
            RawMaterialsPanel* materials = GetRawMaterialsPanel();
            ui->Enable(materials && GetMainTab() == ViewType::RawMaterials && allowed(*materials));
        };
    };
    // Builds a handler that brings up the tab if needed and then calls the panel's method. The
    // panel is looked up after the switch, so one created by it would be found.
    const auto run = [this](void (RawMaterialsPanel::*command)()) {
        return [this, command] {
            // Showing the tab again would let go of the rows and node the command is for.
            if (GetMainTab() != ViewType::RawMaterials)
                WithManager([](ViewMgr& m) { m.SelectView(ViewType::RawMaterials); });
            if (RawMaterialsPanel* materials = GetRawMaterialsPanel())
                (materials->*command)();
        };
    };
    const Allowed material = [](RawMaterialsPanel& m) { return m.GetTreeMgr().IsMaterialSelected(); };
    const Allowed category = [](RawMaterialsPanel& m) { return m.GetTreeMgr().IsEditableCategorySelected(); };
    MapCommand(CmdId::NewMaterial, run(&RawMaterialsPanel::NewMaterial));
    MapUpdateCommandUI(CmdId::NewMaterial,
                       onTab([](RawMaterialsPanel& m) { return m.GetTreeMgr().IsMaterialKindSelected(); }));
    MapCommand(CmdId::EditMaterialName, run(&RawMaterialsPanel::EditSelectedName));
    MapUpdateCommandUI(CmdId::EditMaterialName, onTab(material));
    MapCommand(CmdId::DeleteMaterial, run(&RawMaterialsPanel::DeleteSelectedMaterial));
    MapUpdateCommandUI(CmdId::DeleteMaterial, onTab(material));
    // Both rename commands call EditSelectedName, which acts on the current selection. Their
    // update tests tell them apart: one needs a material, the other an editable category.
    MapCommand(CmdId::EditCategoryName, run(&RawMaterialsPanel::EditSelectedName));
    MapUpdateCommandUI(CmdId::EditCategoryName, onTab(category));
    MapCommand(CmdId::DeleteCategory, run(&RawMaterialsPanel::DeleteCategory));
    MapCommand(CmdId::InsertCategory, run(&RawMaterialsPanel::NewCategory));
    MapUpdateCommandUI(CmdId::DeleteCategory, onTab(category));
    MapCommand(CmdId::DeleteSizeCost, run(&RawMaterialsPanel::DeleteSelectedStockRows));
    MapUpdateCommandUI(CmdId::DeleteSizeCost, [this](CCmdUI* ui) { UpdateDeleteSizeCostUI(ui); });
}

void CPKRView::UpdateDeleteSizeCostUI(CCmdUI* cmdUI)
{
    // Rows of the stock-row grid shown, some of them selected.
    RawMaterialsPanel* materials = GetRawMaterialsPanel();
    // CanCopy doubles as the test for selected rows, and UpdateCopyUI asks the panel the same
    // question on this tab. A change to CanCopy therefore affects deleting as well as copying.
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

// Unlike the accessors above, this returns a shared pointer, so a caller that holds it keeps the
// data source alive even after the panel is gone. Without a panel it is empty.
std::shared_ptr<SimpleGDMsp> CPKRView::GetBandingGDM()
{
    RawMaterialsPanel* materials = GetRawMaterialsPanel();
    return materials ? materials->GetBandingGDM() : nullptr;
}
