#pragma once

#include "import/DelimitedFieldSplitter.h"
#include "import/IImportEngine.h"
#include "import/ImportFieldMetaData.h"

#include <memory>

class ImportReportingToolBase;
class RawImportSource;

// The skeleton of every import: read the header, split the lines, skip the header row and blank
// lines, hand each other line to the engine, commit, report and write the log.
class ImportEngineBase : public IImportEngine
{
public:
    explicit ImportEngineBase(std::shared_ptr<RawImportSource> source);

    int Run() override;
    const std::vector<CString>& GetHeaderRow() const override { return m_header; }
    const std::vector<CString>& GetExamples() const { return m_examples; }

protected:
    virtual void BeforeLines() = 0;
    virtual ImportOptions GetOptions() const = 0;
    virtual ImportReportingToolBase& GetReporter() = 0;
    virtual void ProcessLine(const ParsedFieldRecord& line, int number) = 0;
    virtual void AfterLines() = 0;
    virtual int Commit() = 0;
    virtual void ReportSummary() = 0;

    std::shared_ptr<RawImportSource> m_source;
    std::vector<CString> m_header;
    std::vector<CString> m_examples;
};
