#pragma once

#include "platform/ui/CComboBox.h"
#include "preferences/ui/PrefsPage.h"

// Pg: page. The language of the program and the order of width and length.
class CRegionalPrefsPg : public PrefsPage
{
public:
    static constexpr UINT TemplateId = 91;
    static constexpr int TitleTextId = 4669;
    static constexpr int IDC_LANGUAGE = 34;
    static constexpr int IDC_WXL = 433;
    static constexpr int IDC_LXW = 98;

    explicit CRegionalPrefsPg(GeneralSettings& settings);
    static CDialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CComboBox m_language;
};
