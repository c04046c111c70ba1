/*
 * Takes one line of a materials import through a fixed series of steps that a subclass for each
 * material kind fills in. Hydrate reads the line into m_values, validates it, resolves material
 * and size, applies the fields and then has the kind compute and record an outcome. The base
 * resets m_materialStatus and m_sizeStatus to Undecided but never decides them; the kind must do
 * so while resolving, since the later steps choose by them. ApplyKeyFields is not in the chain
 * either and is left for the kind to call.
 */
#include "import/MaterialHydratorBase.h"

#include "foundation/EnumTexts.h"
#include "import/ParsedFieldRecord.h"

MaterialHydratorBase::MaterialHydratorBase(const MaterialsImportOptions& options,
                                           const ImportFieldMap& formatFields, MaterialsBase& database)
    : m_options(options), m_formatFields(formatFields), m_database(database)
{
}

void MaterialHydratorBase::Bind()
{
    RegisterFields();
    RegisterMaterialFieldHandlers();
    // m_fields is filled by the registration above, so the format's mappings can be copied only
    // now. A field the format lacks keeps the mapping it was registered with.
    for (auto& [id, field] : m_fields)
        if (const auto found = m_formatFields.find(id); found != m_formatFields.end())
            field->CopyMapping(*found->second);
}

MaterialHydrationResult MaterialHydratorBase::Hydrate(const ParsedFieldRecord& line)
{
    // Binding waits for the first line because it calls virtual methods, which would not reach the
    // subclass from the base constructor.
    if (m_fields.empty())
        Bind();
    ResetRow();
    m_failure = ImportFailure();
    // This status stands when a step fails without calling RecordFieldError.
    m_failure.status = BlankColumn;
    m_succeeded = false;
    m_materialStatus = Undecided;
    m_sizeStatus = Undecided;
    for (const auto& [id, field] : m_fields)
        m_values[id] = field->MakeField(line);

    // The order matters: each step relies on the ones before it, and the first that returns false
    // stops the rest.
    if (ValidateRow() && ResolveMaterial() && ResolveSize() && ApplyMaterialFields() && ApplyValueFields())
        m_succeeded = true;
    else
        m_succeeded = false;

    MaterialHydrationResult result;
    // Comes after m_succeeded is set, because OutcomeFor reads it. Failed lines are recorded too.
    result.outcome = ComputeOutcome();
    RecordOutcome(result.outcome);
    result.failure = m_failure;
    return result;
}

MaterialImportKind MaterialHydratorBase::ReadMaterialKind(const ParsedFieldRecord& line,
                                                          const ImportFieldMap& formatFields,
                                                          ImportFailure& failure)
{
    const auto mapping = formatFields.find(MaterialTargetField::MaterialType);
    if (mapping == formatFields.end())
        return MaterialImportKind::Unknown;
    const CParseField field = mapping->second->MakeField(line);
    CString text = field.m_text;
    text.Trim();
    if (!text.IsEmpty())
    {
        if (IsSheetGoodKindText(text))
            return MaterialImportKind::SheetGood;
        if (IsDimLumberKindText(text))
            return MaterialImportKind::DimLumber;
        if (IsRoughLumberKindText(text))
            return MaterialImportKind::RoughLumber;
        if (IsBandingKindText(text))
            return MaterialImportKind::Banding;
        if (IsLaborKindText(text))
            return MaterialImportKind::Labor;
        if (IsOtherItemsKindText(text))
            return MaterialImportKind::OtherItem;
    }
    // Reached for blank text as well as for text that names no kind; the failure gets the text as
    // it was read, untrimmed.
    failure.caption = mapping->second->GetCaption();
    failure.text = field.m_text;
    failure.hasDefault = mapping->second->HasDefaultText();
    failure.status = field.GetStatus();
    return MaterialImportKind::Unknown;
}

// An id that is not registered gives an empty caption and, through Value, the status NotImported.
void MaterialHydratorBase::RecordFieldError(int id)
{
    const auto field = m_fields.find(id);
    const CParseField& value = Value(id);
    m_failure.caption = field != m_fields.end() ? field->second->GetCaption() : CString();
    m_failure.text = value.m_text;
    m_failure.hasDefault = field != m_fields.end() && field->second->HasDefaultText();
    m_failure.status = value.GetStatus();
}

