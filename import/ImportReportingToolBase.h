#pragma once

#include "import/ImportFieldMetaData.h"
#include "platform/core/CString.h"

#include <functional>
#include <vector>

class ParsedFieldRecord;

// Why a line was refused: the target field's caption, the text it refused, whether the mapping
// has a default, and where the text came from.
struct ImportFailure
{
    CString caption;
    CString text;
    bool hasDefault = false;
    int status = 3;
};

// The report of one import run: a summary for the user, notes per line, and the log file that
// joins a header, the summary, the format's description and the notes.
class ImportReportingToolBase
{
public:
    // Shows the result box: text, caption, message-box style.
    using MessageSink = std::function<void(const CString&, const CString&, unsigned)>;

    ImportReportingToolBase();
    virtual ~ImportReportingToolBase() = default;

    virtual CString GetSourcePath() const = 0;
    virtual CString GetLogFileName() const = 0;
    virtual ImportOptions GetOptions() const = 0;
    virtual bool HasHeaderRow() const = 0;
    virtual CString DescribeSettings() const = 0;
    virtual const ImportFieldMap& GetMappings() const = 0;

    void SetSourceDescription(const CString& text) { m_sourceDescription = text; }
    void SetHeaderTexts(const std::vector<CString>& texts) { m_headerTexts = texts; }
    void SetMessageSink(MessageSink sink) { m_showMessage = std::move(sink); }
    // The folder the log goes to; the application-data folder unless set. Empty when neither is known.
    void SetLogFolder(const CString& folder) { m_logFolder = folder; }
    CString GetLogPath() const;

    void CountImportedLine() { ++m_importedLines; }
    int GetImportedLineCount() const { return m_importedLines; }
    int GetErrorCount() const { return m_errorCount; }

    void BeginLineEntry(int number, const ParsedFieldRecord& line);
    void LogBlankLine(int number);
    void LogNote(int textId);
    void LogWarning(const CString& text);
    // A note line of the entry begun last, as it stands.
    void AppendNote(const CString& text) { m_notes += text + L"\n"; }
    void ReportLineError(int number, const ParsedFieldRecord& line, const ImportFailure& failure);

    const CString& GetSummary() const { return m_summary; }
    const CString& GetNotes() const { return m_notes; }
    // The whole log text, built once.
    const CString& BuildLogText();
    // Writes the log file (UTF-8 with a byte-order mark, CR LF); a failure is noted in the session
    // log only.
    bool WriteLog();
    void ShowResults();

protected:
    void SetSummary(const CString& summary) { m_summary = summary; }

private:
    CString DescribeFormat() const;

    CString m_sourceDescription;
    std::vector<CString> m_headerTexts;
    int m_errorCount = 0;
    int m_importedLines = 0;
    CString m_summary;
    CString m_notes;
    CString m_logText;
    CString m_logFolder;
    MessageSink m_showMessage;
};

// "Yes" or "No" as the log writes them.
CString ImportYesNo(bool value);
