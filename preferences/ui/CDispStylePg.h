/*
 * Declares a preferences page that keeps a DisplayStyleChoice from construction until OnOK and
 * refreshes the controls that depend on the unit style in between.
 */
#pragma once

#include "platform/ui/CComboBox.h"
#include "preferences/DisplayStyleChoice.h"
#include "preferences/ui/PrefsPage.h"

// Pg: page. How lengths and part numbers are shown everywhere: the unit style, its precision or
// decimals, unit marks, alignment and the part-number style.
class CDispStylePg : public PrefsPage
{
public:
    static constexpr UINT TemplateId = 8;
    static constexpr int TitleTextId = 4663;
    static constexpr int IDC_INCHES = 15;
    static constexpr int IDC_FEET_INCHES = 230;
    static constexpr int IDC_DECIMAL_INCHES = 231;
    static constexpr int IDC_CENTIMETRES = 318;
    static constexpr int IDC_MILLIMETRES = 16;
    static constexpr int IDC_CAD = 32128;
    static constexpr int IDC_PRECISION = 232;
    static constexpr int IDC_DECIMALS = 233;
    static constexpr int IDC_HIDE_UNITS = 416;
    static constexpr int IDC_LEFT = 28;
    static constexpr int IDC_RIGHT = 465;
    static constexpr int IDC_NUMERIC = 244;
    static constexpr int IDC_ALPHABETIC = 245;
    static constexpr int IDC_CUSTOM = 403;

    explicit CDispStylePg(GeneralSettings& settings);

    static CDialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    // Works from the checked style button, so one must be set before the call; it also runs
    // RefillDecimals.
    void UpdateControlStates();
    void RefillDecimals();
    int CheckedStyle();

    // RefillDecimals already changes the decimals field while the page is open; the other fields
    // are taken from the controls only in OnOK.
    DisplayStyleChoice m_choice;
    CComboBox m_precision;
    CComboBox m_decimals;
};
