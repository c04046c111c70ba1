#pragma once

#include "optimize/OptimizationOptions.h"
#include "platform/ui/CGdiObject.h"
#include "platform/ui/CPropertyPage.h"

class CPKRDoc;
class CProjSettingsSheet;

// Opt Options PP: optimization options property page. The Optimization page of the project
// settings: the engine's objective, the two inventory constraints and a packing strategy for the
// primary (P), secondary (S) and all other (O) materials.
class COptOptionsPP : public CPropertyPage
{
public:
    static constexpr UINT TemplateId = 530;
    static constexpr int IDC_WASTE = 148;
    static constexpr int IDC_TOTAL_COST = 147;
    static constexpr int IDC_PRO_RATED = 146;
    static constexpr int IDC_OFFCUTS_FIRST = 78;
    static constexpr int IDC_INVENTORY_FIRST = 57;
    // The radios of strategies 0 to 3 in each column.
    static constexpr int PrimaryColumn[4] = {32220, 32222, 32224, 32226};
    static constexpr int SecondaryColumn[4] = {32221, 32223, 32225, 32227};
    static constexpr int OtherColumn[4] = {90, 94, 93, 95};
    static constexpr int IDC_HEADER_P = 32228;
    static constexpr int IDC_HEADER_S = 32229;
    static constexpr int IDC_HEADER_O = 32230;

    COptOptionsPP(CPKRDoc& doc, CProjSettingsSheet& sheet);

    static CDialogTemplate MakeTemplate();
    // Puts the page in its place on the project settings sheet.
    static void Register();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void ShowOptions();
    int ReadColumn(const int (&column)[4]) const;

    CPKRDoc& m_doc;
    CProjSettingsSheet& m_sheet;
    OptimizationOptions m_options;
    CFont m_headerFont;
};
