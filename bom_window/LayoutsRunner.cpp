/*
 * Makes the callback that updates layouts through the project document, looked up anew on each
 * call; the view manager must outlive the callback.
 */
#include "bom_window/LayoutsRunner.h"

#include "document/CPKRDoc.h"
#include "document/ui/CProjectDoc.h"
#include "platform/ui/CView.h"
#include "shell/IViewMgr.h"

LayoutsRunner MakeDocumentLayoutsRunner(IViewMgr* viewMgr)
{
    return [viewMgr](int kindMask) {
        if (!viewMgr)
            return false;
        auto* view = dynamic_cast<CView*>(viewMgr->GetViewWnd());
        if (auto* document = view ? dynamic_cast<CProjectDoc*>(view->GetDocument()) : nullptr)
            return document->RunOptimization(kindMask);
        // Nothing can be run here, so the mask is not consulted: a locked or fully optimized
        // project counts as current.
        auto* project = dynamic_cast<CPKRDoc*>(viewMgr->GetDoc());
        return project != nullptr && (project->IsLocked() != 0 || project->GetOptMgr().IsFullyOptimized());
    };
}
