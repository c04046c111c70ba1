#pragma once

#include "platform/core/CString.h"
#include "platform/ui/CPropertyPage.h"
#include "platform/uikit/CFileEditCtrl.h"

#include <memory>

class CBitmap;
class ProposalSettings;

// The Company Info page of the proposal setup: the company's address block, the name printed
// after "Prepared by:" and the logo picture, previewed under the edits.
class CCompanyInfoPg : public CPropertyPage
{
public:
    static constexpr UINT TemplateId = 11;
    static constexpr int UseLogo = 170;
    static constexpr int LogoFile = 550;
    static constexpr int Picture = 553;
    static constexpr int GetDefaults = 671;
    static constexpr int SaveAsDefaults = 672;

    explicit CCompanyInfoPg(ProposalSettings& settings);
    ~CCompanyInfoPg() override;

    // The save box as the page's OK left it; false when the page was never opened.
    bool GetSaveAsDefaults() const { return m_saveAsDefaults; }
    const CString& GetLogoPath() const { return m_logoPath; }
    bool IsPictureShown() const;

    // The tab's title, which the sheet gives the page.
    void SetCaption(const CString& title) { m_strCaption = title; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void FillControls();
    void OnLogoCheck();
    void OnGetDefaults();
    void UpdateLogoPreview();

    ProposalSettings& m_settings;
    CString m_logoPath;
    CFileEditCtrl m_logoEdit;
    std::unique_ptr<CBitmap> m_picture;
    bool m_saveAsDefaults = false;
};
