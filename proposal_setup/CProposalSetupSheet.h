#pragma once

#include "document/ProposalSettings.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CPropertySheet.h"

#include <memory>

class CCompanyInfoPg;
class CCustomerInfoPg;
class CProposalGeneralPg;
class IDoc;

// The Proposal Setup dialog: everything of the proposal that is not pricing, on a copy of the
// project's proposal settings; only OK turns the copy into one undoable step.
class CProposalSetupSheet : public CPropertySheet
{
public:
    static constexpr int PreviewButtonId = 4710;

    // withPreview: the "Preview..." button is offered (a proposal can be previewed).
    CProposalSetupSheet(IDoc* doc, UINT startPage, bool withPreview);
    ~CProposalSetupSheet() override;

    // After OK: the proposal command, and the return-after-preview preference when it changed, in
    // one undoable scope.
    void Apply();
    bool IsPreviewRequested() const { return m_previewRequested; }
    ProposalSettings& GetSettings() { return m_settings; }
    CProposalGeneralPg& GetGeneralPage() const { return *m_general; }
    CCustomerInfoPg& GetCustomerPage() const { return *m_customer; }
    CCompanyInfoPg& GetCompanyPage() const { return *m_company; }

protected:
    BOOL OnInitDialog() override;

private:
    void OnPreview();

    IDoc* m_doc;
    ProposalSettings m_settings;
    std::unique_ptr<CCompanyInfoPg> m_company;
    std::unique_ptr<CCustomerInfoPg> m_customer;
    std::unique_ptr<CProposalGeneralPg> m_general;
    CButton m_preview;
    bool m_withPreview;
    bool m_previewRequested = false;
};
