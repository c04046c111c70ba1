#pragma once

#include "platform/ui/CComboBox.h"
#include "platform/uikit/COXColorPickerButton.h"
#include "preferences/ui/PrefsPage.h"

#include <array>

// Pg: page. The fill colour and pattern of normal, selected and printed parts and of the waste on
// screen and on paper, or the material grain in the waste instead.
class CShadingPg : public PrefsPage
{
public:
    static constexpr UINT TemplateId = 537;
    static constexpr int TitleTextId = 4670;
    static constexpr int IDC_SHOW_GRAIN = 32242;
    static constexpr int IDC_SHADE_WASTE = 32241;
    static constexpr int RowCount = 5;
    // Colour and pattern controls of each row: normal, selected, printed part, waste on screen,
    // waste printed.
    static constexpr int ColorIds[RowCount] = {79, 85, 82, 161, 164};
    static constexpr int PatternIds[RowCount] = {81, 87, 84, 163, 166};

    explicit CShadingPg(GeneralSettings& settings);
    static CDialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void EnableWaste();

    std::array<COXColorPickerButton, RowCount> m_colors;
    std::array<CComboBox, RowCount> m_patterns;
};
