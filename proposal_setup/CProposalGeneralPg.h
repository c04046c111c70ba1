#pragma once

#include "platform/ui/CPropertyPage.h"

#include <optional>

class ProposalSettings;

// The General page of the proposal setup: project ID, description and terms, the dates to print,
// the level of detail and the proposal's options, on the sheet's copy of the settings.
class CProposalGeneralPg : public CPropertyPage
{
public:
    static constexpr UINT TemplateId = 2;
    static constexpr int ProjectIdLabel = 202;
    static constexpr int ProjectId = 568;
    static constexpr int DescriptionLabel = 204;
    static constexpr int Description = 570;
    static constexpr int TermsLabel = 205;
    static constexpr int Terms = 571;
    static constexpr int DatesTitle = 199;
    static constexpr int CurrentDate = 201;
    static constexpr int ThisDate = 566;
    static constexpr int DateEdit = 567;
    static constexpr int ValidUntil = 32248;
    static constexpr int ValidFor = 434;
    static constexpr int Validity = 572;
    static constexpr int ShowLabel = 32249;
    static constexpr int Detailed = 32250;
    static constexpr int SubTotals = 435;
    static constexpr int ProjectTotal = 668;
    static constexpr int Signature = 669;
    static constexpr int AllowIfLocked = 602;
    static constexpr int ReturnAfterPreview = 603;

    explicit CProposalGeneralPg(ProposalSettings& settings);

    // The "Return here after preview." box as the page's OK left it; empty when OK never ran.
    std::optional<bool> GetReturnAfterPreview() const { return m_returnAfterPreview; }

    // The tab's title, which the sheet gives the page.
    void SetCaption(const CString& title) { m_strCaption = title; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void OnDateChoice();

    ProposalSettings& m_settings;
    std::optional<bool> m_returnAfterPreview;
};
