#pragma once

#include "preferences/ui/PrefsPage.h"

// Pg: page. The bills of materials: rounding of board and sheet costs, the skipped-parts warning,
// other items by category only.
class CPickListPrefsPg : public PrefsPage
{
public:
    static constexpr UINT TemplateId = 529;
    static constexpr int TitleTextId = 4667;
    static constexpr int IDC_ROUND_UP = 331;
    static constexpr int IDC_PRO_RATE = 332;
    static constexpr int IDC_WARN_SKIPPED = 307;
    static constexpr int IDC_CATEGORIES_ONLY = 334;

    explicit CPickListPrefsPg(GeneralSettings& settings);
    static CDialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
