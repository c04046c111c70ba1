/*
 * Creates the concrete frame and managers and hands each the controller as a plain pointer. The
 * managers come back under shared ownership, while the frame comes back as a raw pointer because
 * its window decides its lifetime.
 */
#include "layouts/LayoutsFrameFactory.h"

#include "layouts/LayoutsFrame.h"
#include "layouts/LayoutsTakeOffListMgr.h"
#include "layouts/LayoutsTreeMgr.h"
#include "layouts/LayoutsViewMgr.h"
#include "layouts/MainDiagramViewMgr.h"
#include "layouts/ThumbnailsZoneMgr.h"

// Returns null when the window cannot be made. On success the caller must not delete the frame:
// destroying its window does that.
LayoutsFrame* RealLayoutsFrameFactory::CreateLayoutsFrame(LayoutsViewMgr* controller, const CRect& rect,
                                                          CWnd* parent)
{
    // It has to come from new, since the frame deletes itself at the end of its window's life.
    auto* frame = new LayoutsFrame(controller);
    if (!frame->CreateFrame(parent, rect))
    {
        // A frame whose window was never made does not delete itself.
        if (!frame->GetSafeHwnd())
            delete frame;
        return nullptr;
    }
    return frame;
}

std::shared_ptr<LayoutsTreeMgr> RealLayoutsFrameFactory::CreateLayoutsTreeMgr(LayoutsViewMgr* controller, IDoc* doc)
{
    return std::make_shared<LayoutsTreeMgr>(controller, doc);
}

std::shared_ptr<MainDiagramViewMgr> RealLayoutsFrameFactory::CreateMainDiagramViewMgr(LayoutsViewMgr* controller,
                                                                                      ManualEditMgr* editor)
{
    return std::make_shared<MainDiagramViewMgr>(controller, editor);
}

std::shared_ptr<LayoutsTakeOffListMgr> RealLayoutsFrameFactory::CreateTakeOffListMgr(LayoutsViewMgr* controller)
{
    return std::make_shared<LayoutsTakeOffListMgr>(controller);
}

std::shared_ptr<ThumbnailsZoneMgr> RealLayoutsFrameFactory::CreateThumbnailsZoneMgr(LayoutsViewMgr* controller)
{
    return std::make_shared<ThumbnailsZoneMgr>(controller);
}
