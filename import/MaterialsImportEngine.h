#pragma once

#include "import/ImportEngineBase.h"
#include "import/MaterialsImportReportingTool.h"
#include "import/ParentChildHydrator.h"
#include "import/PendingMaterialImports.h"
#include "import/SimpleHydrator.h"

#include <memory>

class MaterialsBase;

struct MaterialsImportEngineArgs
{
    std::shared_ptr<RawImportSource> source;
    MaterialsBase* database = nullptr;
    std::shared_ptr<MaterialsImportFormat> format;
    std::shared_ptr<MaterialsImportReportingTool> report;
};

// Lines into raw materials: each line goes to the hydrator of the kind its material type names;
// what they decide is collected, summarised for the user's confirmation and merged only then.
// Run answers Imported when the merge was applied and NothingImported when it was declined.
class MaterialsImportEngine : public ImportEngineBase
{
public:
    explicit MaterialsImportEngine(const MaterialsImportEngineArgs& args);

    const PendingImportSet& GetPendingImports() const { return m_pending; }

protected:
    void BeforeLines() override;
    ImportOptions GetOptions() const override;
    ImportReportingToolBase& GetReporter() override { return *m_report; }
    void ProcessLine(const ParsedFieldRecord& line, int number) override;
    void AfterLines() override {}
    int Commit() override;
    void ReportSummary() override {}

private:
    MaterialHydratorBase* HydratorFor(MaterialImportKind kind);
    void ReportRowResult(MaterialImportKind kind, const MaterialHydrationResult& result,
                         const ParsedFieldRecord& line, int number);

    MaterialsBase& m_database;
    std::shared_ptr<MaterialsImportFormat> m_format;
    std::shared_ptr<MaterialsImportReportingTool> m_report;
    PendingImportSet m_pending;
    SheetGoodHydrator m_sheetGoods;
    DimLumberHydrator m_dimLumber;
    RoughLumberHydrator m_roughLumber;
    OtherItemHydrator m_otherItems;
    LaborHydrator m_labor;
    BandingHydrator m_banding;
};

// The kinds-mask bit a Replace selects a kind with; 0 for Unknown.
int MaterialKindMaskBit(MaterialImportKind kind);
