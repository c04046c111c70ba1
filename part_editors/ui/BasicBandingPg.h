#pragma once

#include "part_editors/ui/IPSOChooserHost.h"
#include "part_editors/ui/PSOChooserCtrl.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/CWnd.h"

#include <array>

class IBandingGroupEditor;

// The Basic tab of the banding page: four boxes switch the edges on and off where they sit on a
// part seen from above, and one chooser picks the banding of every banded edge.
class BasicBandingPg : public CWnd, public IPSOChooserHost
{
public:
    static constexpr UINT BackId = 32142;
    static constexpr UINT LeftId = 32143;
    static constexpr UINT RightId = 32140;
    static constexpr UINT FrontId = 32141;
    static constexpr UINT LabelId = 32144;
    static constexpr UINT ChooserId = 6041;

    explicit BasicBandingPg(IBandingGroupEditor& editor);
    ~BasicBandingPg() override;

    BOOL Create(CWnd* parent, const CRect& rect);
    PSOChooserCtrl& GetChooser() { return m_chooser; }
    // Indexed by edge: 0 front, 1 back, 2 left, 3 right.
    CButton& EdgeBox(int edge) { return m_boxes[edge]; }
    void EnableControls(bool enable);

    void OnModeChosen(PSOChooserCtrl& chooser, int mode) override;
    void OnMaterialChosen(PSOChooserCtrl& chooser, const CString& description) override;
    void OnToggled(PSOChooserCtrl&) override {}
    bool IsLocked() const override;

private:
    void OnEdgeBox(int edge);

    IBandingGroupEditor& m_editor;
    CStatic m_label;
    std::array<CButton, 4> m_boxes;
    PSOChooserCtrl m_chooser;
};
