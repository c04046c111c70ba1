/*
 * Declares the frame that hosts the tool bar and the replaceable content. The controller drives it
 * through the public methods, while the protected overrides carry window events back to the
 * controller.
 */
#pragma once

#include "platform/commandbars/CXTPFrameWnd.h"

#include <memory>

class CMenu;
class CXTPToolBar;
class InteractiveDiagramWnd;
class LayoutsContent;
class LayoutsTreeCtrl;
class LayoutsViewMgr;
class TakeOffCtrl;
class ThumbnailsZone;

// The window of the Layouts tab: its tool bar over one arrangement of the five panes. It has no
// logic of its own: commands, their states and its private message go to the controller.
class LayoutsFrame : public CXTPFrameWnd
{
public:
    static constexpr UINT FrameId = 6225;
    static constexpr UINT ToolBarId = 312;
    static constexpr UINT StyleMenuId = 32879;
    static constexpr int IconSize = 24;
    static constexpr int SmallIconSize = 16;

    explicit LayoutsFrame(LayoutsViewMgr* controller);
    ~LayoutsFrame() override;

    BOOL CreateFrame(CWnd* parent, const CRect& rect);
    void ShowFrame(int showCommand);
    void MoveFrame(const CRect& rect);
    bool IsVisible() const;
    // Returns at once; the message is handled later from the queue.
    void Post(UINT message);
    void CaptureMouse();
    void ReleaseMouse();
    void TrackMenu(CMenu& menu, const POINT& screenPoint);
    bool EnforceRowMinimums();
    void EnforceColumnMinimums();
    void ShowToolbarLabels(bool show);
    void SavePaneSizes();
    void RecreateContent(bool wide);
    void SetStyleIcon(UINT command);

    // The pointer goes stale when RecreateContent runs, so it should not be kept.
    LayoutsContent* GetContent() const { return m_content; }
    std::shared_ptr<InteractiveDiagramWnd> GetDiagramWindow() const;
    std::shared_ptr<ThumbnailsZone> GetThumbnailsZone() const;
    std::shared_ptr<LayoutsTreeCtrl> GetTreeControl() const;
    std::shared_ptr<TakeOffCtrl> GetTakeOffControl() const;
    CXTPToolBar* GetToolBar() const { return m_toolBar; }
    UINT GetStyleIconCommand() const { return m_styleIcon; }

protected:
    int OnCreate(LPCREATESTRUCT create) override;
    BOOL OnCreateControl(LPCREATECONTROLSTRUCT create) override;
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
    void OnCaptureChanged(CWnd* wnd) override;
    void PostNcDestroy() override;

private:
    CRect ContentRect();

    // Not owned; the handlers test it for null before calling it.
    LayoutsViewMgr* m_controller;
    // Owned by its own window and deleted with it, so the frame destroys the window and never
    // deletes the object. Null before OnCreate and after a failed RecreateContent.
    LayoutsContent* m_content = nullptr;
    CXTPToolBar* m_toolBar = nullptr;
    // True only while ReleaseMouse is giving up the capture.
    bool m_releasing = false;
    // The last command passed to SetStyleIcon, 0 for none.
    UINT m_styleIcon = 0;
};
