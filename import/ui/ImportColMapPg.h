#pragma once

#include "import/IImportWizardView.h"
#include "import/ui/CImpWizGDM.h"
#include "import/ui/ColumnMappingGrid.h"
#include "platform/ui/CDialog.h"

class ImportWizardViewMgrBase;

// The wizard's "Column Mapping" tab: a grid row per target field with its source column, an
// example and a default, and for raw materials the material-kind filter above it.
class ImportColMapPg : public CDialog
{
public:
    static constexpr UINT TemplateId = 32220;
    static constexpr int FilterLabelId = 32315;
    static constexpr int MilledId = 32316;
    static constexpr int BandingId = 32317;
    static constexpr int LaborId = 32318;
    static constexpr int OtherItemsId = 32319;
    static constexpr int GridId = 375;

    ImportColMapPg(ImportWizardViewMgrBase& viewMgr, bool showFilter);

    BOOL CreatePage(CWnd* parent);

    void SetColumnChoices(const CString& choices, const std::vector<CString>& captions);
    void SetExamples(const std::vector<CString>& examples);
    void SetRows(const ImportFieldMap& mappings, const ImportFieldFilter& filter);
    void SetColumnFilter(const ImportColumnFilter& filter);
    void RefreshRows();
    void RedrawGrid();
    void EndEdit();
    // False (after telling the user) when nothing would be imported.
    bool Validate();

    CUGCtrl& GetGrid() { return m_grid; }
    CImpWizGDM& GetSource() { return m_source; }

protected:
    BOOL OnInitDialog() override;

private:
    ImportColumnFilter ReadFilter() const;
    void OnFilterClicked();
    void FitColumns();

    ImportWizardViewMgrBase& m_viewMgr;
    bool m_showFilter;
    ImportColumnFilter m_filter;
    // The grid lets go of its data source when it goes, so the source outlives it.
    CImpWizGDM m_source;
    ColumnMappingGrid m_grid;
};
