/*
 * Edits the display style of lengths and part numbers through a DisplayStyleChoice that is read
 * from the settings in the constructor and stored back in OnOK. The selected unit style steers the
 * rest: UpdateControlStates switches between fraction precision and decimals, refills the list of
 * decimals and decides whether the CAD box is offered. It runs once when the dialog opens and
 * again on each click on a style button.
 */
#include "preferences/ui/CDispStylePg.h"

#include "platform/ui/CDataExchange.h"

#include <algorithm>

namespace
{
constexpr int IDC_STYLE_GROUP = 463;
constexpr int IDC_PRECISION_LABEL = 249;
constexpr int IDC_DECIMALS_LABEL = 250;
constexpr int IDC_ALIGN_LABEL = 464;
constexpr int IDC_PART_GROUP = 467;
// The position in this array is the style number: OnInitDialog indexes it with m_choice.style and
// CheckedStyle returns the index, so the order has to follow the style values of
// DisplayStyleChoice.
constexpr int StyleRadios[] = {CDispStylePg::IDC_INCHES, CDispStylePg::IDC_FEET_INCHES,
                               CDispStylePg::IDC_DECIMAL_INCHES, CDispStylePg::IDC_CENTIMETRES,
                               CDispStylePg::IDC_MILLIMETRES};
// The row number is what m_choice.precision holds, so precision 2 shows 1/32. Reordering the rows
// would change the meaning of stored values.
constexpr const wchar_t* Precisions[] = {L"1/8", L"1/16", L"1/32", L"1/64"};
} // namespace

CDialogTemplate CDispStylePg::MakeTemplate()
{
    CDialogTemplate t = PageTemplate(L"Numeric Display Styles");
    t.items = {
        dlg::GroupBox(L"Dimension Style", IDC_STYLE_GROUP, 7, 7, 276, 126),
        dlg::AutoRadioButton(L"Inches", IDC_INCHES, 15, 20, 160, 10, WS_GROUP | WS_TABSTOP),
        dlg::AutoRadioButton(L"Feet and Inches", IDC_FEET_INCHES, 15, 33, 160, 10),
        dlg::AutoRadioButton(L"Decimal Inches", IDC_DECIMAL_INCHES, 15, 46, 160, 10),
        dlg::AutoRadioButton(L"Centimeters", IDC_CENTIMETRES, 15, 59, 160, 10),
        dlg::AutoRadioButton(L"Millimeters", IDC_MILLIMETRES, 15, 72, 160, 10),
        dlg::AutoCheckBox(L"CAD style", IDC_CAD, 15, 88, 180, 10, WS_GROUP | WS_TABSTOP),
        dlg::LText(L"Display Precision", IDC_PRECISION_LABEL, 185, 20, 90, 8),
        dlg::ComboBox(IDC_PRECISION, 185, 30, 60, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        dlg::LText(L"Number of Decimals", IDC_DECIMALS_LABEL, 185, 50, 90, 8),
        dlg::ComboBox(IDC_DECIMALS, 185, 60, 60, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        dlg::AutoCheckBox(L"Don't display units", IDC_HIDE_UNITS, 15, 102, 180, 10, WS_TABSTOP),
        dlg::LText(L"Alignment:", IDC_ALIGN_LABEL, 15, 118, 50, 8),
        dlg::AutoRadioButton(L"Left", IDC_LEFT, 70, 117, 50, 10, WS_GROUP | WS_TABSTOP),
        dlg::AutoRadioButton(L"Right", IDC_RIGHT, 125, 117, 50, 10),
        dlg::GroupBox(L"Part Number Style", IDC_PART_GROUP, 7, 140, 276, 30),
        dlg::AutoRadioButton(L"Numeric", IDC_NUMERIC, 15, 153, 80, 10, WS_GROUP | WS_TABSTOP),
        dlg::AutoRadioButton(L"Alphabetic", IDC_ALPHABETIC, 100, 153, 80, 10),
        dlg::AutoRadioButton(L"Custom", IDC_CUSTOM, 185, 153, 80, 10),
    };
    return t;
}

CDispStylePg::CDispStylePg(GeneralSettings& settings)
    : PrefsPage(MakeTemplate(), TemplateId, TitleTextId, settings),
      m_choice(DisplayStyleChoice::FromSettings(settings))
{
    for (const int radio : StyleRadios)
        ON_BN_CLICKED(radio, [this] { UpdateControlStates(); });
}

void CDispStylePg::DoDataExchange(CDataExchange* pDX)
{
    // Binds the two combo box members to their controls; OnInitDialog can fill them only after the
    // base class call that runs this exchange.
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PRECISION, m_precision);
    DDX_Control(pDX, IDC_DECIMALS, m_decimals);
}

BOOL CDispStylePg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    SetTexts({{IDC_STYLE_GROUP, 4678},
              {IDC_INCHES, 4682},
              {IDC_FEET_INCHES, 4679},
              {IDC_DECIMAL_INCHES, 4676},
              {IDC_CENTIMETRES, 4673},
              {IDC_MILLIMETRES, 4684},
              {IDC_CAD, 3013},
              {IDC_PRECISION_LABEL, 4689},
              {IDC_DECIMALS_LABEL, 4686},
              {IDC_HIDE_UNITS, 4680},
              {IDC_ALIGN_LABEL, 4671},
              {IDC_LEFT, 4683},
              {IDC_RIGHT, 4690},
              {IDC_PART_GROUP, 4688},
              {IDC_NUMERIC, 4687},
              {IDC_ALPHABETIC, 4672},
              {IDC_CUSTOM, 4675}});
    for (const wchar_t* precision : Precisions)
        m_precision.AddString(precision);
    m_precision.SetCurSel(m_choice.precision);
    Check(StyleRadios[m_choice.style], true);
    Check(m_choice.rightAligned ? IDC_RIGHT : IDC_LEFT, true);
    // Indexed by the part-number style; OnOK maps the buttons back to the same numbers, 0, 1 and
    // 2.
    constexpr int partRadios[] = {IDC_NUMERIC, IDC_ALPHABETIC, IDC_CUSTOM};
    Check(partRadios[m_choice.partNumberStyle], true);
    // Has to follow the check of the style button, because it finds the style by looking at the
    // buttons.
    UpdateControlStates();
    Check(IDC_HIDE_UNITS, m_choice.hideUnits);
    return TRUE;
}

