/*
 * Edits how edge banding is summarised and which three colours mark it, working directly on the
 * settings object given to the page. OnInitDialog turns the stored style into a BandingStyleChoice
 * and sets the controls from it; Shown goes the other way and rebuilds a choice from the controls.
 * UpdateControlStates relies on Shown to enable the dependent check boxes after a click, and OnOK
 * relies on it to store the result.
 */
#include "preferences/ui/CBandingPg.h"

namespace
{
constexpr int IDC_STYLE_GROUP = 509;
constexpr int IDC_COLORS_GROUP = 32243;
constexpr int ColorLabels[] = {264, 268, 32244};
// ColorFields, DefaultColors, Pickers and ColorLabels share one order: primary, secondary, other.
// Index i in m_colors picks the entry of each, so a new colour needs a row in all of them.
constexpr int ColorFields[] = {GeneralSettings::PrimaryBandingColor, GeneralSettings::SecondaryBandingColor,
                               GeneralSettings::OtherBandingColor};
constexpr DWORD DefaultColors[] = {0x3CAA3C, 0xFF9933, 0x3300B4};
constexpr int Pickers[] = {CBandingPg::IDC_PRIMARY_COLOR, CBandingPg::IDC_SECONDARY_COLOR,
                           CBandingPg::IDC_OTHER_COLOR};
constexpr int PickerX = 180;
constexpr int FirstColorY = 125;
constexpr int ColorRowHeight = 18;
} // namespace

// Holds only the labels of the colour rows; the pickers themselves are made in OnInitDialog. Both
// use the same row formula, with labels 3 lower: the third row starts at 125 + 2 * 18 = 161 and
// its label at 164.
CDialogTemplate CBandingPg::MakeTemplate()
{
    CDialogTemplate t = PageTemplate(L"Banding");
    t.items = {
        dlg::GroupBox(L"Summary display style", IDC_STYLE_GROUP, 7, 7, 276, 92),
        dlg::AutoRadioButton(L"Short/Long edges (1S/2L)", IDC_SHORT_LONG, 15, 20, 160, 10,
                             WS_GROUP | WS_TABSTOP),
        dlg::AutoRadioButton(L"Width edges - Length edges (1W-2L)", IDC_WIDTH_LENGTH, 15, 34, 160, 10),
        dlg::AutoRadioButton(L"Front-Back-Left-Right (1F-1B-0L-1R)", IDC_FBLR, 15, 48, 160, 10),
        dlg::AutoRadioButton(L"F-B-L-R Primary/Secondary (P-S-0-1)", IDC_PRIMARY_SECONDARY, 15, 62, 160, 10),
        dlg::AutoCheckBox(L"Brief form (1/2)", IDC_SHORT_LONG_BRIEF, 185, 20, 95, 10, WS_GROUP | WS_TABSTOP),
        dlg::AutoCheckBox(L"Brief form (1-1-0-1)", IDC_FBLR_BRIEF, 185, 48, 95, 10, WS_TABSTOP),
        dlg::AutoCheckBox(L"Use banding code if available", IDC_USE_CODES, 15, 80, 260, 10, WS_TABSTOP),
        dlg::GroupBox(L"Display colors", IDC_COLORS_GROUP, 7, 108, 276, 70),
        dlg::LText(L"Primary", ColorLabels[0], 15, FirstColorY + 3, 150, 8),
        dlg::LText(L"Secondary", ColorLabels[1], 15, FirstColorY + ColorRowHeight + 3, 150, 8),
        dlg::LText(L"Other", ColorLabels[2], 15, FirstColorY + 2 * ColorRowHeight + 3, 150, 8),
    };
    return t;
}

CBandingPg::CBandingPg(GeneralSettings& settings)
    : PrefsPage(MakeTemplate(), TemplateId, TitleTextId, settings)
{
    // The brief box of the short/long style is not in this list, so a click on it does not refresh
    // the other controls.
    for (const int control :
         {IDC_SHORT_LONG, IDC_WIDTH_LENGTH, IDC_FBLR, IDC_PRIMARY_SECONDARY, IDC_FBLR_BRIEF})
        ON_BN_CLICKED(control, [this] { UpdateControlStates(); });
}

