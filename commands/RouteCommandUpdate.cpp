/*
 * Turns a command's update information into rebuild calls on the document in a fixed order, then
 * passes on its hint. The lock is asked again before each guarded step, so a lock state that
 * changes during one rebuild counts for the next.
 */
#include "commands/RouteCommandUpdate.h"

#include "commands/CmdHistory.h"
#include "commands/CommandBase.h"
#include "commands/DomainUpdateInfo.h"
#include "commands/IDoc.h"

void RouteCommandUpdate(IDoc* doc, CommandBase* command)
{
    if (!doc || !command)
        return;

    // A copy keeps the information alive even if a rebuild releases the command.
    const std::shared_ptr<DomainUpdateInfo> info = command->GetUpdateInfo();
    if (info)
    {
        if (info->RebuildsTargets() && !doc->IsLocked())
            doc->RebuildTargetsForNominalSizes();
        if (!doc->IsLocked() && info->UpdatesOptimizedBOMs())
            doc->UpdateOptimizationTargets(info);
        if (!doc->IsLocked() && info->UpdatesSheetGoodsBOM())
            doc->UpdateMaterialBOMs(info);
        if (!doc->IsLocked())
        {
            if (info->RebuildsNonMilledBOM())
                doc->RebuildOtherItemsBOM();
            if (info->RebuildsBandingBOM())
                doc->RebuildBandingBOM();
            if (info->RebuildsLaborBOM())
                doc->RebuildLaborBOM();
            if (info->RebuildsRoughLumberBOM())
                doc->RebuildRoughLumberTargets();
        }
        // The one step that also runs on a locked project.
        if (info->RecomputesOptimizedBOMs())
            doc->RefreshBOMs();
        if (!doc->IsLocked() && info->RechecksOptimizedBOMs())
            doc->RebuildMaterialBOMs(info);
    }

    // Reached without update information and on a locked project too, so the views still learn of
    // the change.
    doc->MergeUpdateHint(command->GetHint());

    if (!GetCmdHistory().IsRunning())
        doc->FlushUpdateHint();
}
