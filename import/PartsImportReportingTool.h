/*
 * Declares the reporting side of a parts import, which answers questions about source, options and
 * mappings from the format it was given. No method sets the skip and failure counters back to
 * zero, so one object serves one import run.
 */
#pragma once

#include "import/ImportReportingToolBase.h"
#include "import/PartsImportFormat.h"

#include <memory>

// The report of a parts import: its counters, summary, settings block and "IMPLOG.TXT".
class PartsImportReportingTool : public ImportReportingToolBase
{
public:
    PartsImportReportingTool() = default;

    CString GetSourcePath() const override;
    CString GetLogFileName() const override { return L"IMPLOG.TXT"; }
    ImportOptions GetOptions() const override;
    bool HasHeaderRow() const override;
    CString DescribeSettings() const override;
    const ImportFieldMap& GetMappings() const override;

    // The format is shared, not copied, and the getters ask it again on each call.
    void SetFormat(std::shared_ptr<PartsImportFormat> format) { m_format = std::move(format); }
    void LogDxfFailure(int number, const ParsedFieldRecord& line);
    void LogZeroCopiesSkipped(int number, const ParsedFieldRecord& line);
    void SetMergedCounts(int milled, int otherItems, int labor);
    // Composes the summary from the new counts and the counters so far.
    void SetNewCounts(int milled, int otherItems, int labor);
    bool HasDxfFailures() const { return m_dxfFailures > 0; }
    int GetZeroCopiesSkipped() const { return m_zeroCopiesSkipped; }

private:
    std::shared_ptr<PartsImportFormat> m_format;
    int m_zeroCopiesSkipped = 0;
    int m_dxfFailures = 0;
    // These stay zero unless SetMergedCounts is called; SetNewCounts adds them to the new counts.
    int m_mergedMilled = 0;
    int m_mergedOther = 0;
    int m_mergedLabor = 0;
};

CString GetPartsImportLogName();
