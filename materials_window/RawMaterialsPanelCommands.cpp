/*
 * Registers the window's commands in the given command set, pairing each id with a run handler
 * and, for nearly all, an update handler that sets the state of its menu item. Local tables drive
 * the groups whose entries differ only in id and method, and two helper lambdas wrap the panel's
 * own editing methods. The handlers keep the panel pointer and references to the view and view
 * manager, so those objects must outlive the registered commands.
 */
#include "foundation/ResourceText.h"
#include "materials_window/RawMaterialsPanel.h"
#include "platform/ui/CCmdUI.h"
#include "shell/CommandIds.h"
#include "shell/CommandSet.h"
#include "shell/IView.h"
#include "shell/IViewMgr.h"
#include "shell/ViewType.h"

namespace
{
// Resource text numbers; each is tied to its command by the switch below.
constexpr int GetLatestCaptionId = 417;
constexpr int CheckOutCaptionId = 418;
constexpr int CheckInCaptionId = 419;

// Check in, check out and get latest have their caption in every language.
void SetSharedStepCaption(UINT command, CCmdUI& cmdUI)
{
    int textId = 0;
    switch (command)
    {
    case CmdId::GetLatest:
        textId = GetLatestCaptionId;
        break;
    case CmdId::CheckOut:
        textId = CheckOutCaptionId;
        break;
    case CmdId::CheckIn:
        textId = CheckInCaptionId;
        break;
    // Any other id keeps the caption it has, so a further step needs its own case here.
    default:
        return;
    }
    cmdUI.SetText(GetResourceText(textId));
}
} // namespace

