/*
 * Runs an import as a fixed sequence and leaves the format, the line handling and the storing to
 * the derived engine's overrides. Records are split once and feed both the header texts and the
 * line loop.
 */
#include "import/ImportEngineBase.h"

#include "import/ImportReportingToolBase.h"
#include "import/RawImportSource.h"

namespace
{
constexpr int HeaderRowNoteId = 4319;
} // namespace

ImportEngineBase::ImportEngineBase(std::shared_ptr<RawImportSource> source) : m_source(std::move(source)) {}

int ImportEngineBase::Run()
{
    const ImportOptions options = GetOptions();
    const DelimiterSpec spec{options.delimiter, options.stripAfterAt};
    const std::vector<SourceRecord> records = SplitSourceLines(spec, m_source->GetLines());
    ReadHeaderAndExamples(records, m_header, m_examples);
    // Called after the header is read, so an override can already use m_header and m_examples.
    BeforeLines();
    if (!records.empty())
    {
        ImportReportingToolBase& report = GetReporter();
        size_t first = 0;
        if (options.headerRow)
        {
            report.BeginLineEntry(records.front().lineNumber, records.front().fields);
            report.LogNote(HeaderRowNoteId);
            first = 1;
        }
        for (size_t i = first; i < records.size(); ++i)
        {
            if (records[i].fields.IsBlank())
                report.LogBlankLine(records[i].lineNumber);
            else
                ProcessLine(records[i].fields, records[i].lineNumber);
        }
        AfterLines();
    }
    // Reached for an empty source too, where only the line loop and AfterLines are left out. The
    // result is held so that the summary and log follow the commit.
    const int result = Commit();
    ReportSummary();
    GetReporter().WriteLog();
    return result;
}
