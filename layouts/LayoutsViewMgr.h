/*
 * Declares the hub through which the layouts panel's tree, thumbnails, take-off list, diagram
 * window and manual editor reach one another. Managers report user choices here, the choices are
 * kept in m_selection, and Notify or NotifyExtra announces what changed so that
 * ApplyPendingRefresh can bring the panes up to date. Commands that alter the project go through
 * Execute instead of changing it directly. The two base interfaces let the manual editor and the
 * diagram window call back without knowing the whole controller.
 */
#pragma once

#include "layouts/IManualEditHost.h"
#include "layouts/InteractiveDiagramWnd.h"
#include "layouts/LayoutsSelection.h"

#include <memory>
#include <vector>

class CCmdUI;
class CMilledPart;
class CPKRDoc;
class CWnd;
class IDoc;
class IViewMgr;
class IdenticalDiagramStack;
class LayoutsFrame;
class LayoutsFrameFactory;
class LayoutsTakeOffListMgr;
class LayoutsTreeMgr;
class MainDiagramViewMgr;
class ManualEditMgr;
class ThumbnailsZoneMgr;
class UpdateHint;
struct LayoutsTreeSelection;

// The controller of the Layouts tab: owns the panel's managers and its frame, keeps one selection
// record, turns every document hint into pending work and does that work only while the panel is
// shown. When the panel is shown on a project whose layouts are out of date it runs the
// optimization itself.
class LayoutsViewMgr : public IManualEditHost, public IDiagramWndOwner
{
public:
    using Stacks = std::vector<std::shared_ptr<IdenticalDiagramStack>>;
    using Copies = std::vector<std::shared_ptr<DisplayDiagram>>;
    using Lines = std::vector<std::vector<CString>>;

    // Pixels the mouse may move with the button down before a press becomes a drag.
    static constexpr int DragThreshold = 4;
    // What the frame posts itself when a pane had to be resized to its minimum.
    static constexpr UINT RebuildMessage = 0x800E;

    // The view manager and the document are borrowed and must outlive the controller. Either may
    // be null; the code that uses them checks.
    LayoutsViewMgr(IViewMgr* viewMgr, IDoc* doc, LayoutsFrameFactory& factory, CWnd* parent,
                   const CRect& panelRect);
    // Defined where ManualEditMgr is a complete type, which unique_ptr needs in order to delete
    // it.
    ~LayoutsViewMgr() override;
    // The managers are built with this object's address, so a copy would hold managers that report
    // to another controller.
    LayoutsViewMgr(const LayoutsViewMgr&) = delete;
    LayoutsViewMgr& operator=(const LayoutsViewMgr&) = delete;

    // The window.
    void RebuildWindow();
    void Show(int showCommand);
    void Reposition(const CRect& panelRect);
    void FocusTakeOffList();
    bool IsVisible() const;
    // The frame's window is gone (with its parent).
    void OnFrameDestroyed() { m_frame = nullptr; }

    // Updates.
    void OnDocumentUpdate(const UpdateHint& hint, int source);
    // Takes bits of the first notice word, such as 0x1 for the tree or 0x800 for the take-off
    // list.
    void Notify(uint64_t wordA);
    // Takes bits of the second notice word, which are numbered separately: 0x4 means the
    // duplicates setting in the first word and the selected part in this one. The source tells
    // where the change came from.
    void NotifyExtra(uint64_t wordB, int source);
    void ApplyPendingRefresh();

    // Selection and navigation.
    void OnTreeSelChanged(const LayoutsTreeSelection& selection);
    void OnTreeResized();
    void OnDiagramWindowResized();
    // The index counts from 0, as GetDiagramIndex returns it.
    void SelectDiagram(const std::shared_ptr<DisplayDiagram>& diagram, int index) override;
    void StepDiagram(int delta) override;
    void ToggleTurn();
    void JumpToNextDiagram();
    void ShowPartDiagram(CMilledPart* part);
    void SelectPart(const DrawnPart& part, int source) override;
    bool CanStartManualEdit() const;
    void BeginUnplacedPartDrag() override;
    void OnKeyDown(unsigned key);
    void OnKeyUp(unsigned key);

    // Commands.
    bool OnCommand(UINT id);
    // False when the command is not the layouts window's.
    bool OnUpdateCommand(UINT id, CCmdUI* ui);
    // True when no undoable command ran.
    bool SetLayoutStyle(const std::shared_ptr<DisplayDiagram>& copy, int style);
    void TogglePin();
    void PinAllInNode(bool pin);
    // Takes the stacks of the selected node whatever its kind, where PinAllInNode chooses its
    // command by the node's kind.
    void PinAllThumbnails(bool pin);
    void RemoveEmptyDiagram();
    void OnDiagramRightClick(const POINT& screenPoint) override;
    void OnThumbnailRightClick(const std::shared_ptr<DisplayDiagram>& copy, const POINT& screenPoint);
    void ToggleLabelStyle(bool allOfKind);
    void OnCopy();
    void SetTakeOffMode(int mode) override;
    void Export(Lines& sink);
    void OnChecksChanged() {}
    void QuickPrint(bool labels);

