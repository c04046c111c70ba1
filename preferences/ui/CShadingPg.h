#pragma once

#include "platform/uikit/COXColorPickerButton.h"
#include "preferences/ui/CQRTPatternPickerButton.h"
#include "preferences/ui/PrefsPage.h"

#include <array>

// Pg: page. The fill colour and pattern of normal, selected and printed parts and of the waste on
// screen and on paper, or the material grain in the waste instead.
// The sample of one row: its frame, filled with the row's colour and pattern.
class ShadingPreview : public CWnd
{
public:
    void Show(const COXColorPickerButton* color, const CQRTPatternPickerButton* pattern, bool shown);

protected:
    void OnPaint() override;

private:
    const COXColorPickerButton* m_color = nullptr;
    const CQRTPatternPickerButton* m_pattern = nullptr;
    bool m_shown = true;
};

class CShadingPg : public PrefsPage
{
public:
    static constexpr UINT TemplateId = 537;
    static constexpr int TitleTextId = 4670;
    static constexpr int IDC_SHOW_GRAIN = 32242;
    static constexpr int IDC_SHADE_WASTE = 32241;
    static constexpr int RowCount = 5;
    // Colour and pattern controls and the preview of each row: normal, selected, printed part,
    // waste on screen, waste printed.
    static constexpr int ColorIds[RowCount] = {79, 85, 82, 161, 164};
    static constexpr int PatternIds[RowCount] = {81, 87, 84, 163, 166};
    static constexpr int PreviewIds[RowCount] = {80, 86, 83, 162, 165};

    // The preview of a row, in the page's client coordinates.
    CRect GetPreviewRect(int row) const;

    explicit CShadingPg(GeneralSettings& settings);
    static CDialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void EnableWaste();
    void Repaint(int row);

    std::array<COXColorPickerButton, RowCount> m_colors;
    std::array<CQRTPatternPickerButton, RowCount> m_patterns;
    std::array<ShadingPreview, RowCount> m_previews;
};
