#pragma once

#include "platform/ui/CComboBox.h"
#include "platform/ui/CPropertyPage.h"

#include <array>

// What the print option pages edit: bill-of-materials pages, diagrams per page and take-off lists
// beside their diagrams, row shading, and the orientation of each report section.
struct PrintOptions
{
    bool pickListsOnNewPages = false;
    bool layoutWithTakeOff = true;
    int layoutsPerPageSG = 1;
    int layoutsPerPageDL = 1;
    bool shadeRows = false;
    // Portrait (true) or landscape, in the rows of the orientation page.
    std::array<bool, 12> portrait{true, true, true, true, true, true, true, true, true, true, true, true};

    // From the preferences and back; the layouts settings go into the print setup too.
    static PrintOptions FromPreferences();
    void Store() const;
};

// The Preferences page of printing options: each B.O.M. section on a new page, diagrams per page
// for sheet goods and dimensioned lumber, the take-off list on its diagram's page (which means one
// diagram a page), shaded rows.
class CPrintOptsPage : public CPropertyPage
{
public:
    static constexpr UINT TemplateId = 531;
    static constexpr int NewPagesId = 353;
    static constexpr int TakeOffId = 524;
    static constexpr int ShadeId = 525;
    static constexpr int SheetGoodsComboId = 355;
    static constexpr int DimLumberComboId = 356;

    explicit CPrintOptsPage(PrintOptions& options);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowTakeOffChoice();

    PrintOptions& m_options;
    CComboBox m_sheetGoods;
    CComboBox m_dimLumber;
};

// The Preferences page of portrait or landscape for each report section.
class CPrintOrientationPg : public CPropertyPage
{
public:
    static constexpr UINT TemplateId = 32002;
    static constexpr int FirstPortraitId = 32010;
    static constexpr int FirstLandscapeId = 32030;
    // The orientation preference of each row.
    static const std::array<int, 12> RowPrefs;

    explicit CPrintOrientationPg(PrintOptions& options);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    PrintOptions& m_options;
};