// The first matching test decides. Failure comes first, so a bad line can never count as a
// deletion, and zero inventory comes before the tests for new: a merged line with inventory 0 and
// deleteZeroInventory set is ZeroInventoryNotAdded if its size is new, otherwise
// ZeroInventoryDeleted.
int MaterialHydratorBase::OutcomeFor(const CString& vendor, bool inventoryIsZero, bool isOffcut,
                                     bool hasVendor) const
{
    const bool replace = m_options.method == MaterialsImportOptions::Replace;
    if (!m_succeeded)
        return MaterialOutcome::Failed;
    // A kind without vendors is not what a vendor filter is about; skipping its lines would also
    // let the Replace remove every item of it.
    if (replace && m_options.onlyThisVendor && hasVendor && vendor.CompareNoCase(m_options.vendor) != 0)
        return MaterialOutcome::VendorSkipped;
    if (!replace && inventoryIsZero &&
        (m_options.deleteZeroInventory || (isOffcut && m_options.deleteZeroOffcuts)))
        return m_sizeStatus == New ? MaterialOutcome::ZeroInventoryNotAdded
                                   : MaterialOutcome::ZeroInventoryDeleted;
    // A new material usually brings a new size with it, so this test must precede the one for
    // size.
    if (m_materialStatus == New)
        return MaterialOutcome::NewMaterial;
    if (m_sizeStatus == New)
        return MaterialOutcome::NewSize;
    return MaterialOutcome::UpdatedSize;
}

bool MaterialHydratorBase::AddsToInventory() const
{
    // A new size has no earlier amount to add to, so only an existing one qualifies.
    return m_options.method == MaterialsImportOptions::Merge && m_options.inventoryBehavior == 2 &&
           m_sizeStatus == Existing;
}

bool MaterialHydratorBase::MatchesVendorOption() const
{
    return m_options.method == MaterialsImportOptions::Replace ? m_options.onlyThisVendor
                                                               : m_options.matchVendor;
}

bool MaterialHydratorBase::MatchesBinOption() const
{
    return m_options.method == MaterialsImportOptions::Replace ? false : m_options.matchBin;
}

const CParseField& MaterialHydratorBase::Value(int id) const
{
    // Static because the method returns a reference, which must outlive the call.
    static const CParseField none(CString(), NotImported);
    const auto found = m_values.find(id);
    return found == m_values.end() ? none : found->second;
}

CString MaterialHydratorBase::TrimmedText(int id) const
{
    CString text = Value(id).m_text;
    return text.Trim();
}

int MaterialHydratorBase::RoleOf(int id) const
{
    const auto found = m_fields.find(id);
    return found == m_fields.end() ? 0 : found->second->GetAuxiliary();
}

// True means the item keeps its present value. Asked only for existing materials and sizes; new
// ones just test for blank.
bool MaterialHydratorBase::SkipsValue(int id) const
{
    const CParseField& value = Value(id);
    const bool blank = value.m_text.IsEmpty() && !value.HasNumber();
    // A field the format neither maps nor gives a default says nothing about the item.
    if (blank && value.GetStatus() == NotImported)
        return true;
    // Without keepExistingData a blank value is applied as well, as a Replace takes the line as it
    // stands.
    if (m_options.method == MaterialsImportOptions::Replace)
        return blank && m_options.keepExistingData;
    // Inventory follows its own option and ignores mergeBehavior: 0 keeps the old amount, 3 keeps
    // it only when the value is blank, and any other setting applies the value.
    if (id == MaterialTargetField::Inventory)
        return m_options.inventoryBehavior == 0 || (blank && m_options.inventoryBehavior == 3);
    // 0 keeps all existing data, 1 overwrites even with blanks, and the rest overwrite only with
    // values that are not blank.
    switch (m_options.mergeBehavior)
    {
    case 0:
        return true;
    case 1:
        return false;
    default:
        return blank;
    }
}

bool MaterialHydratorBase::ApplyMaterialFields()
{
    for (const MaterialFieldHandler& handler : m_materialFieldHandlers)
    {
        if (RoleOf(handler.id) != MaterialFieldRole::MaterialLevel)
            continue;
        const CParseField& value = Value(handler.id);
        const bool blank = value.m_text.IsEmpty() && !value.HasNumber();
        // A new material starts from its defaults: a blank value keeps them.
        if (m_materialStatus == New ? blank : SkipsValue(handler.id))
            continue;
        // Handlers that ran before a refusal have already changed the candidate; the false result
        // makes Hydrate fail the whole line.
        if (!handler.apply(value))
        {
            RecordFieldError(handler.id);
            return false;
        }
    }
    return true;
}

// Keys have no blank test, unlike the value fields: a blank key is handed to the column, which may
// refuse it and so fail the line.
bool MaterialHydratorBase::ApplyKeyFields()
{
    for (int id : ColumnFields())
        if (RoleOf(id) == MaterialFieldRole::SizeKey && !ApplyColumnField(id))
        {
            RecordFieldError(id);
            return false;
        }
    return true;
}

bool MaterialHydratorBase::ApplyValueFields()
{
    for (int id : ColumnFields())
    {
        if (RoleOf(id) != MaterialFieldRole::SizeValue)
            continue;
        const CParseField& value = Value(id);
        // A value with a number is not blank even if its text is empty, so a numeric 0 is still
        // applied.
        const bool blank = value.m_text.IsEmpty() && !value.HasNumber();
        // A new row or item starts from its defaults: a blank value keeps them.
        if (m_sizeStatus == New ? blank : SkipsValue(id))
            continue;
        if (!ApplyColumnField(id))
        {
            RecordFieldError(id);
            return false;
        }
    }
    return true;
}
