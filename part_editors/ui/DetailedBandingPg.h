#pragma once

#include "part_editors/ui/IPSOChooserHost.h"
#include "part_editors/ui/PSOChooserCtrl.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/CWnd.h"

#include <array>
#include <memory>

class IBandingGroupEditor;

// The Detailed tab of the banding page: one chooser per edge, each with its own on/off box.
class DetailedBandingPg : public CWnd, public IPSOChooserHost
{
public:
    static constexpr UINT LabelId = 32145;

    explicit DetailedBandingPg(IBandingGroupEditor& editor);
    ~DetailedBandingPg() override;

    BOOL Create(CWnd* parent, const CRect& rect);
    // Indexed by edge: 0 front, 1 back, 2 left, 3 right.
    PSOChooserCtrl& GetChooser(int edge) { return *m_choosers[edge]; }
    int EdgeOfChooser(const PSOChooserCtrl& chooser) const;
    void EnableControls(bool enable);

    void OnModeChosen(PSOChooserCtrl& chooser, int mode) override;
    void OnMaterialChosen(PSOChooserCtrl& chooser, const CString& description) override;
    void OnToggled(PSOChooserCtrl& chooser) override;
    bool IsLocked() const override;

private:
    IBandingGroupEditor& m_editor;
    CStatic m_label;
    std::array<CStatic, 4> m_edgeLabels;
    std::array<std::unique_ptr<PSOChooserCtrl>, 4> m_choosers;
};
