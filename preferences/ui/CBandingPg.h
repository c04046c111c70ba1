#pragma once

#include "platform/uikit/COXColorPickerButton.h"
#include "preferences/BandingStyleChoice.h"
#include "preferences/ui/PrefsPage.h"

#include <array>

// Pg: page. How edge banding is summarised in lists and labels, banding codes, and the colours of
// the primary, secondary and other banding.
class CBandingPg : public PrefsPage
{
public:
    static constexpr UINT TemplateId = 538;
    static constexpr int TitleTextId = 38;
    static constexpr int IDC_SHORT_LONG = 32149;
    static constexpr int IDC_SHORT_LONG_BRIEF = 32150;
    static constexpr int IDC_WIDTH_LENGTH = 510;
    static constexpr int IDC_FBLR = 506;
    static constexpr int IDC_FBLR_BRIEF = 32148;
    static constexpr int IDC_PRIMARY_SECONDARY = 44;
    static constexpr int IDC_USE_CODES = 623;
    static constexpr int IDC_PRIMARY_COLOR = 32245;
    static constexpr int IDC_SECONDARY_COLOR = 32246;
    static constexpr int IDC_OTHER_COLOR = 32247;

    explicit CBandingPg(GeneralSettings& settings);
    static CDialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    BandingStyleChoice Shown();
    void UpdateControlStates();

    std::array<COXColorPickerButton, 3> m_colors;
};
