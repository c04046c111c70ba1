#pragma once

#include "platform/ui/CComboBox.h"
#include "preferences/ui/PrefsPage.h"

// Pg: page. The units of area and length on reports, counting of padding cuts, how many diagrams
// are listed per part.
class ReportsPrefsPg : public PrefsPage
{
public:
    static constexpr UINT TemplateId = 32213;
    static constexpr int TitleTextId = 145;
    static constexpr int IDC_AREA_UNITS = 35;
    static constexpr int IDC_LINEAL_UNITS = 36;
    static constexpr int IDC_COUNT_PADDING = 32181;
    static constexpr int IDC_MAX_DIAGRAMS = 32287;

    explicit ReportsPrefsPg(GeneralSettings& settings);
    static CDialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CComboBox m_area;
    CComboBox m_lineal;
};
