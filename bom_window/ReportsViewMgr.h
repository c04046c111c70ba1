#pragma once

// The Reports main tab: on the left a Statistics page (the list of statistics reports) and a
// Banding page (the tree of the project's banding materials), on the right one or two captioned
// grids: the chosen statistics report, or the banding parts recap above the banding
// requirements. While the tab is hidden, updates only collect as pending flags.

#include "bom_window/GridTextRows.h"
#include "bom_window/LayoutsRunner.h"
#include "bom_window/ReportsGridMgr.h"
#include "shell/IMainPanel.h"

#include <memory>

class BOM;
class BandingReportsMgr;
class BandingTreePg;
class CListBox;
class CPKRDoc;
class CStatic;
class CTreeCtrl;
class CUGRowMode;
class IDoc;
class IViewMgr;
class ReportsData;
class RptsGridsMgr;
class RptsTreeFrame;
class StatsReportPg;

class ReportsViewMgr : public IMainPanel
{
public:
    static constexpr UINT FrameId = 6100;
    static constexpr UINT TreeFrameId = 6110;
    static constexpr UINT TopGridId = 6120;
    static constexpr UINT BottomGridId = 6121;
    static constexpr int TreeWidth = 250;
    static constexpr int StatisticsPage = 0;
    static constexpr int BandingPage = 1;
    // Statistics current, Banding current: what a refresh of a hidden window keeps.
    static constexpr uint64_t StatisticsPending = 0x800001;
    static constexpr uint64_t BandingPending = 0x400000;
    static constexpr uint64_t StatisticsFlags = 0xC3845F;
    static constexpr uint64_t BandingFlags = 0xC3845F | 0x400000;

    ReportsViewMgr(IViewMgr* viewMgr, CPKRDoc* document, LayoutsRunner runner);
    ~ReportsViewMgr() override;

    // IMainPanel
    int GetViewType() const override;
    void Create(CWnd* parent, const CRect& panelRect) override;
    void Show(int showCmd) override;
    void Place(const CRect& panelRect) override;
    void OnDocumentUpdate(const UpdateHint& hint, bool selected) override;
    void Focus() override;
    bool CanCopy() const override { return true; }
    bool Copy() override { return CopyCurrent(); }
    void ApplyGridSettings() override;
    void AddCommands(CommandSet& commands, const CommandContext& context) override;
    void ApplyGridlines();

    void OnUpdate(uint64_t flags, bool visible);
    void RefreshCurrent(bool visible);
    void OnTabChanged(int tab);
    void SelectPage(int tab);
    void OnStatsSelectionChanged();
    void OnBandingSelectionChanged();
    // The banding tree anew, for the bills as they are now and the roll filter as it is stored.
    void RebuildBandingTree();
    void Layout();

    bool IsBandingTab() const;
    bool HasRows() const;
    bool CopyCurrent();
    bool CopyPartDetails();
    bool CopyRequirements();
    void AddPartDetailsPrintSection(PrintSections& sections);
    void AddRequirementsPrintSection(PrintSections& sections);
    CUGRowMode* GetBandingPartDetailsGrid() const { return m_topGrid.get(); }
    CUGRowMode* GetBandingRequirementsGrid() const { return m_bottomGrid.get(); }
    CUGRowMode* GetStatsGrid() const { return m_topGrid.get(); }
    void BuildDetailsReport();
    void BuildPartsReport();
    void ShowAllPartDetails();
    void ShowAllRequirements();
    void ShowComponentColumn(bool show);
    void ApplyHeadings();
    void ApplySizingMode();

    uint64_t GetPendingFlags() const { return m_pending; }
    CString GetTopCaption() const;
    CString GetBottomCaption() const;
    bool IsBottomPaneShown() const { return m_bottomShown; }
    bool IsNoticeShown() const;
    CWnd* GetWindow() const;
    CListBox* GetList() const;
    CTreeCtrl* GetTree() const;
    StatsReportPg* GetStatsPage() const;
    BandingTreePg* GetBandingPage() const;
    RptsGridsMgr* GetStatistics() const { return m_statistics.get(); }
    BandingReportsMgr* GetBanding() const { return m_banding.get(); }

private:
    class Frame;

    void SetTopCaption(const CString& text);
    void ShowBottomPane(bool show);
    // Points the banding page at the bills and report data of the document's current contents.
    void BindCurrentBills();

    IViewMgr* m_viewMgr;
    CPKRDoc* m_document;
    LayoutsRunner m_runner;
    uint64_t m_pending = 0;
    bool m_visible = false;
    bool m_bottomShown = false;
    std::unique_ptr<Frame> m_frame;
    std::unique_ptr<RptsTreeFrame> m_treeFrame;
    std::unique_ptr<CStatic> m_topCaption;
    std::unique_ptr<CStatic> m_bottomCaption;
    std::unique_ptr<CStatic> m_notice;
    std::unique_ptr<CUGRowMode> m_topGrid;
    std::unique_ptr<CUGRowMode> m_bottomGrid;
    std::unique_ptr<RptsGridsMgr> m_statistics;
    std::unique_ptr<BandingReportsMgr> m_banding;
    std::shared_ptr<BOM> m_bom;
    std::shared_ptr<ReportsData> m_data;
};

// The maker the composition root registers for the Reports tab.
std::unique_ptr<IMainPanel> MakeReportsPanel(IViewMgr* viewMgr, IDoc* doc);
