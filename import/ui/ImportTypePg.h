/*
 * Declares a wizard tab that works on a view manager it holds by reference. Options and vendor
 * names go in through the setters. The state of the controls comes out either as a returned
 * options value or, through Collect, in the view manager's format.
 */
#pragma once

#include "import/MaterialsImportFormat.h"
#include "platform/ui/CDialog.h"

#include <vector>

class ImportWizardViewMgrBase;

// The materials wizard's "Import Method" tab: merge into the database or replace parts of it, and
// the options of each.
class ImportTypePg : public CDialog
{
public:
    // The ids are spread over several ranges, such as 29 and 35 beside 32303, so compare a new one
    // with the whole list: a control is found by its id alone.
    static constexpr UINT TemplateId = 32219;
    static constexpr int MergeId = 32320;
    static constexpr int ReplaceId = 32303;
    static constexpr int MatchLabelId = 32323;
    static constexpr int MatchVendorId = 32324;
    static constexpr int MatchBinId = 32325;
    static constexpr int MergeLabelId = 32326;
    static constexpr int MergeListId = 32327;
    static constexpr int InventoryLabelId = 32328;
    static constexpr int InventoryListId = 35;
    static constexpr int DeleteZeroId = 32311;
    static constexpr int DeleteOffcutsId = 32312;
    static constexpr int TypesLabelId = 32321;
    static constexpr int RoughLumberId = 32307;
    static constexpr int DimLumberId = 32203;
    static constexpr int SheetGoodsId = 32202;
    static constexpr int BandingId = 29;
    static constexpr int LaborId = 32309;
    static constexpr int OtherItemsId = 32310;
    static constexpr int KeepDataId = 32313;
    static constexpr int OnlyVendorId = 32314;
    static constexpr int VendorListId = 32322;
    static constexpr int KeepInventoryId = 32315;

    explicit ImportTypePg(ImportWizardViewMgrBase& viewMgr);

    BOOL CreatePage(CWnd* parent);
    void SetMethodOptions(const MaterialsImportOptions& options);
    void SetVendors(const std::vector<CString>& names);
    // Reads the controls into the view manager's format.
    void Collect();
    // Returned by value, so the result does not follow later changes of the controls.
    MaterialsImportOptions ReadOptions() const;

protected:
    BOOL OnInitDialog() override;

private:
    void ApplyEnabling();
    void Enable(int id, bool on);

    // A reference, so the view manager must outlive the page.
    ImportWizardViewMgrBase& m_viewMgr;
};
