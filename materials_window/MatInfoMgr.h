#pragma once

// The manager of the material information panel: holds the material the tree shows and a working
// copy of its saw setup, and turns every change the user makes in the panel into one undoable edit
// of the material. Geometry changes of a material a pinned layout diagram uses are refused.

#include "materials/CSawSetupEx.h"
#include "platform/core/CString.h"

#include <functional>
#include <memory>

class CMaterialEx;
class IMatInfoCtrl;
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

    // commitEdits: the view's commit of the open grid edits, before the panel edits anything.
    MatInfoMgr(IRawMaterialsHost& host, std::function<void()> commitEdits);

    // The window the panel shows in; the manager fills and drives it.
    void AttachPanel(IMatInfoCtrl* panel);
    void SetMaterial(std::shared_ptr<CMaterialEx> material);
    const std::shared_ptr<CMaterialEx>& GetMaterial() const { return m_material; }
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
    bool CanEditGeometry();
    bool EnsureEditable();
    void CommitLength(bool kerf);
    void RefreshGrain();
    void RefreshSaw();
    void RunSawEdit(const CSawSetupEx& setup);

    IRawMaterialsHost& m_host;
    std::function<void()> m_commitEdits;
    IMatInfoCtrl* m_panel = nullptr;
    std::shared_ptr<CMaterialEx> m_material;
    CSawSetupEx m_saw;
    bool m_kerfChanged = false;
    bool m_paddingChanged = false;
    bool m_updating = false;
};
