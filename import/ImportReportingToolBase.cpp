/*
 * Gathers what happens during an import run and turns it into a result box and a log file. Notes
 * pile up in one string while lines are handled, and the error count rises with each refused line.
 * The log text is then joined from a header, the summary, a description of the format taken from
 * the virtual getters, and the notes. That text is kept after the first build, so the summary,
 * header texts and notes must be complete before the log is built or written.
 */
#include "import/ImportReportingToolBase.h"

#include "Vaultkeep/FileServices.h"
#include "foundation/DateFormat.h"
#include "foundation/ResourceText.h"
#include "foundation/SessionLog.h"
#include "import/ImportPrefs.h"
#include "import/ParsedFieldRecord.h"
#include "platform/core/Prompt.h"

namespace
{
constexpr int ErrorLevel = 3;

namespace Text
{
// Ids of string resources, which T turns into the log's wording.
constexpr int LogTitle = 4329;
constexpr int Created = 4303;
constexpr int Source = 4323;
constexpr int Filter = 4322;
constexpr int UnnamedFilter = 4364;
constexpr int SummaryTitle = 4324;
constexpr int NotesTitle = 4308;
constexpr int FilterDetails = 4318;
constexpr int Delimiter = 4307;
constexpr int Comma = 4302;
constexpr int Tab = 4363;
constexpr int Semicolon = 4354;
constexpr int Pipe = 509;
constexpr int HeaderRow = 4320;
constexpr int Yes = 4550;
constexpr int No = 4547;
constexpr int Mappings = 4297;
constexpr int SourceColumn = 4361;
constexpr int TargetColumn = 4295;
constexpr int DefaultValue = 4306;
constexpr int Skip = 4359;
constexpr int BlankLine = 4292;
constexpr int Note = 4336;
constexpr int Warning = 4365;
constexpr int Error = 4314;
constexpr int Column = 4300;
constexpr int StatusMissing = 4298;
constexpr int StatusNotImported = 4299;
constexpr int StatusBlank = 4296;
constexpr int StatusGenerated = 172;
constexpr int DefaultUsed = 4305;
constexpr int NoDefault = 4334;
constexpr int MayNotBeBlank = 4333;
constexpr int NotValid = 4337;
constexpr int ResultsCaption = 4345;
} // namespace Text

// Closes the summary, the format description and the notes; the header block above them ends with
// a plain blank line instead.
const CString SectionEnd = L":::\n\n\n";

CString T(int id)
{
    return GetResourceText(id);
}

// Matches the whole string, so a delimiter other than these four gives empty text and the log line
// ends after its colon.
CString DelimiterName(const CString& delimiter)
{
    if (delimiter == L",")
        return T(Text::Comma);
    if (delimiter == L"\t")
        return T(Text::Tab);
    if (delimiter == L";")
        return T(Text::Semicolon);
    if (delimiter == L"|")
        return T(Text::Pipe);
    return CString();
}

// Zero means the status has no wording of its own; ReportLineError tests for it before looking a
// text up.
int StatusNoteId(int status)
{
    switch (status)
    {
    case ColumnMissing:
        return Text::StatusMissing;
    case NotImported:
        return Text::StatusNotImported;
    case BlankColumn:
        return Text::StatusBlank;
    case Generated:
        return Text::StatusGenerated;
    default:
        return 0;
    }
}
} // namespace

CString ImportYesNo(bool value)
{
    return T(value ? Text::Yes : Text::No);
}

// The default sink drops the caption, as AfxMessageBox takes text and style but no title.
// SetMessageSink replaces it, and an empty sink makes ShowResults do nothing.
ImportReportingToolBase::ImportReportingToolBase()
    : m_showMessage([](const CString& text, const CString&, unsigned style) { AfxMessageBox(text, style); })
{
}

CString ImportReportingToolBase::GetLogPath() const
{
    const CString folder =
        m_logFolder.IsEmpty() ? ImportPrefs::GetFolder(PrefId::FolderAppDataPath) : m_logFolder;
    // Without a folder the log would land wherever the program was started from.
    if (folder.IsEmpty())
        return CString();
    CString path = folder;
    // GetFolder already ends its result with a separator, but a folder given to SetLogFolder is
    // stored as it came.
    if (path[path.GetLength() - 1] != L'/' && path[path.GetLength() - 1] != L'\\')
        path += L'/';
    return path + GetLogFileName();
}

void ImportReportingToolBase::BeginLineEntry(int number, const ParsedFieldRecord& line)
{
    CString entry;
    entry.Format(L"\n%d>> ", number);
    for (const CParseField& cell : line.GetCells())
        entry += L"[" + cell.m_text + L"] ";
    m_notes += entry + L"\n";
}

void ImportReportingToolBase::LogBlankLine(int number)
{
    CString entry;
    entry.Format(L"\n%d>> ", number);
    m_notes += entry + T(Text::BlankLine) + L"\n";
}