BOOL CBandingPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    const BandingStyleChoice choice =
        BandingStyleChoice::FromSettings(m_settings.GetInt(GeneralSettings::BandingDisplayStyle),
                                         m_settings.GetBool(GeneralSettings::BandingUseCodes));
    // Ordered by the value of choice.radio, not by position on the page: 0 checks the width/length
    // button, 3 the short/long button, which is the topmost.
    constexpr int radios[] = {IDC_WIDTH_LENGTH, IDC_FBLR, IDC_PRIMARY_SECONDARY, IDC_SHORT_LONG};
    Check(radios[choice.radio], true);
    Check(IDC_SHORT_LONG_BRIEF, choice.briefShortLong);
    Check(IDC_FBLR_BRIEF, choice.briefFrontBack);
    Check(IDC_USE_CODES, choice.useCodes);
    // Reads the controls back through Shown, so the radio button and check boxes must be set
    // first.
    UpdateControlStates();
    SetTexts({{IDC_STYLE_GROUP, 4841},
              {IDC_SHORT_LONG, 4838},
              {IDC_SHORT_LONG_BRIEF, 39},
              {IDC_WIDTH_LENGTH, 4844},
              {IDC_FBLR, 4837},
              {IDC_FBLR_BRIEF, 40},
              {IDC_PRIMARY_SECONDARY, 4839},
              {IDC_USE_CODES, 4874},
              {IDC_COLORS_GROUP, 280},
              {ColorLabels[0], 281},
              {ColorLabels[1], 282},
              {ColorLabels[2], 284}});
    for (size_t i = 0; i < m_colors.size(); ++i)
    {
        const int y = FirstColorY + static_cast<int>(i) * ColorRowHeight;
        MakeColorPicker(m_colors[i], Pickers[i], CRect(PickerX, y, PickerX + 40, y + 14),
                        static_cast<DWORD>(m_settings.GetInt(ColorFields[i])), DefaultColors[i]);
    }
    return TRUE;
}

BandingStyleChoice CBandingPg::Shown()
{
    // No branch tests the width/length button: when none of the other three is checked, radio
    // keeps the default of BandingStyleChoice.
    BandingStyleChoice choice;
    if (Checked(IDC_SHORT_LONG))
        choice.radio = BandingStyleChoice::ShortLong;
    else if (Checked(IDC_FBLR))
        choice.radio = BandingStyleChoice::FrontBackLeftRight;
    else if (Checked(IDC_PRIMARY_SECONDARY))
        choice.radio = BandingStyleChoice::PrimarySecondary;
    choice.briefShortLong = Checked(IDC_SHORT_LONG_BRIEF);
    choice.briefFrontBack = Checked(IDC_FBLR_BRIEF);
    choice.useCodes = Checked(IDC_USE_CODES);
    return choice;
}

void CBandingPg::UpdateControlStates()
{
    BandingStyleChoice choice = Shown();
    Enable(IDC_SHORT_LONG_BRIEF, choice.BriefShortLongEnabled());
    Enable(IDC_FBLR_BRIEF, choice.BriefFrontBackEnabled());
    Enable(IDC_USE_CODES, choice.UseCodesEnabled());
    // UpdateStates may change useCodes to fit the style, so the box is written again from the
    // choice. The enabling above is worked out from the choice as the user left it.
    choice.UpdateStates();
    Check(IDC_USE_CODES, choice.useCodes);
}

void CBandingPg::OnOK()
{
    const BandingStyleChoice choice = Shown();
    m_settings.Set(GeneralSettings::BandingDisplayStyle, choice.Style());
    m_settings.Set(GeneralSettings::BandingUseCodes, choice.useCodes);
    // Colours are kept as int in the settings and as DWORD in the pickers; the casts here and in
    // OnInitDialog undo each other.
    for (size_t i = 0; i < m_colors.size(); ++i)
        m_settings.Set(ColorFields[i], static_cast<int>(m_colors[i].GetColor()));
}
