#pragma once

// BOM: bill of materials. The B.O.M. main tab: a strip of eight sub-tabs over the grid of the
// chosen one, with a notice line when the layouts that grid depends on are not up to date.

#include "bom_window/LayoutsRunner.h"
#include "commands/UpdateHint.h"
#include "shell/IMainPanel.h"

#include <memory>

class BOMViewMgr;
class CPKRDoc;
class CStatic;
class CWnd;
class CXTPTabControl;
class IDoc;
class IViewMgr;

class BOMPanel : public IMainPanel
{
public:
    static constexpr UINT WindowId = 6354;
    static constexpr UINT SubTabsId = 333;
    static constexpr int PendingTextId = 5291;
    // The update flags that change what a bill shows.
    static constexpr uint64_t BillHintFlags =
        HintFlags::MilledParts | HintFlags::OtherItems | HintFlags::Labor | HintFlags::BillOfMaterials |
        HintFlags::RawMaterials | HintFlags::MaterialNames | HintFlags::Categories | HintFlags::Vendors |
        HintFlags::NominalSizes | HintFlags::PartBanding | HintFlags::BandingMaterials |
        HintFlags::ProjectLock | HintFlags::OptimizationOption;

    BOMPanel(IViewMgr* viewMgr, CPKRDoc* document, LayoutsRunner runner);
    ~BOMPanel() override;

    int GetViewType() const override;
    void Create(CWnd* parent, const CRect& panelRect) override;
    void Show(int showCmd) override;
    void Place(const CRect& panelRect) override;
    void OnDocumentUpdate(const UpdateHint& hint, bool selected) override;
    void Focus() override;
    bool CanCopy() const override;
    bool Copy() override;
    void ApplyGridSettings() override;

    // The sub-tab shown; selecting one shows and refreshes its grid.
    int GetSubTab() const;
    void SelectSubTab(int index);
    BOMViewMgr* GetViewMgr() const { return m_bills.get(); }
    CWnd* GetWindow() const;
    bool IsNoticeShown() const;

private:
    class Window;

    void Layout();
    void OnSubTabChanged();

    IViewMgr* m_viewMgr;
    CPKRDoc* m_document;
    LayoutsRunner m_runner;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<CXTPTabControl> m_tabs;
    std::unique_ptr<CStatic> m_notice;
    std::unique_ptr<BOMViewMgr> m_bills;
    bool m_visible = false;
};

// The maker the composition root registers for the B.O.M. tab.
std::unique_ptr<IMainPanel> MakeBOMPanel(IViewMgr* viewMgr, IDoc* doc);
