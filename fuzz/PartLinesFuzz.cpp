// Part hydration: lines of any text, mapped to the target fields in any order and with any
// options, import into a project or are refused line by line; nothing a refused line named stays.
// Every record is the header, a blank line, an imported part, a skipped empty one or a logged
// rejection; merged amounts stay within what a part holds.
#include "FuzzFiles.h"
#include "FuzzInput.h"

#include "commands/CmdHistory.h"
#include "document/CPKRDoc.h"
#include "import/DelimitedFieldSplitter.h"
#include "import/ImportTextDecoding.h"
#include "import/PartHydratorBase.h"
#include "import/PartsImportEngine.h"
#include "import/PartsTargetFields.h"
#include "import/RawImportSource.h"
#include "materials/CMaterials.h"
#include "platform/core/TextEncoding.h"

#include <cstdint>
#include <string>

namespace
{
// Serves lines that are already split. Recent format names are handed back as given and never
// stored, so one run leaves nothing for the next through this class.
class BytesSource : public RawImportSource
{
public:
    explicit BytesSource(std::vector<CString> lines) { m_lines = std::move(lines); }
    bool Read() override { return true; }
    bool IsClipboard() const override { return false; }
    CString GetDescription() const override { return L"fuzz"; }
    CString GetRecentFormatName(const CString& name) const override { return name; }
    void SetRecentFormatName(const CString&) override {}
    CString GetDefaultDelimiter() const override { return L","; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The order of the reads below fixes what each input byte means; moving one gives existing
    // inputs another meaning.
    FuzzInput input(data, size);
    auto format = std::make_shared<PartsImportFormat>(BuildMilledTargetFields());
    ImportOptions options;
    options.delimiter = input.Bool() ? L"," : L"\t";
    options.headerRow = input.Bool();
    options.stripAfterAt = input.Bool();
    format->SetOptions(options);
    PartsImportAdvancedOptions advanced;
    // Six flags from the low bits, the top two being ignored: 0x05 sets combineWithCurrent and
    // bandingInFourColumns only.
    const std::uint8_t bits = input.Byte();
    advanced.combineWithCurrent = bits & 1;
    advanced.skipZeroCopies = bits & 2;
    advanced.bandingInFourColumns = bits & 4;
    advanced.addBackBandingThickness = bits & 8;
    advanced.extractThickness = bits & 16;
    advanced.dxfAllowed = bits & 32;
    format->SetAdvancedOptions(advanced);
    for (const auto& [id, field] : format->GetFieldMap())
    {
        // Bytes 0 to 23 map the field to that column. From 24 up the default is used, though a
        // column is still stored: 24 gives column 0 and 50 gives column 2. Two fields may share a
        // column.
        const std::uint8_t column = input.Byte();
        field->SetUseDefault(column >= 24);
        field->SetColumn(column % 24);
    }
    const std::vector<std::uint8_t> rest = input.Rest();
    std::vector<CString> lines = SplitTextLines(DecodeImportText(std::string(rest.begin(), rest.end())));
    // Cut before the engine gets the lines, so the engine and the recount below work on the same
    // ones.
    if (lines.size() > 64)
        lines.resize(64);

    // Has to come before the arguments are filled, since they fetch the database through
    // GetMaterialsDatabase.
    SetMaterialsDatabase(new CMaterials(true));
    {
        CPKRDoc doc;
        CreateCmdHistory(&doc);
        PartsImportEngineArgs args;
        args.source = std::make_shared<BytesSource>(lines);
        args.target.doc = &doc;
        args.target.materials = GetMaterialsDatabase();
        args.format = format;
        args.report = std::make_shared<PartsImportReportingTool>();
        args.report->SetLogFolder(FromUtf8(FuzzFolder().string()));
        args.report->SetMessageSink({});
        PartsImportEngine engine(args);
        const int result = engine.Run();
        // Splits the same lines again with the delimiter and stripping given to the format, which
        // yields a record count that does not rely on the engine's report.
        const std::vector<SourceRecord> records =
            SplitSourceLines({options.delimiter, options.stripAfterAt}, lines);
        // Takes off the header and the blank records, and a blank header only once. Five records
        // with a header and one blank leave 3, which the report may show as two parts and one
        // error.
        size_t expected = records.size();
        for (size_t i = 0; i < records.size(); ++i)
            if ((i == 0 && options.headerRow) || records[i].fields.IsBlank())
                --expected;
        const auto& report = *args.report;
        // The match is exact, so a record counted twice fails just as a lost one does.
        if (static_cast<size_t>(report.GetImportedLineCount() + report.GetErrorCount() +
                                report.GetZeroCopiesSkipped()) != expected)
            FuzzFail("a line is neither a part, nor a blank, nor a logged rejection");
        // Merging adds copies together; a negative count is the trace of a sum that ran out of
        // range.
        for (const CMilledPart* part : doc.GetMilledParts().GetParts())
            if (part->GetCopies() < 0)
                FuzzFail("merged copies beyond what a part holds");
        // Written as a negated range so that a NaN, for which both comparisons are false, would
        // fail as well.
        for (const CNonMilledPart* part : doc.GetOtherItems().GetParts())
            if (!(part->GetAmount() >= 0 && part->GetAmount() <= MaxImportedAmount))
                FuzzFail("a merged amount beyond what a part holds");
        for (const CLaborPart* part : doc.GetLaborParts().GetParts())
            if (!(part->GetAmount() >= 0 && part->GetAmount() <= MaxImportedAmount))
                FuzzFail("merged hours beyond what a part holds");
        // The document is new, so a part found in it came from this import.
        const bool any = !doc.GetMilledParts().GetParts().empty() ||
                         !doc.GetOtherItems().GetParts().empty() || !doc.GetLaborParts().GetParts().empty();
        if ((result == IImportEngine::Imported) != any)
            FuzzFail("the result does not say what was imported");
        // Checked only when no part came in, because an imported part may rightly bring its
        // sub-assembly along.
        if (!any && !doc.GetSubAssemblies().empty())
            FuzzFail("a refused line left a sub-assembly");
        // The history was given the address of doc, so it is replaced while doc is still alive;
        // after the block that pointer would dangle.
        CreateCmdHistory(nullptr);
    }
    SetMaterialsDatabase(nullptr);
    return 0;
}
