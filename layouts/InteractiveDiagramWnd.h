#pragma once
#include "diagrams/DrawnPart.h"
#include "platform/commandbars/CXTPButton.h"
#include "platform/ui/CGdiObject.h"
#include "platform/ui/CSpinButtonCtrl.h"
#include "platform/ui/CWnd.h"
#include "platform/uikit/COXToolTipCtrl.h"

#include <memory>

class DisplayDiagram;
class ManualEditMgr;
class MainDiagramPainter;
class MainDiagramViewMgr;

// What the diagram window asks of its controller besides the mouse: the diagram to show, its
// place in the list, and the bar's buttons.
class IDiagramWndOwner
{
public:
    virtual ~IDiagramWndOwner() = default;
    virtual std::shared_ptr<DisplayDiagram> GetCurrentDiagram() const = 0;
    // Number of the shown diagram among the diagrams of its size, how many there are, which size
    // it is and how many sizes there are.
    virtual void GetDiagramNumbers(int& sizeNumber, int& number, int& count, int& sizeCount) const = 0;
    virtual DrawnPart GetSelectedPart() const = 0;
    virtual bool IsPartGrabbed() const = 0;
    // The spin of the bar: -1 shows the diagram before, +1 the one after.
    virtual void StepDiagram(int delta) = 0;
    virtual void OnTurnButton() = 0;
    virtual void OnLabelButton() = 0;
    // A right click on the shown diagram's stock, in screen points.
    virtual void OnDiagramRightClick(const POINT& screenPoint) = 0;
    // Where the mouse was last seen over the window, in screen points.
    virtual void SetMousePoint(const POINT& screenPoint) = 0;
    // The window took a new size.
    virtual void OnWindowResized() {}
};

// The window of the main diagram: a bar of buttons (turn the diagram, the labels, the spin to the
// diagrams before and after) below the diagram, painted into a picture kept between paints and
// drawn again only when something changed. Mouse and keys go to the view manager.
class InteractiveDiagramWnd : public CWnd
{
public:
    static constexpr UINT TurnButtonId = 6345;
    static constexpr UINT SpinId = 6346;
    static constexpr UINT LabelButtonId = 6347;
    static constexpr int MinimumButtonSize = 18;
    // The bar's controls: the two buttons side by side above the spin.
    static constexpr int ButtonSize = 27;
    static constexpr int TurnButtonLeft = 2;
    static constexpr int LabelButtonLeft = TurnButtonLeft + ButtonSize;
    static constexpr int IconSize = 16;
    static constexpr int SpinLeft = 11;
    static constexpr int SpinWidth = 35;
    static constexpr int SpinHeight = 18;
    static constexpr int SpinBottomGap = 2;
    static constexpr int TurnTooltipText = 5202;
    static constexpr int LabelTooltipText = 187;
    static constexpr int TooltipLength = 79;
    // The dashes along a kerf line the dragged part snaps to.
    static constexpr COLORREF SnapColour = 0x1879F2;
    static constexpr int DashLength = 20;
    static constexpr int DashGap = 15;

    InteractiveDiagramWnd(IDiagramWndOwner* owner, MainDiagramViewMgr* viewMgr, ManualEditMgr* editor);
    ~InteractiveDiagramWnd() override;

    BOOL Create(CWnd* parent, const CRect& rect, UINT id);
    // The height of the bar below the diagram.
    static int GetBarHeight();
    CRect GetDiagramArea() const;
    // Paints the diagram into the kept picture again and shows it.
    void Redraw();
    // Paints into the kept picture now when it is out of date.
    void UpdateNow();
    // Puts the diagram on the clipboard as a picture, on white with a black border, and the text
    // beside it when there is one (the clipboard keeps both).
    bool CopyAsBitmap(const CString& text = CString());
    // The bar's buttons: each enabled or not and pressed in or not, and the spin.
    void EnableButtons(bool turn, bool turnChecked, bool label, bool labelChecked, bool spin);
    // The tool tip of a control of the bar, cut to its length; empty for any other control.
    static CString GetTooltip(UINT controlId);
    CXTPButton& GetTurnButton() { return m_turn; }
    CXTPButton& GetLabelButton() { return m_label; }
    CSpinButtonCtrl& GetSpin() { return m_spin; }
    const COXToolTipCtrl& GetToolTips() const { return m_tips; }
    // The kept picture (the bar included), as painted last.
    CBitmap& GetPicture() { return m_picture; }
    const MainDiagramPainter* GetPainter() const { return m_painter.get(); }

protected:
    int OnCreate(LPCREATESTRUCT create) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    // Every key comes to the window, so that Ctrl, Shift and Escape reach a drag.
    UINT OnGetDlgCode() override { return DLGC_WANTALLKEYS; }
    void OnSize(UINT type, int cx, int cy) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnKeyUp(UINT key, UINT repeat, UINT flags) override;
    void OnCaptureChanged(CWnd* wnd) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void Render();
    void PaintDiagram(CDC& dc, const CRect& rect, bool interactive, bool draggedOnTop);
    void PlaceBar();
    static void DrawDashedBar(CDC& dc, bool vertical, const CRect& rect);
    void TellMousePoint(const CPoint& point);

    IDiagramWndOwner* m_owner;
    MainDiagramViewMgr* m_viewMgr;
    ManualEditMgr* m_editor;
    std::unique_ptr<MainDiagramPainter> m_painter;
    CXTPButton m_turn;
    CXTPButton m_label;
    CSpinButtonCtrl m_spin;
    COXToolTipCtrl m_tips;
    CBitmap m_picture;
    CSize m_pictureSize;
    bool m_stale = true;
};
