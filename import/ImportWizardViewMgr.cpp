/*
 * Runs the wizard between the import source, the format being edited and the view. Show opens the
 * view, which calls Initialize to get a format and fill the pages; from then on the handlers
 * answer the user's actions. A handler changes the format through the virtual methods and then
 * pushes the result back, either by a full Refresh, which reads the columns again, or by sending
 * the rows alone. The parts and materials classes each hold their own format and pass loading and
 * saving to the storage.
 */
#include "import/ImportWizardViewMgr.h"

#include "foundation/PreferenceIds.h"
#include "foundation/StringUtilities.h"
#include "import/DelimitedFieldSplitter.h"
#include "import/ImportColumnMapping.h"
#include "import/ImportFormatStorageSvc.h"
#include "import/ImportPrefs.h"
#include "import/MaterialImportFields.h"
#include "import/RawImportSource.h"

ImportColumnFilter ColumnFilterOf(int columnKinds)
{
    ImportColumnFilter filter;
    filter.milled = (columnKinds & MaterialFieldKind::Milled) != 0;
    filter.labor = (columnKinds & MaterialFieldKind::Labor) != 0;
    filter.banding = (columnKinds & MaterialFieldKind::Banding) != 0;
    filter.otherItems = (columnKinds & MaterialFieldKind::OtherItems) != 0;
    return filter;
}

// Builds the value from these four flags alone, so any other bit in a format's column kinds is
// lost on the way through the filter and back.
int ColumnKindsOf(const ImportColumnFilter& filter)
{
    return (filter.milled ? MaterialFieldKind::Milled : 0) | (filter.labor ? MaterialFieldKind::Labor : 0) |
           (filter.banding ? MaterialFieldKind::Banding : 0) |
           (filter.otherItems ? MaterialFieldKind::OtherItems : 0);
}

ImportWizardViewMgrBase::ImportWizardViewMgrBase(std::shared_ptr<RawImportSource> source,
                                                 std::shared_ptr<IImportWizardView> view,
                                                 const ImportFormatStorageSvc& storage)
    : m_source(std::move(source)), m_view(std::move(view)), m_storage(storage)
{
    // The view is shared and may outlive this object, so the pointer it gets here is good only
    // while the manager lives.
    m_view->SetViewMgr(this);
}

bool ImportWizardViewMgrBase::Show()
{
    return m_view->ShowModal(GetLayout());
}

void ImportWizardViewMgrBase::Initialize()
{
    // The format has to exist first: the steps after it read its options, and the materials page
    // state and the field mappings use it without a null check.
    CreateInitialFormat();
    m_view->SetFormatNames(GetFormatNames(), GetOptions().name);
    PushPageState();
    Refresh();
}

// Reads the first line and the examples again from the source, because the delimiter and the strip
// option both go into reading them, and the captions depend on the header-row option. Whatever
// changes one of these options must end up here, or the view keeps showing the old columns.
void ImportWizardViewMgrBase::Refresh()
{
    const ImportOptions options = GetOptions();
    ReadHeaderAndExamples(DelimiterSpec{options.delimiter, options.stripAfterAt}, m_source->GetLines(),
                          m_firstLine, m_examples);
    m_captions.clear();
    for (size_t i = 0; i < m_firstLine.size(); ++i)
        m_captions.push_back(ImportColumnMapping::ColumnCaption(m_firstLine, i, options.headerRow));
    m_view->SetColumnChoices(ImportColumnMapping::BuildChoices(m_captions), m_captions);
    m_view->SetExamples(m_examples);
    PushFormatToView();
}

void ImportWizardViewMgrBase::PushFormatToView()
{
    // The dialog answers these with change notices of its own; they must not count as the user's.
    m_busy = true;
    const ImportOptions options = GetOptions();
    m_view->SetHeaderRow(options.headerRow);
    m_view->SetDelimiter(options.delimiter);
    PushRows();
    m_busy = false;
}

// Enough by itself when only the mappings or the field filter changed, as the columns and examples
// stay the same.
void ImportWizardViewMgrBase::PushRows()
{
    m_view->SetRows(GetFieldMappings(), GetFieldFilter());
    m_view->RefreshRows();
}

void ImportWizardViewMgrBase::OnFormatChosen(const CString& name)
{
    m_view->EndEdit();
    // A failed load leaves the subclass without a format, so the other branch must create one
    // before PushPageState and Refresh read it. The new format takes over the delimiter the view
    // shows, and saving changes is turned off because no stored format lies behind it.
    if (LoadFormat(name))
        m_view->EnableSaveChanges(true);
    else
    {
        m_view->EnableSaveChanges(false);
        CreateFormat(m_view->GetDelimiter());
    }
    PushPageState();
    Refresh();
    m_formatChosen = true;
}

