/*
 * Runs the parts import engine on lines held in memory, against a fresh project and an empty
 * materials database. A test builds a format, passes it to Run with lines or a source, then reads
 * the imported parts from doc and the log from report. The database and the command history are
 * installed through global calls, so fixtures must not overlap in time.
 */
#pragma once

#include "commands/CmdHistory.h"
#include "document/CPKRDoc.h"
#include "import/ImportFormatStorageSvc.h"
#include "import/PartsImportEngine.h"
#include "import/PartsTargetFields.h"
#include "import/RawImportSource.h"
#include "materials/CMaterials.h"
#include "materials/MaterialsBase.h"
#include "platform/core/Prompt.h"
#include "tests/common/TempFolder.h"

#include <memory>
#include <vector>

// A source of given lines, as a file or the clipboard would give them.
class LinesSource : public RawImportSource
{
public:
    explicit LinesSource(std::vector<CString> lines) { m_lines = std::move(lines); }
    // There is nothing to load, as the constructor already stored the lines.
    bool Read() override { return true; }
    bool IsClipboard() const override { return false; }
    CString GetDescription() const override { return L"test lines"; }
    CString GetRecentFormatName(const CString& name) const override { return name; }
    void SetRecentFormatName(const CString&) override {}
    CString GetDefaultDelimiter() const override { return L","; }
};

// A project with its command history and an empty raw-materials database.
class ImportFixture
{
public:
    ImportFixture()
    {
        SetMaterialsDatabase(new CMaterials(true));
        doc = std::make_unique<CPKRDoc>();
        CreateCmdHistory(doc.get());
    }
    ~ImportFixture()
    {
        // The history was created over a raw pointer to the document, so it is replaced before the
        // document is freed.
        CreateCmdHistory(nullptr);
        doc.reset();
        SetMaterialsDatabase(nullptr);
    }

    // A comma format reading description, copies, thickness, width, length from columns 0 to 4.
    static std::shared_ptr<PartsImportFormat> SimpleFormat(bool headerRow)
    {
        auto format = std::make_shared<PartsImportFormat>(BuildMilledTargetFields());
        ImportOptions options;
        options.delimiter = L",";
        options.headerRow = headerRow;
        format->SetOptions(options);
        Map(*format, PartsTargetField::Description, 0);
        Map(*format, PartsTargetField::Copies, 1);
        Map(*format, PartsTargetField::Thickness, 2);
        Map(*format, PartsTargetField::Width, 3);
        Map(*format, PartsTargetField::Length, 4);
        return format;
    }
    // Takes the field's value from the column: with the default still in use, the column number
    // alone would not count.
    static void Map(PartsImportFormat& format, int id, unsigned column)
    {
        const auto& field = format.GetFieldMap().at(id);
        field->SetColumn(column);
        field->SetUseDefault(false);
        field->SetEnabled(true);
    }

    int Run(const std::vector<CString>& lines, const std::shared_ptr<PartsImportFormat>& format)
    {
        return Run(std::make_shared<LinesSource>(lines), format);
    }
    // Reads dxfReader and laborFields at the moment of the call, so a test must set them first.
    // The report is new for each run, so counts from an earlier run do not carry over.
    int Run(std::shared_ptr<RawImportSource> source, const std::shared_ptr<PartsImportFormat>& format)
    {
        PartsImportEngineArgs args;
        args.source = std::move(source);
        args.target.dxfReader = dxfReader;
        args.target.doc = doc.get();
        args.target.materials = GetMaterialsDatabase();
        args.target.laborFields = laborFields;
        args.format = format;
        report = std::make_shared<PartsImportReportingTool>();
        report->SetLogFolder(folder.Folder());
        report->SetMessageSink({});
        args.report = report;
        PartsImportEngine engine(args);
        return engine.Run();
    }

    TempFolder folder;
    std::unique_ptr<CPKRDoc> doc;
    // The labor list's target fields as the list describes them; the built-in ones when empty.
    ImportFieldMap laborFields;
    MilledPartHydrator::DxfReader dxfReader;
    std::shared_ptr<PartsImportReportingTool> report;
    CScriptedPromptProvider prompts;
    // Declared after prompts, so it is destroyed first and the provider outlives the scope that
    // points to it.
    CPromptProviderScope promptScope{&prompts};
};
