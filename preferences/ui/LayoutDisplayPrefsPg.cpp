/*
 * Builds the preferences page for layout labels and diagram measurements and moves its values
 * between controls and settings. The dialog template is made in memory and handed to the base
 * constructor. OnInitDialog then replaces the captions with resource texts and loads the values
 * from m_settings, and OnOK writes them back. The plain check boxes travel both ways through one
 * table, while the radio pairs and the minimum slice size are handled by hand. One check box
 * governs whether the slice controls below it can be used.
 */
#include "preferences/ui/LayoutDisplayPrefsPg.h"

#include <utility>

namespace
{
// The labels need ids of their own because SetTexts finds each control by id to replace its
// caption.
constexpr int IDC_STYLE_LABEL = 32200;
constexpr int IDC_SG_LABEL = 32202;
constexpr int IDC_DL_LABEL = 32203;
constexpr int IDC_MIN_SLICE_LABEL = 32252;
using G = GeneralSettings;
// Pairs each check box with its boolean setting. OnInitDialog and OnOK both walk this table, so a
// new row is loaded and saved at once, but its control and its caption still have to be added to
// MakeTemplate and SetTexts.
constexpr std::pair<int, int> Boxes[] = {
    {LayoutDisplayPrefsPg::IDC_COMP_ID, G::IncludeComponentId},
    {LayoutDisplayPrefsPg::IDC_BANDING_INFO, G::ShowInfoOnLayout},
    {LayoutDisplayPrefsPg::IDC_ORIGIN, G::OriginBottomLeft},
    {LayoutDisplayPrefsPg::IDC_OUTER_DIMS, G::ShowOuterDims},
    {LayoutDisplayPrefsPg::IDC_AUTO_MANUAL, G::EnableAutoManualEdit},
    {LayoutDisplayPrefsPg::IDC_ROTATE_DIMS, G::RotateSliceDims},
    {LayoutDisplayPrefsPg::IDC_OFFSETS, G::ShowOffsets},
};
} // namespace

CDialogTemplate LayoutDisplayPrefsPg::MakeTemplate()
{
    CDialogTemplate t = PageTemplate(L"Layout Display");
    // WS_GROUP on each Plain button starts a radio group of its own, so choosing a style for sheet
    // goods leaves the lumber row alone. The same flag on the component id box ends the second
    // group. Controls that depend on the slice sizes box are indented to x 19.
    t.items = {
        dlg::LText(L"Default layout labeling style:", IDC_STYLE_LABEL, 7, 7, 276, 8),
        dlg::LText(L"Sheet Goods", IDC_SG_LABEL, 15, 20, 100, 8),
        dlg::AutoRadioButton(L"Plain", IDC_SG_PLAIN, 120, 19, 60, 10, WS_GROUP | WS_TABSTOP),
        dlg::AutoRadioButton(L"Bold", IDC_SG_BOLD, 185, 19, 60, 10),
        dlg::LText(L"Dimensioned Lumber", IDC_DL_LABEL, 15, 33, 100, 8),
        dlg::AutoRadioButton(L"Plain", IDC_DL_PLAIN, 120, 32, 60, 10, WS_GROUP | WS_TABSTOP),
        dlg::AutoRadioButton(L"Bold", IDC_DL_BOLD, 185, 32, 60, 10),
        dlg::AutoCheckBox(L"Include Component ID", IDC_COMP_ID, 7, 50, 276, 16,
                          BS_MULTILINE | WS_GROUP | WS_TABSTOP),
        dlg::AutoCheckBox(L"Banding details in labels", IDC_BANDING_INFO, 7, 68, 276, 16,
                          BS_MULTILINE | WS_TABSTOP),
        dlg::AutoCheckBox(L"Origin bottom left", IDC_ORIGIN, 7, 86, 276, 10, WS_TABSTOP),
        dlg::AutoCheckBox(L"Show slice sizes on diagrams", IDC_OUTER_DIMS, 7, 100, 276, 10, WS_TABSTOP),
        dlg::AutoCheckBox(L"Show offsets from origin", IDC_OFFSETS, 19, 113, 264, 10, WS_TABSTOP),
        dlg::AutoCheckBox(L"Rotate slice dimensions", IDC_ROTATE_DIMS, 19, 126, 264, 10, WS_TABSTOP),
        dlg::LText(L"Hide slice dimensions smaller than:", IDC_MIN_SLICE_LABEL, 19, 141, 170, 8),
        dlg::EditText(IDC_MIN_SLICE, 195, 139, 60, 13, ES_AUTOHSCROLL | WS_TABSTOP),
        dlg::AutoCheckBox(L"Automatically convert diagrams to manual edit mode", IDC_AUTO_MANUAL, 7, 158, 276,
                          16, BS_MULTILINE | WS_TABSTOP),
    };
    return t;
}

