#pragma once

// The manager of the material information panel: holds the material the tree shows and a working
// copy of its saw setup, and turns every change the user makes in the panel into one undoable edit
// of the material. Geometry changes of a material a pinned layout diagram uses are refused.

#include "materials/CSawSetupEx.h"
#include "materials_window/IMatInfoCtrl.h"
#include "platform/core/CString.h"
#include "platform/core/Geometry.h"

#include <functional>
#include <memory>

class CMaterialEx;
class CWnd;
class ICtrlFactory;
class IMaterialsViewMgr;
class IRawMaterialsHost;

namespace MatInfoText
{
inline constexpr int PinnedGeometry = 221;
} // namespace MatInfoText

class MatInfoMgr
{
public:
    static constexpr int StyleCount = 5;
    static constexpr double MaxSawLengthInches = 10.0;
    static constexpr int ControlId = 8000;

    // The factory makes the panel's window, in the parent. commitEdits: the view's commit of the
    // open grid edits, before the panel edits anything.
    MatInfoMgr(IRawMaterialsHost& host, std::unique_ptr<ICtrlFactory> factory, CWnd* parent,
               IMaterialsViewMgr& materialsView, std::function<void()> commitEdits);
    ~MatInfoMgr();
    MatInfoMgr(const MatInfoMgr&) = delete;
    MatInfoMgr& operator=(const MatInfoMgr&) = delete;

    // The window exists only while the tab shows it: made on the first show, released on hiding;
    // the material stays the manager's.
    void ShowPanel(bool show, std::shared_ptr<CMaterialEx> material);
    void SetMaterial(std::shared_ptr<CMaterialEx> material);
    const std::shared_ptr<CMaterialEx>& GetMaterial() const { return m_material; }
    const std::shared_ptr<IMatInfoCtrl>& GetPanel() const { return m_panel; }
    void SetPosition(int top, int left);
    const CRect& GetRect() const { return m_rect; }
    void CommitPendingEdits();

    // The window's events.
    void OnKerfChanged();
    void OnPaddingChanged();
    void OnLengthBoxFocused();
    void CommitKerf();
    void CommitPadding();
    void OnHasGrain();
    void OnLongerDimensionHorizontal();
    void OnForceRotation();
    void OnFirstCutDirection(int direction);
    void OnLayoutStyleSelected(int style);

private:
    void CreatePanel();
    void FillLayoutStyles();
    bool CanEditGeometry();
    bool EnsureEditable();
    void CommitLength(bool kerf);
    void RefreshGrain();
    void RefreshSaw();
    void RunSawEdit(const CSawSetupEx& setup);

    IRawMaterialsHost& m_host;
    std::unique_ptr<ICtrlFactory> m_factory;
    CWnd* m_parent;
    IMaterialsViewMgr& m_materialsView;
    std::function<void()> m_commitEdits;
    std::shared_ptr<CMaterialEx> m_material;
    CSawSetupEx m_saw;
    bool m_kerfChanged = false;
    bool m_paddingChanged = false;
    bool m_updating = false;
    CRect m_rect{0, 0, IMatInfoCtrl::Width, IMatInfoCtrl::Height};
    std::shared_ptr<IMatInfoCtrl> m_panel;
};