int CDispStylePg::CheckedStyle()
{
    for (int i = 0; i < static_cast<int>(std::size(StyleRadios)); ++i)
        if (Checked(StyleRadios[i]))
            return i;
    // Reached only when no style button is checked.
    return DisplayStyleChoice::Millimetres;
}

void CDispStylePg::UpdateControlStates()
{
    const int style = CheckedStyle();
    // Precision applies to fractional styles and decimals to the others, so exactly one of the two
    // lists is enabled at a time.
    const bool fractional = DisplayStyleChoice::IsFractional(style);
    Enable(IDC_PRECISION_LABEL, fractional);
    Enable(IDC_PRECISION, fractional);
    Enable(IDC_DECIMALS_LABEL, !fractional);
    Enable(IDC_DECIMALS, !fractional);
    RefillDecimals();
    const bool cad = DisplayStyleChoice::OffersCadStyle(style);
    Enable(IDC_CAD, cad);
    // The box shows the stored flag, not the last click, when it comes back.
    Check(IDC_CAD, cad && m_settings.GetBool(GeneralSettings::CadStyle));
}

// Rebuilds the list for the current style while keeping the user's number where it fits. The
// selection must be read before ResetContent, which clears it. On the first call the list is empty
// and GetCurSel gives -1, so the stored number is used. A reduced number is not raised again: with
// 4 selected and a limit of 2 it becomes 2, and stays 2 on return to a style that allows 4.
void CDispStylePg::RefillDecimals()
{
    const int most = DisplayStyleChoice::MaxDecimals(CheckedStyle());
    if (m_decimals.GetCurSel() >= 0)
        m_choice.decimals = m_decimals.GetCurSel();
    m_choice.decimals = std::min(m_choice.decimals, most);
    m_decimals.ResetContent();
    // Rows run from 0 to the limit without gaps, so the row index is itself the number of
    // decimals.
    for (int i = 0; i <= most; ++i)
    {
        CString text;
        text.Format(L"%d", i);
        m_decimals.AddString(text);
    }
    m_decimals.SetCurSel(m_choice.decimals);
}

void CDispStylePg::OnOK()
{
    m_choice.style = CheckedStyle();
    m_choice.precision = m_precision.GetCurSel();
    // Falls back to the number already held when the list has no selection, so -1 is not stored.
    m_choice.decimals = m_decimals.GetCurSel() >= 0 ? m_decimals.GetCurSel() : m_choice.decimals;
    // Where the style does not offer CAD, UpdateControlStates has cleared the box, so this gives
    // false.
    m_choice.cadStyle = Checked(IDC_CAD);
    m_choice.hideUnits = Checked(IDC_HIDE_UNITS);
    m_choice.rightAligned = Checked(IDC_RIGHT);
    m_choice.partNumberStyle = Checked(IDC_NUMERIC) ? 0 : Checked(IDC_ALPHABETIC) ? 1 : 2;
    m_choice.StoreInto(m_settings);
}
