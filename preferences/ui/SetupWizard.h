#pragma once

#include "platform/ui/CButton.h"
#include "platform/ui/CGdiObject.h"
#include "platform/ui/CPropertySheet.h"
#include "preferences/SetupWizardSettings.h"

#include <array>
#include <memory>
#include <optional>

class CPropertyPage;

// The four pages a new user goes through: a welcome, the units and the order of width and length,
// the default size of new sheet-good stock, and a last page. Finish applies everything as one
// undoable entry; Cancel applies nothing.
class SetupWizard : public CPropertySheet
{
public:
    static constexpr int IDC_BACK = 12323;
    static constexpr int IDC_NEXT = 12324;
    enum PageIndex
    {
        IntroPage,
        DimensionsPage,
        DefaultSizesPage,
        FinalPage,
        PageCount
    };

    explicit SetupWizard(SetupWizardSettings::ColumnMoves moves, CWnd* pParentWnd = nullptr);
    ~SetupWizard() override;

    INT_PTR DoModal() override;
    // For tests and scripted runs: while set, every run answers this at once without showing
    // the wizard (IDCANCEL applies nothing); none shows it again.
    static void ScriptAnswer(std::optional<INT_PTR> answer);

    SetupWizardSettings& GetSettings() { return m_settings; }
    bool ShowsQuickStart() const { return m_showQuickStart; }
    void SetShowQuickStart(bool show) { m_showQuickStart = show; }
    CFont& GetBodyFont() { return m_body; }
    CFont& GetHeadlineFont() { return m_headline; }
    CPropertyPage* GetWizardPage(PageIndex index) const { return m_pages[index].get(); }
    // Moves to the page before or after, asking the page being left.
    void Step(int by);

protected:
    BOOL OnInitDialog() override;

private:
    void UpdateButtons();

    SetupWizardSettings m_settings;
    SetupWizardSettings::ColumnMoves m_moves;
    std::array<std::unique_ptr<CPropertyPage>, PageCount> m_pages;
    CFont m_body;
    CFont m_headline;
    CButton m_back;
    CButton m_next;
    bool m_showQuickStart = false;
};
