#pragma once

#include "import/ImportFieldMetaData.h"
#include "import/MaterialsImportFormat.h"
#include "import/PartsImportFormat.h"

#include <functional>
#include <vector>

class ImportWizardViewMgrBase;

// How the wizard is laid out: the material-kind filter over the mapping grid, and the page of the
// materials import method.
struct ImportWizardLayout
{
    bool columnFilter = false;
    bool methodPage = false;
};

// The material kinds whose fields the mapping grid shows.
struct ImportColumnFilter
{
    bool milled = true;
    bool labor = true;
    bool banding = true;
    bool otherItems = true;

    bool operator==(const ImportColumnFilter&) const = default;
};

// Which mappings of a format the grid shows.
using ImportFieldFilter = std::function<bool(const ImportFieldMetaData&)>;

// The import wizard as its view manager drives it; the dialog implements it, tests fake it.
class IImportWizardView
{
public:
    virtual ~IImportWizardView() = default;

    virtual void SetViewMgr(ImportWizardViewMgrBase* viewMgr) = 0;
    // True when the wizard ended with Finish.
    virtual bool ShowModal(const ImportWizardLayout& layout) = 0;
    virtual CString GetDelimiter() const = 0;
    // Selects current when it is not empty; Save Filter Changes is enabled exactly then.
    virtual void SetFormatNames(const std::vector<CString>& names, const CString& current) = 0;
    virtual void SetColumnChoices(const CString& choices, const std::vector<CString>& captions) = 0;
    virtual void SetExamples(const std::vector<CString>& examples) = 0;
    virtual void RedrawGrid() = 0;
    virtual void AddFormatName(const CString& name) = 0;
    virtual void SetRows(const ImportFieldMap& mappings, const ImportFieldFilter& filter) = 0;
    virtual void SetHeaderRow(bool on) = 0;
    // Shows the delimiter and tells the view manager of it.
    virtual void SetDelimiter(const CString& delimiter) = 0;
    virtual void RefreshRows() = 0;
    virtual void EndEdit() = 0;
    virtual void EnableSaveChanges(bool on) = 0;
    virtual void ShowAdvancedSettings(const PartsImportAdvancedOptions& advanced, bool stripAfterAt) = 0;
    virtual void SetColumnFilter(const ImportColumnFilter& filter) = 0;
    virtual void SetMethodOptions(const MaterialsImportOptions& options) = 0;
    virtual void SetVendors(const std::vector<CString>& names) = 0;
};