void ImportWizardViewMgrBase::OnDelimiterChanged(const CString& delimiter)
{
    if (m_busy)
        return;
    m_view->EndEdit();
    ImportOptions options = GetOptions();
    // Choosing the delimiter already in force leaves the format alone and saves reading the source
    // again.
    if (options.delimiter == delimiter)
        return;
    options.delimiter = delimiter;
    SetOptions(options);
    Refresh();
}

void ImportWizardViewMgrBase::OnHeaderRowChanged(bool on)
{
    if (m_busy)
        return;
    m_view->EndEdit();
    ImportOptions options = GetOptions();
    options.headerRow = on;
    SetOptions(options);
    Refresh();
}

void ImportWizardViewMgrBase::OnSaveChanges()
{
    m_view->EndEdit();
    SaveFormat();
}

void ImportWizardViewMgrBase::OnSaveAs(const CString& name)
{
    m_view->EndEdit();
    // The name is made unique among the stored formats and put into the options before saving,
    // since SaveFormatAs takes no name and saves the format as it stands.
    const CString unique = MakeUniqueName(GetFormatNames(), name);
    ImportOptions options = GetOptions();
    options.name = unique;
    SetOptions(options);
    if (!SaveFormatAs())
        return;
    m_formatChosen = true;
    // Reached only after a successful save, so the view's list doesn't gain a name that was not
    // stored.
    m_view->AddFormatName(unique);
    m_view->EnableSaveChanges(true);
}

// The advanced options and the strip option live in different option sets and are compared
// separately; however many changed, the view is refreshed once, and not at all when both are the
// same.
void ImportWizardViewMgrBase::OnAdvancedChanged(const PartsImportAdvancedOptions& advanced, bool stripAfterAt)
{
    bool changed = false;
    if (!advanced.SameShownOptions(GetAdvancedOptions()))
    {
        SetAdvancedOptions(advanced);
        changed = true;
    }
    ImportOptions options = GetOptions();
    if (options.stripAfterAt != stripAfterAt)
    {
        options.stripAfterAt = stripAfterAt;
        SetOptions(options);
        changed = true;
    }
    if (changed)
        Refresh();
}

void ImportWizardViewMgrBase::OnColumnFilterChanged(const ImportColumnFilter& filter)
{
    m_view->EndEdit();
    SetColumnFilter(filter);
    PushRows();
}

void ImportWizardViewMgrBase::OnAutoMap()
{
    m_view->EndEdit();
    // Fields that are disabled or not listed keep their mapping. Matching uses the first line as
    // Refresh last read it, whether or not the header-row option is on.
    for (const auto& [id, mapping] : GetFieldMappings())
        if (mapping->IsEnabled() && mapping->IsListed())
            ImportColumnMapping::AutoMap(*mapping, m_firstLine);
    PushRows();
}

ImportOptions ImportWizardViewMgrParts::GetOptions() const
{
    // Defaults stand in until CreateInitialFormat has run; the setters and the field map have no
    // such guard and need a format.
    return m_format ? m_format->GetOptions() : ImportOptions();
}

PartsImportAdvancedOptions ImportWizardViewMgrParts::GetAdvancedOptions() const
{
    return m_format ? m_format->GetAdvancedOptions() : PartsImportAdvancedOptions();
}

void ImportWizardViewMgrParts::CreateInitialFormat()
{
    // The preset name is read here, while the dialog initialises, so SetPresetName has no effect
    // on this choice if it is called later.
    m_format = m_storage.GetPartsFormatForSource(*m_source, m_presetName);
}

bool ImportWizardViewMgrParts::SaveFormat()
{
    return m_storage.SavePartsFormat(*m_format);
}

bool ImportWizardViewMgrParts::SaveFormatAs()
{
    return m_storage.SavePartsFormatAs(*m_format);
}

bool ImportWizardViewMgrParts::LoadFormat(const CString& name)
{
    // The old format is let go even when loading fails, leaving null; the caller must then call
    // CreateFormat, as OnFormatChosen does.
    m_format = m_storage.LoadPartsFormat(name, false);
    return m_format != nullptr;
}

void ImportWizardViewMgrParts::CreateFormat(const CString& delimiter)
{
    m_format = m_storage.NewPartsFormat(delimiter);
}

