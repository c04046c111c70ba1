/*
 * Turns the counters of a parts import and the options of its format into the text of the log and
 * the summary. Warnings about single lines go to the log as they occur and also raise a counter,
 * while the merged counts are only stored for later. SetNewCounts reads all of these counters, so
 * it has to run after the last of them has changed. Without a format the getters fall back to
 * default options, an empty path and an empty field map.
 */
#include "import/PartsImportReportingTool.h"

#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "import/ImportPrefs.h"

namespace
{
namespace Text
{
constexpr int Advanced = 160;
constexpr int SkipZero = 4360;
constexpr int Combine = 4301;
constexpr int FourColumns = 158;
constexpr int AddBack = 53;
constexpr int StripAt = 169;
constexpr int Extract = 171;
constexpr int ZeroCopiesRow = 4366;
constexpr int Imported = 4362;
constexpr int MergedMilled = 4330;
constexpr int MergedLabor = 4328;
constexpr int MergedOther = 4342;
constexpr int SkippedZero = 4344;
constexpr int SkippedLines = 4316;
} // namespace Text

CString Setting(int labelId, bool value)
{
    return GetResourceText(labelId) + L": " + ImportYesNo(value) + L"\n";
}

// The number becomes text first, because a plain %1 insert of FormatMessage expects a string. The
// templates therefore need %1, not a printf-style %d.
CString Counted(int templateId, int count)
{
    CString number;
    number.Format(L"%d", count);
    CString text;
    text.FormatMessage(GetResourceText(templateId), number.GetString());
    return text;
}

// GetMappings returns a reference, so the empty map has to outlive the call. A static one does,
// where a local map would dangle.
const ImportFieldMap& NoMappings()
{
    static const ImportFieldMap none;
    return none;
}
} // namespace

CString PartsImportReportingTool::GetSourcePath() const
{
    return m_format ? m_format->GetOptions().path : CString();
}

ImportOptions PartsImportReportingTool::GetOptions() const
{
    return m_format ? m_format->GetOptions() : ImportOptions();
}

bool PartsImportReportingTool::HasHeaderRow() const
{
    return m_format && m_format->GetOptions().headerRow;
}

CString PartsImportReportingTool::DescribeSettings() const
{
    const PartsImportAdvancedOptions advanced =
        m_format ? m_format->GetAdvancedOptions() : PartsImportAdvancedOptions();
    CString text = GetResourceText(Text::Advanced) + L"\n";
    text += Setting(Text::SkipZero, advanced.skipZeroCopies);
    text += Setting(Text::Combine, advanced.combineWithCurrent);
    text += Setting(Text::FourColumns, advanced.bandingInFourColumns);
    text += Setting(Text::AddBack, advanced.addBackBandingThickness);
    // This setting comes from the general options, although it is listed among the advanced ones.
    text += Setting(Text::StripAt, GetOptions().stripAfterAt);
    text += Setting(Text::Extract, advanced.extractThickness);
    text += L"Filter allows DXF import: " + ImportYesNo(advanced.dxfAllowed) + L"\n";
    // Read from the preferences when the text is built, not from the options held by the format.
    text += L"Include DXF, if available: " +
            ImportYesNo(ImportPrefs::GetBool(PrefId::DxfImportIfAvailable, true)) + L"\n";
    return text;
}

const ImportFieldMap& PartsImportReportingTool::GetMappings() const
{
    return m_format ? m_format->GetFieldMap() : NoMappings();
}

void PartsImportReportingTool::LogDxfFailure(int number, const ParsedFieldRecord& line)
{
    ++m_dxfFailures;
    BeginLineEntry(number, line);
    LogWarning(L"The specified DXF for this row could not be processed.");
}

void PartsImportReportingTool::LogZeroCopiesSkipped(int number, const ParsedFieldRecord& line)
{
    ++m_zeroCopiesSkipped;
    BeginLineEntry(number, line);
    LogWarning(GetResourceText(Text::ZeroCopiesRow));
}

// A second call overwrites the counts instead of adding to them. The parameters run milled, other,
// labor, while the summary template takes milled, labor, other.
void PartsImportReportingTool::SetMergedCounts(int milled, int otherItems, int labor)
{
    m_mergedMilled = milled;
    m_mergedOther = otherItems;
    m_mergedLabor = labor;
}

void PartsImportReportingTool::SetNewCounts(int milled, int otherItems, int labor)
{
    CString counts[3];
    // The totals include the merged parts: with 3 merged and 7 new milled parts the first line
    // says 10, and a separate line below then names the 3.
    counts[0].Format(L"%d", m_mergedMilled + milled);
    counts[1].Format(L"%d", m_mergedLabor + labor);
    counts[2].Format(L"%d", m_mergedOther + otherItems);
    CString summary;
    summary.FormatMessage(GetResourceText(Text::Imported), counts[0].GetString(), counts[1].GetString(),
                          counts[2].GetString());
    if (m_mergedMilled > 0)
        summary += L"\n" + Counted(Text::MergedMilled, m_mergedMilled);
    if (m_mergedLabor > 0)
        summary += L"\n" + Counted(Text::MergedLabor, m_mergedLabor);
    if (m_mergedOther > 0)
        summary += L"\n" + Counted(Text::MergedOther, m_mergedOther);
    if (m_zeroCopiesSkipped > 0)
        summary += L"\n\n" + Counted(Text::SkippedZero, m_zeroCopiesSkipped);
    if (m_dxfFailures > 0)
    {
        CString dxf;
        dxf.Format(L"Unable to process DXF for %d part(s). Go to Edit>View Parts Import Log for details.",
                   m_dxfFailures);
        summary += L"\n\n" + dxf;
    }
    if (GetErrorCount() >= 1)
        summary += L"\n\n" + Counted(Text::SkippedLines, GetErrorCount());
    SetSummary(summary);
}

CString GetPartsImportLogName()
{
    // PartsImportReportingTool::GetLogFileName holds the same literal, so a new name has to be
    // entered in both places.
    return L"IMPLOG.TXT";
}
