/*
 * Both copy commands run through one helper that takes the report method to call, so they share
 * the same checks and order of steps.
 */
#include "app/ReportsCommands.h"

#include "app/ViewMgr.h"
#include "bom_window/ReportsViewMgr.h"
#include "shell/IView.h"
#include "shell/ViewType.h"

namespace ReportsCommands
{
namespace
{
ReportsViewMgr* Reports(ViewMgr& viewMgr)
{
    // Null when there is no Reports panel or it is of another type; callers test for it.
    return dynamic_cast<ReportsViewMgr*>(viewMgr.GetPanel(ViewType::Reports));
}

void Copy(ViewMgr& viewMgr, bool (ReportsViewMgr::*copy)())
{
    // Open edits are committed before the check and the copy, so both work on the rows as they
    // stand afterwards.
    viewMgr.CommitEdits();
    ReportsViewMgr* reports = Reports(viewMgr);
    if (reports == nullptr || !CanCopyBanding(viewMgr))
        return;
    // The program's own rows are not to be captured back into the project.
    viewMgr.SuspendAutoCapture();
    (reports->*copy)();
}
} // namespace

void CopyBandingPartDetails(ViewMgr& viewMgr)
{
    Copy(viewMgr, &ReportsViewMgr::CopyPartDetails);
}

void CopyBandingRequirements(ViewMgr& viewMgr)
{
    Copy(viewMgr, &ReportsViewMgr::CopyRequirements);
}

bool CanCopyBanding(ViewMgr& viewMgr)
{
    const ReportsViewMgr* reports = Reports(viewMgr);
    return reports != nullptr && viewMgr.GetView() != nullptr &&
           viewMgr.GetView()->GetMainTab() == ViewType::Reports && viewMgr.IsBandingPageShown() &&
           reports->HasRows();
}
} // namespace ReportsCommands
