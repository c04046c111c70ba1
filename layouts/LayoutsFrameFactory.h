#pragma once

#include "platform/core/Geometry.h"

#include <memory>

class CWnd;
class IDoc;
class LayoutsFrame;
class LayoutsTakeOffListMgr;
class LayoutsTreeMgr;
class LayoutsViewMgr;
class MainDiagramViewMgr;
class ManualEditMgr;
class ThumbnailsZoneMgr;

// Makes the layouts window's frame and managers for the controller, which then never names their
// classes' construction; used only while the controller is being made.
class LayoutsFrameFactory
{
public:
    virtual ~LayoutsFrameFactory() = default;
    // The frame's window owns the frame.
    virtual LayoutsFrame* CreateLayoutsFrame(LayoutsViewMgr* controller, const CRect& rect, CWnd* parent) = 0;
    virtual std::shared_ptr<LayoutsTreeMgr> CreateLayoutsTreeMgr(LayoutsViewMgr* controller, IDoc* doc) = 0;
    virtual std::shared_ptr<MainDiagramViewMgr> CreateMainDiagramViewMgr(LayoutsViewMgr* controller,
                                                                         ManualEditMgr* editor) = 0;
    virtual std::shared_ptr<LayoutsTakeOffListMgr> CreateTakeOffListMgr(LayoutsViewMgr* controller) = 0;
    virtual std::shared_ptr<ThumbnailsZoneMgr> CreateThumbnailsZoneMgr(LayoutsViewMgr* controller) = 0;
};

// The factory of the real window.
class RealLayoutsFrameFactory : public LayoutsFrameFactory
{
public:
    LayoutsFrame* CreateLayoutsFrame(LayoutsViewMgr* controller, const CRect& rect, CWnd* parent) override;
    std::shared_ptr<LayoutsTreeMgr> CreateLayoutsTreeMgr(LayoutsViewMgr* controller, IDoc* doc) override;
    std::shared_ptr<MainDiagramViewMgr> CreateMainDiagramViewMgr(LayoutsViewMgr* controller,
                                                                 ManualEditMgr* editor) override;
    std::shared_ptr<LayoutsTakeOffListMgr> CreateTakeOffListMgr(LayoutsViewMgr* controller) override;
    std::shared_ptr<ThumbnailsZoneMgr> CreateThumbnailsZoneMgr(LayoutsViewMgr* controller) override;
};
