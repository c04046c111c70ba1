#pragma once
#include "layouts/IManualEditHost.h"
#include "layouts/InteractiveDiagramWnd.h"
#include "shell/IMainPanel.h"

#include <memory>
#include <vector>

class DisplayDiagram;
class IDoc;
class IViewMgr;
class MainDiagramViewMgr;
class ManualEditMgr;

// The panel of the Layouts tab: the diagram window over the layouts of the last optimization,
// one copy of each stack after another, with the selection and the hand edits of the shown one.
// It shows what the document's optimization results hold; it does not start an optimization.
class LayoutsPanel : public IMainPanel, public IManualEditHost, public IDiagramWndOwner
{
public:
    static constexpr UINT DiagramWindowId = 6340;

    LayoutsPanel(IViewMgr* viewMgr, IDoc* doc);
    ~LayoutsPanel() override;

    // The panel.
    int GetViewType() const override;
    void Create(CWnd* parent, const CRect& panelRect) override;
    void Show(int showCmd) override;
    void Place(const CRect& panelRect) override;
    void OnDocumentUpdate(const UpdateHint& hint, bool selected) override;
    bool CanCopy() const override;
    bool Copy() override;
    void CommitEdits() override;
    void AbandonEdits() override;

    // Reads the diagrams of the document's results again and keeps showing the same one if it
    // is still there.
    void Reload();
    const std::vector<std::shared_ptr<DisplayDiagram>>& GetDiagrams() const { return m_diagrams; }
    int GetCurrentIndex() const { return m_current; }
    void ShowDiagram(int index);
    // Pins the shown diagram so that its layout survives later optimizations, or unpins it, as
    // one undoable command; false when it already is so or nothing is shown.
    bool PinShownDiagram(bool pin);
    InteractiveDiagramWnd* GetDiagramWnd() { return m_window.get(); }
    ManualEditMgr* GetEditor() { return m_editor.get(); }
    bool IsTurned() const { return m_turned; }
    bool AreLabelsShown() const { return m_labels; }

    // The hand-edit manager's and the diagram window's questions.
    std::shared_ptr<DisplayDiagram> GetCurrentDiagram() const override;
    DrawnPart GetSelectedPart() const override { return m_selected; }
    bool IsPartGrabbed() const override { return m_grabbed; }
    bool DiagramWindowContains(const POINT& point) const override;
    bool TakeOffListContains(const POINT&) const override { return false; }
    bool ThumbnailsContain(const POINT&) const override { return false; }
    std::pair<std::shared_ptr<DisplayDiagram>, int> GetThumbnailAt(const POINT&) const override
    {
        return {nullptr, 0};
    }
    CPoint ScreenToDiagramWindow(const POINT& point) const override;
    CPoint DiagramWindowToScreen(const POINT& point) const override;
    CPoint GetCursorPosition() const override;
    bool PrepareForManualEdit(const DrawnPart& part) override;
    void SelectPart(const DrawnPart& part, int source) override;
    void SelectDiagram(const std::shared_ptr<DisplayDiagram>& diagram, int index) override;
    void SetTakeOffMode(int) override {}
    CMilledPart* GetSelectedUnplacedPart() const override { return nullptr; }
    void BeginUnplacedPartDrag() override {}
    void OnCaptureLost() override { m_grabbed = false; }
    void CaptureMouse() override;
    void RedrawDiagram() override;
    void InvalidateDiagram() override;
    void UpdateDiagramNow() override;
    void SetStatusText(const CString& text) override { m_status = text; }
    void SetCursor(int) override {}
    void ShowMessage(const CString& text) override;
    const CString& GetStatusText() const { return m_status; }

    void GetDiagramNumbers(int& sizeNumber, int& number, int& count, int& sizeCount) const override;
    void StepDiagram(int delta) override;
    void OnTurnButton() override;
    void OnLabelButton() override;
    void SetMousePoint(const POINT& screenPoint) override { m_cursor = screenPoint; }

private:
    IViewMgr* m_viewMgr;
    IDoc* m_doc;
    std::vector<std::shared_ptr<DisplayDiagram>> m_diagrams;
    int m_current = -1;
    DrawnPart m_selected;
    bool m_grabbed = false;
    bool m_turned = false;
    bool m_labels = true;
    bool m_stale = true;
    CString m_status;
    CPoint m_cursor;
    std::unique_ptr<ManualEditMgr> m_editor;
    std::unique_ptr<MainDiagramViewMgr> m_mouse;
    std::unique_ptr<InteractiveDiagramWnd> m_window;
};

// The maker of the Layouts tab's panel, for the registry of the main tabs' panels.
std::unique_ptr<IMainPanel> MakeLayoutsPanel(IViewMgr* viewMgr, IDoc* doc);
