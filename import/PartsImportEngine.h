#pragma once

#include "import/ImportEngineBase.h"
#include "import/ImportFieldMetaData.h"
#include "import/MilledPartHydrator.h"
#include "import/PartsImportContext.h"
#include "import/PartsImportReportingTool.h"
#include "import/PricedPartHydrators.h"

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

class CLaborPart;
class CMilledPart;
class CNonMilledPart;
class CPKRDoc;
class MaterialsBase;

// What a parts import works on: the project, the raw-materials database (may be null), and the
// reader of DXF outlines (may be empty).
struct PartsImportTarget
{
    CPKRDoc* doc = nullptr;
    MaterialsBase* materials = nullptr;
    MilledPartHydrator::DxfReader dxfReader;
    // The other-items and labor lists' target fields as the lists describe them; the built-in
    // catalogues when empty.
    ImportFieldMap otherItemFields;
    ImportFieldMap laborFields;
};

struct PartsImportEngineArgs
{
    std::shared_ptr<RawImportSource> source;
    PartsImportTarget target;
    std::shared_ptr<PartsImportFormat> format;
    std::shared_ptr<PartsImportReportingTool> report;
};

// Lines into milled parts, other items and labor items; duplicates combined, optionally merged into
// equal parts of the project, all committed as one undoable step "Import".
class PartsImportEngine : public ImportEngineBase
{
public:
    explicit PartsImportEngine(const PartsImportEngineArgs& args);
    ~PartsImportEngine() override;

protected:
    void BeforeLines() override;
    ImportOptions GetOptions() const override;
    ImportReportingToolBase& GetReporter() override { return *m_report; }
    void ProcessLine(const ParsedFieldRecord& line, int number) override;
    void AfterLines() override;
    int Commit() override;
    void ReportSummary() override;

private:
    // The parts made so far of one kind, and by sameness key the ones a later equal line adds to.
    template <class Part>
    struct NewParts
    {
        std::vector<std::unique_ptr<Part>> parts;
        std::unordered_map<CString, std::vector<Part*>> byKey;
    };

    template <class Part>
    bool Offer(PartHydratorBase& hydrator, NewParts<Part>& parts, const ParsedFieldRecord& line, int number,
               ImportFailure* kept);
    void AddPlannedObjects();
    template <class Part>
    int MergeAndPaste(std::vector<std::unique_ptr<Part>>& parts, std::vector<Part*> current, bool& changed);

    PartsImportTarget m_target;
    std::shared_ptr<PartsImportFormat> m_format;
    std::shared_ptr<PartsImportReportingTool> m_report;
    ImportFieldMap m_otherItemFields;
    ImportFieldMap m_laborFields;
    PartsImportContext m_context;
    MilledPartHydrator m_milled;
    NonMilledPartHydrator m_otherItems;
    LaborPartHydrator m_labor;
    NewParts<CMilledPart> m_newMilled;
    NewParts<CNonMilledPart> m_newOtherItems;
    NewParts<CLaborPart> m_newLabor;
    std::array<int, 3> m_newCounts{};
};