    // Queries.
    const LayoutsSelection& GetSelection() const { return m_selection; }
    // Null while no diagram is selected. The caller gets its own shared pointer, so the copy stays
    // alive even if the selection moves on.
    std::shared_ptr<DisplayDiagram> GetCurrentDiagram() const override { return m_selection.diagram; }
    const std::shared_ptr<OptimizationResults>& GetResults() const { return m_selection.results; }
    // An empty result makes the pin commands that work on stacks do nothing.
    Stacks GetNodeStacks() const;
    DrawnPart GetSelectedPart() const override { return m_selection.selectedPart; }
    int GetDiagramIndex() const { return m_selection.diagramIndex; }
    int GetDiagramCount() const;
    Copies GetDisplayedCopies() const;
    bool IsOptimizing() const { return m_optimizing; }
    bool IsIdle() const;
    bool IsDiagramTakeOffMode() const override;
    bool IsDragging() const;
    bool HasPlacedSelectedPart() const;
    IViewMgr* GetViewMgr() const { return m_viewMgr; }
    IDoc* GetDoc() const { return m_doc; }
    CPKRDoc* GetProject() const;
    ManualEditMgr* GetEditor() const { return m_editor.get(); }
    // Null once the window is gone, so test it before use.
    LayoutsFrame* GetFrame() const { return m_frame; }
    // This and the three getters like it dereference without a check; the constructor fills the
    // pointers before anyone can ask.
    LayoutsTreeMgr& GetTreeMgr() const { return *m_treeMgr; }
    LayoutsTakeOffListMgr& GetTakeOffMgr() const { return *m_takeOffMgr; }
    ThumbnailsZoneMgr& GetThumbnailsMgr() const { return *m_thumbnailsMgr; }
    MainDiagramViewMgr& GetMouseMgr() const { return *m_mouseMgr; }
    InteractiveDiagramWnd* GetDiagramWnd() const;
    // The copy last right-clicked, which may differ from the selected one.
    const std::shared_ptr<DisplayDiagram>& GetContextDiagram() const { return m_contextDiagram; }

    // The manual edit manager's and the diagram window's questions.
    bool IsPartGrabbed() const override { return m_selection.grabbed; }
    bool DiagramWindowContains(const POINT& point) const override;
    bool TakeOffListContains(const POINT& point) const override;
    bool ThumbnailsContain(const POINT& point) const override;
    std::pair<std::shared_ptr<DisplayDiagram>, int> GetThumbnailAt(const POINT& point) const override;
    CPoint ScreenToDiagramWindow(const POINT& point) const override;
    CPoint DiagramWindowToScreen(const POINT& point) const override;
    // The last point given to SetMousePoint, in screen coordinates, and not a fresh reading of the
    // mouse.
    CPoint GetCursorPosition() const override { return m_cursor; }
    // True means that the grab has begun. On the way it may switch the copy to its hand layout and
    // pin its stack.
    bool PrepareForManualEdit(const DrawnPart& part) override;
    CMilledPart* GetSelectedUnplacedPart() const override;
    void OnCaptureLost() override;
    void CaptureMouse() override;
    void RedrawDiagram() override;
    void InvalidateDiagram() override;
    void UpdateDiagramNow() override;
    void SetStatusText(const CString& text) override { m_status = text; }
    void SetCursor(int) override {}
    void ShowMessage(const CString& text) override;
    const CString& GetStatusText() const { return m_status; }
    void GetDiagramNumbers(int& sizeNumber, int& number, int& count, int& sizeCount) const override;
    void OnTurnButton() override { ToggleTurn(); }
    void OnLabelButton() override;
    void SetMousePoint(const POINT& screenPoint) override { m_cursor = screenPoint; }
    void OnWindowResized() override { OnDiagramWindowResized(); }

private:
    void Accumulate(const UpdateHint& hint, bool allStale, int source);
    bool IsFullyOptimized() const;
    void ApplyRebuildFlags(const LayoutsSelection& snapshot);
    void ApplyRefreshFlags();
    void RefreshMainDiagram();
    void AttachPanes();
    void DropDrag();
    void ShowCopy(const std::shared_ptr<DisplayDiagram>& copy, int index, int source);
    void TrackLayoutMenu(const POINT& screenPoint);
    // The class keyword in the parameter also declares CommandBase, so it needs no forward
    // declaration above.
    void Execute(const std::shared_ptr<class CommandBase>& command);
    bool UpdateStyleItem(const std::shared_ptr<DisplayDiagram>& copy, int style, CCmdUI* ui) const;
    void SetStyleIcon();

    IViewMgr* m_viewMgr;
    IDoc* m_doc;
    std::shared_ptr<LayoutsTreeMgr> m_treeMgr;
    std::unique_ptr<ManualEditMgr> m_editor;
    // Holds a raw pointer to the editor. Members are destroyed in reverse order, so being declared
    // after m_editor lets this one go first.
    std::shared_ptr<MainDiagramViewMgr> m_mouseMgr;
    std::shared_ptr<LayoutsTakeOffListMgr> m_takeOffMgr;
    std::shared_ptr<ThumbnailsZoneMgr> m_thumbnailsMgr;
    // Not deleted through this pointer: the destructor destroys the window, and OnFrameDestroyed
    // clears the pointer.
    LayoutsFrame* m_frame = nullptr;
    // The one record of what is selected; the getters, the commands and the refresh all work from
    // it.
    LayoutsSelection m_selection;
    bool m_optimizing = false;
    bool m_partChosen = false;
    // True until the first RebuildWindow ends, while there are no earlier pane sizes or list state
    // worth keeping.
    bool m_firstBuild = true;
    // Set before the layout menu opens and read by that menu's style items.
    std::shared_ptr<DisplayDiagram> m_contextDiagram;
    CPoint m_cursor;
    CString m_status;
};
