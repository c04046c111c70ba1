/*
 * Splits the wizard's logic into a base class that handles every user action and two subclasses
 * that own the format, one for parts and one for materials. The base never sees the format itself:
 * it reads and changes it through the virtual methods, handing over copies of the options and
 * setting them back. The public handlers are for the view to call, and they count on Initialize
 * having run, since the subclass has no format before that.
 */
#pragma once

#include "import/IImportWizardView.h"

#include <memory>
#include <vector>

class ImportFormatStorageSvc;
class RawImportSource;

// The logic behind one run of the import wizard: the format being edited, the source's columns,
// every user action, and saving through the format storage. The view shows; this decides.
class ImportWizardViewMgrBase
{
public:
    // Ties the view to this manager at once, so the view must not be null.
    ImportWizardViewMgrBase(std::shared_ptr<RawImportSource> source, std::shared_ptr<IImportWizardView> view,
                            const ImportFormatStorageSvc& storage);
    virtual ~ImportWizardViewMgrBase() = default;
    // The view points back at one manager; a copy would share that view while its notices still
    // went to the original.
    ImportWizardViewMgrBase(const ImportWizardViewMgrBase&) = delete;
    ImportWizardViewMgrBase& operator=(const ImportWizardViewMgrBase&) = delete;

    // True when the user finished the wizard.
    bool Show();
    // The dialog calls it while it initialises.
    void Initialize();
    void Refresh();
    // Becomes true when the user picks a name from the list, even one that fails to load, or saves
    // under a new name. Saving changes to the initial format leaves it false, and nothing sets it
    // back.
    bool WasFormatChosen() const { return m_formatChosen; }
    // Holds what the last Refresh worked out, is empty before the first one, and is rebuilt in
    // place by the next.
    const std::vector<CString>& GetCaptions() const { return m_captions; }
    const std::vector<CString>& GetExamplesShown() const { return m_examples; }

    void OnFormatChosen(const CString& name);
    void OnDelimiterChanged(const CString& delimiter);
    void OnHeaderRowChanged(bool on);
    void OnSaveChanges();
    void OnSaveAs(const CString& name);
    void OnAdvancedChanged(const PartsImportAdvancedOptions& advanced, bool stripAfterAt);
    void OnColumnFilterChanged(const ImportColumnFilter& filter);
    void OnAutoMap();

    virtual ImportOptions GetOptions() const = 0;
    // These defaults, with the empty setter below, serve a kind of import that has no advanced
    // options.
    virtual PartsImportAdvancedOptions GetAdvancedOptions() const { return {}; }
    virtual void SetMethodOptions(const MaterialsImportOptions&) {}
    virtual ImportWizardLayout GetLayout() const = 0;

protected:
    virtual void CreateInitialFormat() = 0;
    virtual bool SaveFormat() = 0;
    virtual bool SaveFormatAs() = 0;
    // False must mean that the caller has to supply a format through CreateFormat.
    virtual bool LoadFormat(const CString& name) = 0;
    virtual void CreateFormat(const CString& delimiter) = 0;
    virtual void SetOptions(const ImportOptions& options) = 0;
    virtual void SetAdvancedOptions(const PartsImportAdvancedOptions&) {}
    // Fills the view's list and is also what OnSaveAs checks a new name against.
    virtual std::vector<CString> GetFormatNames() const = 0;
    virtual const ImportFieldMap& GetFieldMappings() const = 0;
    virtual ImportFieldFilter GetFieldFilter() const = 0;
    // For settings that only one kind of import shows; called before Refresh when a format is
    // first set up or replaced.
    virtual void PushPageState() {}
    virtual void SetColumnFilter(const ImportColumnFilter&) {}

    std::shared_ptr<RawImportSource> m_source;
    std::shared_ptr<IImportWizardView> m_view;
    // Held by reference, so the storage must outlive the manager.
    const ImportFormatStorageSvc& m_storage;

private:
    void PushFormatToView();
    void PushRows();

    std::vector<CString> m_firstLine;
    std::vector<CString> m_examples;
    std::vector<CString> m_captions;
    bool m_formatChosen = false;
    // Starts true so that notices the dialog sends while it is being built are ignored; the first
    // PushFormatToView clears it.
    bool m_busy = true;
};

class ImportWizardViewMgrParts : public ImportWizardViewMgrBase
{
public:
    using ImportWizardViewMgrBase::ImportWizardViewMgrBase;

    void SetPresetName(const CString& name) { m_presetName = name; }
    // Null until the wizard has initialised; afterwards it is the format with the user's edits,
    // saved or not.
    const std::shared_ptr<PartsImportFormat>& GetFormat() const { return m_format; }

    ImportOptions GetOptions() const override;
    PartsImportAdvancedOptions GetAdvancedOptions() const override;
    ImportWizardLayout GetLayout() const override { return {}; }

protected:
    void CreateInitialFormat() override;
    bool SaveFormat() override;
    bool SaveFormatAs() override;
    bool LoadFormat(const CString& name) override;
    void CreateFormat(const CString& delimiter) override;
    void SetOptions(const ImportOptions& options) override;
    void SetAdvancedOptions(const PartsImportAdvancedOptions& advanced) override;
    std::vector<CString> GetFormatNames() const override;
    const ImportFieldMap& GetFieldMappings() const override;
    ImportFieldFilter GetFieldFilter() const override;

private:
    CString m_presetName;
    std::shared_ptr<PartsImportFormat> m_format;
};

// Adds a column filter and method options to the base. Both are kept in the format's
// MaterialsImportOptions, so each setter has to preserve the other's part.
class ImportWizardViewMgrMaterials : public ImportWizardViewMgrBase
{
public:
    ImportWizardViewMgrMaterials(std::shared_ptr<RawImportSource> source,
                                 std::shared_ptr<IImportWizardView> view,
                                 const ImportFormatStorageSvc& storage, std::vector<CString> vendors);

    const std::shared_ptr<MaterialsImportFormat>& GetFormat() const { return m_format; }

    ImportOptions GetOptions() const override;
    void SetMethodOptions(const MaterialsImportOptions& options) override;
    ImportWizardLayout GetLayout() const override { return {true, true}; }

protected:
    void CreateInitialFormat() override;
    bool SaveFormat() override;
    bool SaveFormatAs() override;
    bool LoadFormat(const CString& name) override;
    void CreateFormat(const CString& delimiter) override;
    void SetOptions(const ImportOptions& options) override;
    std::vector<CString> GetFormatNames() const override;
    const ImportFieldMap& GetFieldMappings() const override;
    ImportFieldFilter GetFieldFilter() const override;
    void PushPageState() override;
    void SetColumnFilter(const ImportColumnFilter& filter) override;

private:
    // Handed to the view once, when the initial format is created.
    std::vector<CString> m_vendors;
    std::shared_ptr<MaterialsImportFormat> m_format;
};

// The column kinds of a materials format as the grid's filter, and back.
ImportColumnFilter ColumnFilterOf(int columnKinds);
int ColumnKindsOf(const ImportColumnFilter& filter);
