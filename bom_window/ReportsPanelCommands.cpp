#include "bom_window/ReportsViewMgr.h"
#include "platform/ui/CCmdUI.h"
#include "shell/CommandIds.h"
#include "shell/CommandSet.h"
#include "shell/IView.h"
#include "shell/IViewMgr.h"
#include "shell/ViewType.h"

#include <utility>

// The banding page's two copy commands: the parts recap and the requirements, while the Reports
// tab shows that page with rows on it.
void ReportsViewMgr::AddCommands(CommandSet& commands, const CommandContext& context)
{
    IView& view = context.view;
    IViewMgr& viewMgr = context.viewMgr;
    const auto canCopy = [this, &view] {
        return view.GetMainTab() == ViewType::Reports && IsBandingTab() && HasRows();
    };
    using CopyRows = bool (ReportsViewMgr::*)();
    const std::pair<UINT, CopyRows> copies[] = {
        {CmdId::CopyBandingPartDetails, &ReportsViewMgr::CopyPartDetails},
        {CmdId::CopyBandingRequirements, &ReportsViewMgr::CopyRequirements}};
    for (const auto& [id, copy] : copies)
        commands.Add(
            id,
            [this, canCopy, &viewMgr, copy = copy] {
                viewMgr.CommitEdits();
                if (!canCopy())
                    return;
                // The program's own rows are not to be captured back into the project.
                viewMgr.SuspendAutoCapture();
                (this->*copy)();
            },
            [canCopy](CCmdUI* ui) { ui->Enable(canCopy() ? TRUE : FALSE); });
}
