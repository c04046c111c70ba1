#pragma once

#include "platform/core/CString.h"
#include "platform/ui/CPropertyPage.h"

#include <vector>

class ProposalSettings;

// The Customer Info page of the proposal setup: the customer's address block and the language the
// proposal is printed in.
class CCustomerInfoPg : public CPropertyPage
{
public:
    static constexpr UINT TemplateId = 1;
    static constexpr int LanguageLabel = 186;
    static constexpr int Language = 32285;
    static constexpr int SaveAsDefault = 32286;

    struct LanguageEntry
    {
        CString name;
        CString display;
    };

    explicit CCustomerInfoPg(ProposalSettings& settings);

    // The save box as the page's OK left it; false when the page was never opened.
    bool GetSaveAsDefault() const { return m_saveAsDefault; }
    const std::vector<LanguageEntry>& GetLanguages() const { return m_languages; }
    // "[Missing!] Deutsch": a language no file of this program provides.
    static CString FormatMissingLanguage(const CString& language);

    // The tab's title, which the sheet gives the page.
    void SetCaption(const CString& title) { m_strCaption = title; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void FillControls();

    ProposalSettings& m_settings;
    std::vector<LanguageEntry> m_languages;
    bool m_saveAsDefault = false;
};
