#pragma once

#include "document/ProposalSettings.h"
#include "platform/ui/CWnd.h"

#include <map>
#include <memory>
#include <vector>

class CButton;
class CEdit;
class CStatic;
class CTabCtrl;
class CUGRowMode;
class IDoc;
class PricingSummaryGridMgr;

// The panel of the Pricing tab: on the left three pages of controls that edit the pricing part
// of the project's proposal settings, on the right the read-only summary from materials to the
// price including taxes. The panel edits its own copy and hands every change to the document as
// one undoable proposal edit; it never writes the document itself.
class CPricingCtrl : public CWnd
{
public:
    enum Page
    {
        IndirectCostsPage = 0,
        TaxesPage = 1,
        OtherPage = 2,
        PageCount = 3,
    };

    explicit CPricingCtrl(IDoc* doc);
    ~CPricingCtrl() override;

    BOOL Create(const CRect& rect, CWnd* parent);
    // Copies the document's settings first when asked; shows them and the summary.
    void Refresh(bool fromDocument);
    // Whether a refresh from the document may bring the layouts the amounts need up to date: only
    // while the user looks at the tab.
    void SetShown(bool shown) { m_shown = shown; }
    void ShowPage(int page);
    int GetPage() const;

    CUGRowMode* GetSummaryGrid();
    PricingSummaryGridMgr* GetSummary() const { return m_summary.get(); }
    const ProposalSettings& GetSettings() const { return m_settings; }
    // The control of the id, for the window's own handlers and for tests.
    CWnd* GetControl(int id) const;

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    void OnPaint() override;

private:
    struct BasisOption
    {
        int radio;
        int edit; // 0: no edit
        int type;
        int textId;
        bool percent;
    };
    struct BasisGroup
    {
        int include;
        int title; // 0: a static without id
        int titleTextId;
        CostBasis ProposalSettings::*basis;
        bool ProposalSettings::*included;
        std::vector<BasisOption> options;
    };
    struct Flag
    {
        int box;
        bool ProposalSettings::*value;
        bool checked; // false: works on a locked project too
    };

    static const std::vector<BasisGroup>& Groups();
    static const std::vector<Flag>& Flags();

    // Creation and layout.
    CButton* AddButton(int id, int textId, DWORD style, const CRect& rect, int page);
    CEdit* AddEdit(int id, DWORD align, const CRect& rect, int page);
    CStatic* AddStatic(int id, const CString& text, DWORD style, const CRect& rect, int page);
    void CreateIndirectCostsPage(const CRect& area);
    void CreateTaxesPage(const CRect& area);
    void CreateOtherPage(const CRect& area);
    void MapHandlers();
    void PlaceGrid();

    // Showing the settings.
    void ShowBasisGroup(const BasisGroup& group);
    void ShowTaxes();
    void ShowOther();
    void SetEditText(int id, const CString& text, bool enabled);
    void EnableControl(int id, bool enabled);
    void FillSummary();
    void ApplyGridlines();

    // Edits.
    bool CanEdit();
    void IssueEdit(int scope, bool lockCheck);
    void OnBasisRadio(const BasisGroup& group, const BasisOption& option);
    void OnBasisEdit(const BasisGroup& group, const BasisOption& option);
    void OnFlag(const Flag& flag);
    void OnTaxName(int id, CString ProposalSettings::*name);
    void OnTaxRate(int id, PercentValue ProposalSettings::*rate);
    void OnDiscountEdit(bool fixed);
    void OnDiscountRadio(bool fixed);
    void OnNoGridlines();
    void OnGetDefaults();
    CString ControlText(int id) const;

    IDoc* m_doc;
    ProposalSettings m_settings;
    bool m_shown = false;
    std::unique_ptr<CTabCtrl> m_tabs;
    std::unique_ptr<CStatic> m_frame;
    std::map<int, std::unique_ptr<CWnd>> m_controls;
    std::vector<std::unique_ptr<CStatic>> m_labels;
    // The "%" after a percentage's edit, by the edit's id.
    std::map<int, CStatic*> m_percentSigns;
    std::vector<CWnd*> m_pages[PageCount];
    std::unique_ptr<CUGRowMode> m_grid;
    std::unique_ptr<PricingSummaryGridMgr> m_summary;
};
