#pragma once

#include "shell/IMainPanel.h"

#include <memory>

class CPricingCtrl;
class IDoc;
class IViewMgr;

// The Pricing tab of the main view: its panel shown and hidden with the tab, refreshed from the
// document when it is shown and when the proposal settings change while it is shown.
class PricingPanel : public IMainPanel
{
public:
    explicit PricingPanel(IDoc* doc);
    ~PricingPanel() override;

    int GetViewType() const override;
    void Create(CWnd* parent, const CRect& panelRect) override;
    void Show(int showCmd) override;
    void Place(const CRect& panelRect) override;
    void OnDocumentUpdate(const UpdateHint& hint, bool selected) override;
    bool CanCopy() const override;
    bool Copy() override;
    void ApplyGridSettings() override;
    CUGCtrl* GetSummaryGrid() override;

    CPricingCtrl* GetCtrl() const { return m_ctrl.get(); }

private:
    IDoc* m_doc;
    std::unique_ptr<CPricingCtrl> m_ctrl;
    bool m_visible = false;
};

// The maker the composition root registers for the Pricing tab.
std::unique_ptr<IMainPanel> MakePricingPanel(IViewMgr* viewMgr, IDoc* doc);
