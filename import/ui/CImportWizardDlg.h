/*
 * Declares the wizard's window, which is both a modal dialog and the view its manager drives. The
 * dialog owns the two pages and the tab control but borrows the view manager, and the pages take
 * that manager by reference when they are built. The manager therefore has to be set before a page
 * is made and has to outlive both pages. Questions that need a further dialog go through two
 * replaceable callbacks.
 */
#pragma once

#include "import/IImportWizardView.h"
#include "platform/ui/CDialog.h"
#include "platform/uikit/CTabCtrl.h"

#include <functional>
#include <memory>

class ImportColMapPg;
class ImportTypePg;

// The import wizard: a stored format to start from, delimiter and header row, the column-mapping
// tab and, for raw materials, the import-method tab. Every action goes to the view manager, which
// answers through IImportWizardView; Finish checks the mapping and closes.
class CImportWizardDlg : public CDialog, public IImportWizardView
{
public:
    static constexpr UINT TemplateId = 52;
    static constexpr int FormatsGroupId = 489;
    static constexpr int FormatListId = 371;
    static constexpr int SaveChangesId = 378;
    static constexpr int SaveAsId = 372;
    static constexpr int HeaderRowId = 377;
    static constexpr int DelimiterLabelId = 32306;
    static constexpr int DelimiterListId = 32305;
    static constexpr int AutoMapId = 32329;
    static constexpr int TabsId = 32304;
    static constexpr int HelpId = 9;
    static constexpr int AdvancedId = 31;
    static constexpr int MappingTab = 0;
    static constexpr int MethodTab = 1;

    // Answers the name for Save As New Filter; false when the user cancelled.
    using NameAsker = std::function<bool(CString& name)>;
    // Runs the advanced settings; false when the user cancelled.
    using AdvancedAsker = std::function<bool(PartsImportAdvancedOptions& advanced, bool& stripAfterAt)>;

    explicit CImportWizardDlg(CWnd* parent = nullptr);
    // Defined out of line because the page classes are only forward declared here: unique_ptr
    // needs the complete type to delete a page, so an inline destructor would not compile for
    // users of this header.
    ~CImportWizardDlg() override;

    // Replaces the callback held so far; an empty std::function throws std::bad_function_call if
    // it is called.
    void SetNameAsker(NameAsker asker) { m_askName = std::move(asker); }
    void SetAdvancedAsker(AdvancedAsker asker) { m_askAdvanced = std::move(asker); }

    // IImportWizardView
    void SetViewMgr(ImportWizardViewMgrBase* viewMgr) override { m_viewMgr = viewMgr; }
    bool ShowModal(const ImportWizardLayout& layout) override;
    CString GetDelimiter() const override;
    void SetFormatNames(const std::vector<CString>& names, const CString& current) override;
    void SetColumnChoices(const CString& choices, const std::vector<CString>& captions) override;
    void SetExamples(const std::vector<CString>& examples) override;
    void RedrawGrid() override;
    void AddFormatName(const CString& name) override;
    void SetRows(const ImportFieldMap& mappings, const ImportFieldFilter& filter) override;
    void SetHeaderRow(bool on) override;
    void SetDelimiter(const CString& delimiter) override;
    void RefreshRows() override;
    void EndEdit() override;
    void EnableSaveChanges(bool on) override;
    void ShowAdvancedSettings(const PartsImportAdvancedOptions& advanced, bool stripAfterAt) override;
    void SetColumnFilter(const ImportColumnFilter& filter) override;
    void SetMethodOptions(const MaterialsImportOptions& options) override;
    void SetVendors(const std::vector<CString>& names) override;

    // Null while the page does not exist, so test the result. The dialog keeps ownership, and the
    // pointer dies with the page.
    ImportColMapPg* GetMappingPage() const { return m_mapping.get(); }
    ImportTypePg* GetMethodPage() const { return m_method.get(); }
    CTabCtrl& GetTabs() { return m_tabs; }
    void ShowTab(int tab);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void OnFormatChosen();
    void OnDelimiterChosen();
    void OnHeaderRowClicked();
    void OnSaveChanges();
    void OnSaveAs();
    void OnAdvanced();
    void CollectMethodPage();

    ImportWizardViewMgrBase* m_viewMgr = nullptr;
    ImportWizardLayout m_layout;
    std::unique_ptr<ImportColMapPg> m_mapping;
    std::unique_ptr<ImportTypePg> m_method;
    CTabCtrl m_tabs;
    NameAsker m_askName;
    // Changes its arguments in place, while ShowAdvancedSettings gets its settings as const, so
    // this has to be given copies.
    AdvancedAsker m_askAdvanced;
};