// The Materials menu's and the shared materials' commands: the raw-materials window carries them
// out, with or without its tab shown; those that work on the tab's selection are enabled on the tab.
void RawMaterialsPanel::AddCommands(CommandSet& commands, const CommandContext& context)
{
    // These name the context's objects, not the context itself, because the handlers capture them
    // and run after this method has returned.
    IView& view = context.view;
    IViewMgr& viewMgr = context.viewMgr;
    commands.Add(
        CmdId::RestoreMaterials, [this] { GetMaterialsViewMgr().RestoreRawMaterials(); },
        [](CCmdUI* ui) { MaterialsViewMgr::UpdateRestoreRawMaterials(*ui); });
    commands.Add(
        CmdId::RestoreLocalFile, [this] { GetMaterialsViewMgr().RestoreLocalFileFromBackup(); },
        [this](CCmdUI* ui) { GetMaterialsViewMgr().UpdateRestoreLocalFile(*ui); });

    // Check in, check out, get latest and the settings run in the raw materials window, which tells
    // why a step failed.
    using Update = void (MaterialsViewMgr::*)(CCmdUI&) const;
    // The manager is a parameter of run, so the lambdas capture nothing and fit a plain function
    // pointer.
    const struct
    {
        UINT id;
        void (*run)(MaterialsViewMgr&);
        Update update;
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
        CommandSet::Update update;
        // SharedSettings has a null update, so its handler stays empty and its caption is left
        // alone.
        if (step.update)
            update = [this, id = step.id, update = step.update](CCmdUI* ui) {
                (GetMaterialsViewMgr().*update)(*ui);
                // Comes after the manager's update, so this caption replaces any text set there.
                SetSharedStepCaption(id, *ui);
            };
        // The id and function pointers are copied into the handlers, since the table is gone once
        // this method returns.
        commands.Add(
            step.id,
            [this, &viewMgr, run = step.run] {
                run(GetMaterialsViewMgr());
                // Asked for after the step has returned, so that the update handlers judge the
                // state it left.
                viewMgr.RefreshCommandState();
            },
            std::move(update));
    }

    using Run = void (MaterialsViewMgr::*)();
    const struct
    {
        UINT id;
        Run run;
        Update update;
    } states[] = {
        {CmdId::WorkOnline, &MaterialsViewMgr::WorkOnline, &MaterialsViewMgr::UpdateNetworkStatus},
        {CmdId::NetworkStatus, &MaterialsViewMgr::WorkOnline, &MaterialsViewMgr::UpdateNetworkStatus},
        {CmdId::WorkOffline, &MaterialsViewMgr::WorkOffline, &MaterialsViewMgr::UpdateWorkOffline},
        {CmdId::WorkOfflineButton, &MaterialsViewMgr::WorkOffline, &MaterialsViewMgr::UpdateWorkOffline},
        {CmdId::CancelCheckout, &MaterialsViewMgr::CancelCurrentCheckout,
         &MaterialsViewMgr::UpdateCancelCheckout},
        {CmdId::CheckoutInfo, &MaterialsViewMgr::ShowCheckoutInformation,
         &MaterialsViewMgr::UpdateCheckoutInformation},
        // The tools entry only opens its drop-down.
        {CmdId::SharedTools, nullptr, &MaterialsViewMgr::UpdateSharedTools},
    };
    for (const auto& state : states)
        commands.Add(
            state.id,
            [this, run = state.run] {
                // SharedTools has a null run; calling through it would be undefined, so choosing
                // that entry does nothing.
                if (run)
                    (GetMaterialsViewMgr().*run)();
            },
            [this, update = state.update](CCmdUI* ui) { (GetMaterialsViewMgr().*update)(*ui); });

    // The Add New Material entries pick the kind in the tab's tree first.
    const struct
    {
        UINT id;
        MaterialKind kind;
    } newOfKind[] = {{CmdId::NewRoughLumber, MaterialKind::RoughLumber},
                     {CmdId::NewDimLumber, MaterialKind::DimLumber},
                     {CmdId::NewSheetGood, MaterialKind::SheetGoods}};
    for (const auto& entry : newOfKind)
        commands.Add(
            entry.id,
            [this, &viewMgr, kind = entry.kind] {
                // The order matters: edits are committed before the view changes, and the kind
                // node must be selected before NewMaterial, which adds to the selected kind.
                // NewDimLumber, for example, selects the DimLumber node first.
                viewMgr.CommitEdits();
                viewMgr.SelectView(ViewType::RawMaterials);
                GetTreeMgr().SelectKindNode(kind);
                NewMaterial();
            },
            [](CCmdUI* ui) { ui->Enable(TRUE); });

    using Allowed = bool (*)(RawMaterialsPanel&);
    // The tab is tested first, so the tree's selection is not consulted while another tab is the
    // main one.
    const auto onTab = [this, &view](Allowed allowed) {
        return [this, &view, allowed](CCmdUI* ui) {
            ui->Enable(view.GetMainTab() == ViewType::RawMaterials && allowed(*this));
        };
    };
    // Wraps a panel method so that it runs with the tab in front.
    const auto run = [this, &view, &viewMgr](void (RawMaterialsPanel::*command)()) {
        return [this, &view, &viewMgr, command] {
            // Showing the tab again would let go of the rows and node the command is for.
            if (view.GetMainTab() != ViewType::RawMaterials)
                viewMgr.SelectView(ViewType::RawMaterials);
            (this->*command)();
        };
    };
    // Without captures, these tests convert to the Allowed pointer and can serve several commands.
    const Allowed material = [](RawMaterialsPanel& m) { return m.GetTreeMgr().IsMaterialSelected(); };
    const Allowed category = [](RawMaterialsPanel& m) { return m.GetTreeMgr().IsEditableCategorySelected(); };
    commands.Add(CmdId::NewMaterial, run(&RawMaterialsPanel::NewMaterial),
                 onTab([](RawMaterialsPanel& m) { return m.GetTreeMgr().IsMaterialKindSelected(); }));
    commands.Add(CmdId::EditMaterialName, run(&RawMaterialsPanel::EditSelectedName), onTab(material));
    commands.Add(CmdId::DeleteMaterial, run(&RawMaterialsPanel::DeleteSelectedMaterial), onTab(material));
    // Shares its method with EditMaterialName; only the enabling test differs.
    commands.Add(CmdId::EditCategoryName, run(&RawMaterialsPanel::EditSelectedName), onTab(category));
    commands.Add(CmdId::DeleteCategory, run(&RawMaterialsPanel::DeleteCategory), onTab(category));
    // Needs only a document, so it can be chosen from another tab; run then shows this tab before
    // NewCategory starts.
    commands.Add(CmdId::InsertCategory, run(&RawMaterialsPanel::NewCategory),
                 [&viewMgr](CCmdUI* ui) { ui->Enable(viewMgr.GetDoc() != nullptr ? TRUE : FALSE); });
    // The view decides here, not onTab.
    commands.Add(CmdId::DeleteSizeCost, run(&RawMaterialsPanel::DeleteSelectedStockRows),
                 [&view](CCmdUI* ui) { view.UpdateDeleteSizeCostUI(ui); });
}