LayoutDisplayPrefsPg::LayoutDisplayPrefsPg(GeneralSettings& settings)
    : PrefsPage(MakeTemplate(), TemplateId, TitleTextId, settings)
{
    // Only a user's click arrives here. Setting the box from code sends no click, which is why
    // OnInitDialog calls EnableSliceControls itself.
    ON_BN_CLICKED(IDC_OUTER_DIMS, [this] { EnableSliceControls(); });
}

BOOL LayoutDisplayPrefsPg::OnInitDialog()
{
    // The edit object has to be attached to its control before Init and SetValue below can act on
    // it.
    m_minSlice.SubclassDlgItem(IDC_MIN_SLICE, this);
    CPropertyPage::OnInitDialog();
    // Both radio pairs share text ids 189 and 190, so a change to either text shows in both rows.
    SetTexts({{IDC_STYLE_LABEL, 188},
              {IDC_SG_LABEL, 192},
              {IDC_SG_PLAIN, 189},
              {IDC_SG_BOLD, 190},
              {IDC_DL_LABEL, 193},
              {IDC_DL_PLAIN, 189},
              {IDC_DL_BOLD, 190},
              {IDC_COMP_ID, 194},
              {IDC_BANDING_INFO, 175},
              {IDC_ORIGIN, 198},
              {IDC_OUTER_DIMS, 272},
              {IDC_OFFSETS, 436},
              {IDC_ROTATE_DIMS, 305},
              {IDC_MIN_SLICE_LABEL, 302},
              {IDC_AUTO_MANUAL, 268}});
    // Only one button of each pair is checked here; the other is still clear from the template.
    Check(m_settings.GetBool(G::FancyAnnotationSG) ? IDC_SG_BOLD : IDC_SG_PLAIN, true);
    Check(m_settings.GetBool(G::FancyAnnotationDL) ? IDC_DL_BOLD : IDC_DL_PLAIN, true);
    for (const auto& [control, field] : Boxes)
        Check(control, m_settings.GetBool(field));
    m_minSlice.Init(CDimension(), CDimension::Max, true);
    // The setting is a plain number of inches; FromInches turns it into a dimension here and
    // GetInches turns it back in OnOK.
    m_minSlice.SetValue(CDimension::FromInches(m_settings.GetDouble(G::MinSliceDisplayDim)));
    // Must follow the loop over Boxes, since it reads the state of the slice sizes box rather than
    // the setting.
    EnableSliceControls();
    return TRUE;
}

// Follows the box as it stands on screen, so the controls react before anything is saved.
// Disabling leaves their contents untouched, and OnOK saves them all the same.
void LayoutDisplayPrefsPg::EnableSliceControls()
{
    const bool shown = Checked(IDC_OUTER_DIMS);
    for (const int control : {IDC_MIN_SLICE_LABEL, IDC_MIN_SLICE, IDC_ROTATE_DIMS, IDC_OFFSETS})
        Enable(control, shown);
}

void LayoutDisplayPrefsPg::OnOK()
{
    // The Bold button alone decides the value: checked stores true, and anything else stores
    // false, which loads as Plain next time.
    m_settings.Set(G::FancyAnnotationSG, Checked(IDC_SG_BOLD));
    m_settings.Set(G::FancyAnnotationDL, Checked(IDC_DL_BOLD));
    for (const auto& [control, field] : Boxes)
        m_settings.Set(field, Checked(control));
    m_settings.Set(G::MinSliceDisplayDim, m_minSlice.GetValue().GetInches());
}