void ImportReportingToolBase::LogNote(int textId)
{
    m_notes += T(Text::Note) + L" " + T(textId) + L"\n";
}

void ImportReportingToolBase::LogWarning(const CString& text)
{
    m_notes += T(Text::Warning) + L" " + text + L"\n";
}

// Begins the line's entry itself, so a caller that has already begun one for the same line would
// get the cells twice.
void ImportReportingToolBase::ReportLineError(int number, const ParsedFieldRecord& line,
                                              const ImportFailure& failure)
{
    ++m_errorCount;
    BeginLineEntry(number, line);
    CString entry = T(Text::Error) + L" (" + T(Text::Column) + L"=>" + failure.caption + L") ";
    // Text taken from the column itself needs no word on its origin. For the other statuses the
    // log gives the reason, if there is one, and whether a default was used or none was set.
    if (failure.status != FromColumn)
    {
        if (const int note = StatusNoteId(failure.status))
            entry += T(note) + L" ";
        entry += T(failure.hasDefault ? Text::DefaultUsed : Text::NoDefault);
    }
    entry += L" ";
    // Empty text means the field refused a blank; otherwise the refused text is inserted into the
    // resource's message pattern.
    if (failure.text.IsEmpty())
        entry += T(Text::MayNotBeBlank);
    else
    {
        CString invalid;
        invalid.FormatMessage(T(Text::NotValid), failure.text.GetString());
        entry += invalid;
    }
    m_notes += entry + L"\n";
}

CString ImportReportingToolBase::DescribeFormat() const
{
    const ImportOptions options = GetOptions();
    CString text = T(Text::FilterDetails) + L"\n";
    text += T(Text::Delimiter) + L": " + DelimiterName(options.delimiter) + L"\n";
    text += T(Text::HeaderRow) + L": " + ImportYesNo(HasHeaderRow()) + L"\n";
    text += DescribeSettings();
    text += L"\n" + T(Text::Mappings) + L"\n";
    const CString columnLine =
        T(Text::SourceColumn) + L" -> " + T(Text::TargetColumn) + L" [" + T(Text::DefaultValue) + L"]";
    text += L"    " + columnLine + L"\n";
    // The rule of dashes takes its length from the finished heading, so it fits whatever the
    // resource texts' lengths are.
    text += L"    " + CString(L'-', columnLine.GetLength()) + L"\n";
    for (const auto& [id, field] : GetMappings())
    {
        text += L"    ";
        // A field that uses its default reads no source column, so the skip wording stands in the
        // column's place.
        if (field->UsesDefault())
            text += T(Text::Skip);
        else
        {
            // Columns are held from zero and shown from one: column 0 under the header "Width" is
            // written "1 (Width)". Without a header row the brackets stay empty.
            CString column;
            column.Format(L"%u (", field->GetColumn() + 1);
            text += column;
            // A mapping can name a column beyond the header texts that were set, so the index is
            // checked before it is used.
            if (HasHeaderRow() && field->GetColumn() < m_headerTexts.size())
                text += m_headerTexts[field->GetColumn()];
            text += L")";
        }
        text += L" -> " + field->GetCaption() + L" [" + field->GetDefaultText() + L"]\n";
    }
    return text + SectionEnd;
}

const CString& ImportReportingToolBase::BuildLogText()
{
    // Empty text marks a log not yet built; a built one holds at least its line feeds. Notes added
    // after the first build therefore don't appear in it.
    if (!m_logText.IsEmpty())
        return m_logText;
    const CString path = GetSourcePath();
    CString text = T(Text::LogTitle) + L"\n\n";
    text += T(Text::Created) + L" " + FormatLongDateTime() + L"\n";
    text += T(Text::Source) + L" " + m_sourceDescription + L"\n";
    text += T(Text::Filter) + L" " + (path.IsEmpty() ? T(Text::UnnamedFilter) : path) + L"\n\n";
    text += T(Text::SummaryTitle) + L"\n" + m_summary + L"\n" + SectionEnd;
    text += DescribeFormat();
    text += T(Text::NotesTitle) + L"\n" + m_notes + SectionEnd;
    m_logText = text;
    return m_logText;
}

bool ImportReportingToolBase::WriteLog()
{
    const vaultkeep::FileServices files;
    // Written in text mode: each line feed becomes CR LF.
    const CString path = GetLogPath();
    // The path is tested first, so without a folder no text is built and no file is created; that
    // case is reported as a failure like any other.
    if (path.IsEmpty() || !files.CreateUnicodeTextFile(path, BuildLogText()))
    {
        SessionLog::Instance().Log(ErrorLevel, L"Error writing import log file.");
        return false;
    }
    return true;
}

void ImportReportingToolBase::ShowResults()
{
    if (m_showMessage)
        m_showMessage(m_summary, T(Text::ResultsCaption), MB_ICONINFORMATION);
}
