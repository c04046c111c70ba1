/*
 * Connects the shell's factory table to the folders that build the tab windows and their commands.
 * Five tab types each get a maker function, and the other entries add commands. Only functions are
 * handed over, so this code builds no window itself.
 */
#include "app/MainPanels.h"

#include "bom_window/BOMPanel.h"
#include "bom_window/ReportsViewMgr.h"
#include "labels/LabelsPrintCommands.h"
#include "layouts/LayoutsPanel.h"
#include "materials_window/RawMaterialsPanel.h"
#include "part_editors/ui/PartEditorsCommands.h"
#include "pricing/PricingPanel.h"
#include "proposal_setup/ProposalSetupCommands.h"
#include "shell/CommandSet.h"
#include "shell/IView.h"
#include "shell/MainPanelFactories.h"
#include "shell/ViewType.h"

void RegisterMainPanels(MainPanelFactories& factories)
{
    factories.Register(ViewType::Layouts, MakeLayoutsPanel);
    factories.Register(ViewType::BOM, MakeBOMPanel);
    factories.Register(ViewType::Reports, MakeReportsPanel);
    factories.Register(ViewType::Pricing, MakePricingPanel);
    factories.Register(ViewType::RawMaterials, MakeRawMaterialsPanel);
    factories.RegisterCommands(AddGroupEditCommands, ViewType::Parts);
    factories.RegisterCommands(AddPartDetailsCommands);
    factories.RegisterCommands([](CommandSet& commands, const CommandContext& context) {
        IView& view = context.view;
        // The lambda refers to the view itself, not to the local name, so it stays usable after
        // this call returns, but only while that view lives.
        AddProposalSetupCommands(commands, context, [&view] { view.PreviewProposal(); });
    });
    factories.RegisterCommands(AddLabelsPrintCommands);
}
