#pragma once

#include "document/GeneralSettings.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CPropertyPage.h"

#include <array>

// The Preferences page of printing options: each B.O.M. section on a new page, diagrams per page
// for sheet goods and dimensioned lumber, the take-off list on its diagram's page (which means one
// diagram a page), shaded rows. It edits the Preferences sheet's settings copy.
class CPrintOptsPage : public CPropertyPage
{
public:
    static constexpr UINT TemplateId = 531;
    static constexpr int NewPagesId = 353;
    static constexpr int TakeOffId = 524;
    static constexpr int ShadeId = 525;
    static constexpr int SheetGoodsComboId = 355;
    static constexpr int DimLumberComboId = 356;
    static constexpr int TitleTextId = 4668;

    explicit CPrintOptsPage(GeneralSettings& settings);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowTakeOffChoice();

    GeneralSettings& m_settings;
    CComboBox m_sheetGoods;
    CComboBox m_dimLumber;
};

// The Preferences page of portrait or landscape for each report section, over the sheet's
// settings copy.
class CPrintOrientationPg : public CPropertyPage
{
public:
    static constexpr UINT TemplateId = 32002;
    static constexpr int FirstPortraitId = 32010;
    static constexpr int FirstLandscapeId = 32030;
    static constexpr int TitleTextId = 4818;
    static constexpr int RowCount = 12;
    // The settings field of each row, true for portrait.
    static const std::array<int, RowCount> RowFields;

    explicit CPrintOrientationPg(GeneralSettings& settings);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    GeneralSettings& m_settings;
};
