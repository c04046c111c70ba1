// import_bench: how long a CSV parts list of n rows takes from its text to parts in a project (split,
// hydrate, combine, commit as one undoable step), and how the peak memory grows with n.
// Usage: import_bench [rows...] (default 10000 50000).

#include "commands/CmdHistory.h"
#include "document/CPKRDoc.h"
#include "import/ImportTextDecoding.h"
#include "import/PartsImportEngine.h"
#include "import/PartsTargetFields.h"
#include "import/RawImportSource.h"
#include "materials/CMaterials.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
// Feeds the importer from a text in memory, so no file access enters the time. Decoding and
// splitting happen in Read, not in the constructor, and are therefore part of what is measured.
class TextSource : public RawImportSource
{
public:
    explicit TextSource(const std::string& bytes) : m_bytes(bytes) {}
    bool Read() override
    {
        m_lines = SplitTextLines(DecodeImportText(m_bytes));
        return true;
    }
    bool IsClipboard() const override { return false; }
    CString GetDescription() const override { return L"bench"; }
    CString GetRecentFormatName(const CString& name) const override { return name; }
    void SetRecentFormatName(const CString&) override {}
    CString GetDefaultDelimiter() const override { return L","; }

private:
    std::string m_bytes;
};

// The description holds a comma and is quoted, so the splitter has to honour quotes, and the sizes
// are fractions that need parsing. Row 41 reads "Part 41, shelf",2,3/4,3 1/4,51 1/2,note 6.
std::string MakeCsv(long rows)
{
    std::string text = "Description,Copies,Thick,Width,Length,Notes\r\n";
    for (long i = 0; i < rows; ++i)
        text += "\"Part " + std::to_string(i) + ", shelf\"," + std::to_string(1 + i % 5) + ",3/4," +
                std::to_string(2 + i % 40) + " 1/4," + std::to_string(10 + i % 80) + " 1/2,note " +
                std::to_string(i % 7) + "\r\n";
    return text;
}

// Columns are numbered by position in the list below, 0 for the description to 5 for the notes, so
// the list must keep the order of the header that MakeCsv writes.
std::shared_ptr<PartsImportFormat> Format()
{
    auto format = std::make_shared<PartsImportFormat>(BuildMilledTargetFields());
    ImportOptions options;
    options.delimiter = L",";
    options.headerRow = true;
    format->SetOptions(options);
    unsigned column = 0;
    for (int id : {PartsTargetField::Description, PartsTargetField::Copies, PartsTargetField::Thickness,
                   PartsTargetField::Width, PartsTargetField::Length, PartsTargetField::Notes})
    {
        format->GetFieldMap().at(id)->SetColumn(column++);
        format->GetFieldMap().at(id)->SetUseDefault(false);
    }
    return format;
}

// On Linux ru_maxrss is in kilobytes. It is the highest value of the process's whole life and
// never falls, so a later run shows growth only where it goes beyond the runs before it. Sizes are
// best given in rising order, as the defaults are.
long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<long> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::max(1L, std::strtol(argv[i], nullptr, 10)));
    if (sizes.empty())
        sizes = {10000, 50000};
    SetMaterialsDatabase(new CMaterials(true));
    const std::filesystem::path logFolder = std::filesystem::temp_directory_path();
    for (long rows : sizes)
    {
        const std::string csv = MakeCsv(rows);
        // Read once the CSV text exists, so building the text does not count as growth. The copy
        // that TextSource keeps is made later and does count.
        const long before = PeakKilobytes();
        CPKRDoc doc;
        // The history is tied to this round's document, and both are made before the clock starts.
        CreateCmdHistory(&doc);
        const auto start = std::chrono::steady_clock::now();
        auto source = std::make_shared<TextSource>(csv);
        source->Read();
        PartsImportEngineArgs args;
        args.source = source;
        args.target.doc = &doc;
        args.target.materials = GetMaterialsDatabase();
        args.format = Format();
        args.report = std::make_shared<PartsImportReportingTool>();
        args.report->SetLogFolder(CString(logFolder.wstring()));
        args.report->SetMessageSink({});
        PartsImportEngine engine(args);
        const int result = engine.Run();
        // The time covers reading the source, building the format and the report, and the engine's
        // run.
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("rows %ld: %.3f s, %zu parts, result %d, peak memory %ld KB (+%ld KB)\n", rows, seconds,
                    doc.GetMilledParts().GetParts().size(), result, PeakKilobytes(),
                    PeakKilobytes() - before);
        // Replaces the history before doc goes out of scope at the end of this round, so none is
        // left that was made for a destroyed document.
        CreateCmdHistory(nullptr);
    }
    SetMaterialsDatabase(nullptr);
    return 0;
}
