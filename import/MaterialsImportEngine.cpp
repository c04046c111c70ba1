/*
 * Runs a raw-materials import line by line and holds the outcome back until the user agrees.
 * ProcessLine reads the kind, picks that kind's hydrator and passes its result to ReportRowResult,
 * which turns it into log entries and counts. The hydrators share the database, the format and one
 * pending set. Commit shows the summary and merges the pending set only after confirmation.
 */
#include "import/MaterialsImportEngine.h"

#include "import/RawImportSource.h"
#include "materials/CDimLumber.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/IBandingMaterial.h"
#include "materials/MaterialsBase.h"

// ProcessLine tests this bit against materialTypes. The 0 for other kinds can never pass that
// test.
int MaterialKindMaskBit(MaterialImportKind kind)
{
    switch (kind)
    {
    case MaterialImportKind::RoughLumber:
        return MaterialKindBit::RoughLumber;
    case MaterialImportKind::DimLumber:
        return MaterialKindBit::DimLumber;
    case MaterialImportKind::SheetGood:
        return MaterialKindBit::SheetGood;
    case MaterialImportKind::Banding:
        return MaterialKindBit::Banding;
    case MaterialImportKind::Labor:
        return MaterialKindBit::Labor;
    case MaterialImportKind::OtherItem:
        return MaterialKindBit::OtherItem;
    default:
        return 0;
    }
}

// The database, format and pending set are declared before the hydrators, and members are built in
// declaration order; a hydrator moved above them would be built from members that do not exist
// yet. The database and format must not be null, as both are dereferenced here.
MaterialsImportEngine::MaterialsImportEngine(const MaterialsImportEngineArgs& args)
    : ImportEngineBase(args.source), m_database(*args.database), m_format(args.format), m_report(args.report),
      m_sheetGoods(m_format->GetMaterialsOptions(), m_format->GetFieldMap(), m_database, m_pending.sheetGoods,
                   MakeSheetGoodConfig(m_database)),
      m_dimLumber(m_format->GetMaterialsOptions(), m_format->GetFieldMap(), m_database, m_pending.dimLumber,
                  MakeDimLumberConfig(m_database)),
      m_roughLumber(m_format->GetMaterialsOptions(), m_format->GetFieldMap(), m_database,
                    m_pending.roughLumber, MakeRoughLumberConfig(m_database)),
      m_otherItems(m_format->GetMaterialsOptions(), m_format->GetFieldMap(), m_database, m_pending.otherItems,
                   MakeOtherItemConfig(m_database)),
      m_labor(m_format->GetMaterialsOptions(), m_format->GetFieldMap(), m_database, m_pending.labor,
              MakeLaborConfig(m_database)),
      m_banding(m_format->GetMaterialsOptions(), m_format->GetFieldMap(), m_database, m_pending.banding,
                MakeBandingConfig(m_database))
{
}

void MaterialsImportEngine::BeforeLines()
{
    // The report falls back to default options, and so to Merge wording, until it has the format.
    m_report->SetFormat(m_format);
    m_report->SetSourceDescription(m_source->GetDescription());
    m_report->SetHeaderTexts(m_header);
}

ImportOptions MaterialsImportEngine::GetOptions() const
{
    return m_format->GetOptions();
}

// The pointer refers to a member of the engine, so the caller must not delete it. Null means the
// kind cannot be imported.
MaterialHydratorBase* MaterialsImportEngine::HydratorFor(MaterialImportKind kind)
{
    switch (kind)
    {
    case MaterialImportKind::RoughLumber:
        return &m_roughLumber;
    case MaterialImportKind::DimLumber:
        return &m_dimLumber;
    case MaterialImportKind::SheetGood:
        return &m_sheetGoods;
    case MaterialImportKind::OtherItem:
        return &m_otherItems;
    case MaterialImportKind::Labor:
        return &m_labor;
    case MaterialImportKind::Banding:
        return &m_banding;
    default:
        return nullptr;
    }
}

void MaterialsImportEngine::ProcessLine(const ParsedFieldRecord& line, int number)
{
    ImportFailure failure;
    const MaterialImportKind kind =
        MaterialHydratorBase::ReadMaterialKind(line, m_format->GetFieldMap(), failure);
    MaterialHydratorBase* hydrator = HydratorFor(kind);
    if (!hydrator)
    {
        // No hydrator means the type text gave no usable kind; the failure passed to
        // ReadMaterialKind goes into the log.
        m_report->ReportLineError(number, line, failure);
        return;
    }
    const MaterialsImportOptions& options = m_format->GetMaterialsOptions();
    // Only a Replace filters by kind; a Merge ignores materialTypes, whose default of 0 would
    // otherwise skip every line. The test comes before Hydrate, so a skipped line never reaches a
    // hydrator.
    if (options.method == MaterialsImportOptions::Replace &&
        (options.materialTypes & MaterialKindMaskBit(kind)) == 0)
    {
        m_report->ReportTypeSkipped(number, line);
        return;
    }
    ReportRowResult(kind, hydrator->Hydrate(line), line, number);
}

// A line counts as imported only for the new and updated outcomes. Zero-inventory lines are logged
// and counted separately, and an outcome not listed leaves no trace in the report.
void MaterialsImportEngine::ReportRowResult(MaterialImportKind kind, const MaterialHydrationResult& result,
                                            const ParsedFieldRecord& line, int number)
{
    switch (result.outcome)
    {
    case MaterialOutcome::Failed:
        m_report->ReportLineError(number, line, result.failure);
        break;
    case MaterialOutcome::VendorSkipped:
        m_report->ReportVendorSkipped(number, line);
        break;
    case MaterialOutcome::ZeroInventoryNotAdded:
    case MaterialOutcome::ZeroInventoryDeleted:
        m_report->ReportZeroInventory(number, line);
        break;
    case MaterialOutcome::NewMaterial:
    case MaterialOutcome::NewSize:
    case MaterialOutcome::UpdatedSize:
    case MaterialOutcome::NewItem:
    case MaterialOutcome::UpdatedItem:
        m_report->CountImported(kind);
        break;
    default:
        break;
    }
}

int MaterialsImportEngine::Commit()
{
    // The summary must be written before ConfirmResults, which hands it to the user.
    m_report->WriteSummary();
    // The confirmation names the log, so it is there before the question is asked.
    m_report->WriteLog();
    // Declining leaves the pending set as it is and skips the merge.
    if (!m_report->ConfirmResults())
        return NothingImported;
    ApplyPendingImports(m_database, m_pending, m_format->GetMaterialsOptions());
    return Imported;
}