void ImportWizardViewMgrParts::SetOptions(const ImportOptions& options)
{
    m_format->SetOptions(options);
}

void ImportWizardViewMgrParts::SetAdvancedOptions(const PartsImportAdvancedOptions& advanced)
{
    m_format->SetAdvancedOptions(advanced);
}

std::vector<CString> ImportWizardViewMgrParts::GetFormatNames() const
{
    return m_storage.ListPartsFormats();
}

const ImportFieldMap& ImportWizardViewMgrParts::GetFieldMappings() const
{
    return m_format->GetFieldMap();
}

ImportFieldFilter ImportWizardViewMgrParts::GetFieldFilter() const
{
    return [](const ImportFieldMetaData&) { return true; };
}

ImportWizardViewMgrMaterials::ImportWizardViewMgrMaterials(std::shared_ptr<RawImportSource> source,
                                                           std::shared_ptr<IImportWizardView> view,
                                                           const ImportFormatStorageSvc& storage,
                                                           std::vector<CString> vendors)
    : ImportWizardViewMgrBase(std::move(source), std::move(view), storage), m_vendors(std::move(vendors))
{
}

ImportOptions ImportWizardViewMgrMaterials::GetOptions() const
{
    return m_format ? m_format->GetOptions() : ImportOptions();
}

void ImportWizardViewMgrMaterials::SetMethodOptions(const MaterialsImportOptions& options)
{
    MaterialsImportOptions merged = options;
    // The column kinds share this struct with the method options but belong to the column filter.
    // Keeping the format's own value stops a change of method options from resetting which fields
    // the grid shows.
    merged.columnKinds = m_format->GetMaterialsOptions().columnKinds;
    m_format->SetMaterialsOptions(merged);
}

void ImportWizardViewMgrMaterials::CreateInitialFormat()
{
    const CString recent = ImportPrefs::GetString(PrefId::ImportMRUMatFilter);
    // No remembered name, or one that can't be loaded, leaves the format null, and a new
    // comma-delimited one takes its place.
    if (!recent.IsEmpty())
        m_format = m_storage.LoadMaterialsFormat(recent, false);
    if (!m_format)
        m_format = ImportFormatStorageSvc::NewMaterialsFormat(L",");
    m_view->SetVendors(m_vendors);
}

bool ImportWizardViewMgrMaterials::SaveFormat()
{
    return m_storage.SaveMaterialsFormat(*m_format);
}

bool ImportWizardViewMgrMaterials::SaveFormatAs()
{
    return m_storage.SaveMaterialsFormatAs(*m_format);
}

bool ImportWizardViewMgrMaterials::LoadFormat(const CString& name)
{
    m_format = m_storage.LoadMaterialsFormat(name, false);
    return m_format != nullptr;
}

void ImportWizardViewMgrMaterials::CreateFormat(const CString& delimiter)
{
    m_format = ImportFormatStorageSvc::NewMaterialsFormat(delimiter);
}

void ImportWizardViewMgrMaterials::SetOptions(const ImportOptions& options)
{
    m_format->SetOptions(options);
}

std::vector<CString> ImportWizardViewMgrMaterials::GetFormatNames() const
{
    return m_storage.ListMaterialsFormats();
}

const ImportFieldMap& ImportWizardViewMgrMaterials::GetFieldMappings() const
{
    return m_format->GetFieldMap();
}

ImportFieldFilter ImportWizardViewMgrMaterials::GetFieldFilter() const
{
    // The kinds are copied into the filter, so one already given to the view doesn't follow later
    // changes; OnColumnFilterChanged sends a new one. A field with both the milled and labor bits
    // passes when either is on, and a field with no bits never does.
    const int kinds = m_format->GetMaterialsOptions().columnKinds;
    return [kinds](const ImportFieldMetaData& field) { return (field.GetKindMask() & kinds) != 0; };
}

// Sends the settings PushFormatToView leaves out, so it has to run whenever another format takes
// over.
void ImportWizardViewMgrMaterials::PushPageState()
{
    m_view->SetColumnFilter(ColumnFilterOf(m_format->GetMaterialsOptions().columnKinds));
    m_view->SetMethodOptions(m_format->GetMaterialsOptions());
}

void ImportWizardViewMgrMaterials::SetColumnFilter(const ImportColumnFilter& filter)
{
    // Starts from the format's present options so that only the column kinds change, the
    // counterpart of SetMethodOptions.
    MaterialsImportOptions options = m_format->GetMaterialsOptions();
    options.columnKinds = ColumnKindsOf(filter);
    m_format->SetMaterialsOptions(options);
}
