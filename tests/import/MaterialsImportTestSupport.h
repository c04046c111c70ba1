/*
 * Gives materials import tests a whole environment in one object: global database and command
 * history, temporary log folder and scripted prompts. A test builds a format with Format, passes
 * it with some lines to Import, then reads the outcome from the database, the report and the
 * confirmed summary, which stay in the fixture after the run. Since the database and history are
 * global, two of these fixtures should not be alive at once.
 */
#pragma once

#include "ImportTestSupport.h"

#include "import/ImportFormatStorageSvc.h"
#include "import/MaterialImportFields.h"
#include "import/MaterialsImportEngine.h"
#include "materials/CDimLumber.h"
#include "materials/CLaborMaterial.h"
#include "materials/CNonMilledMaterial.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/CVendor.h"
#include "materials/IBandingMaterial.h"
#include "materials/IDLSC.h"
#include "materials/IRLSC.h"
#include "materials/ISGSC.h"
#include "materials/NMCategory.h"

#include <memory>
#include <vector>

// An empty raw-materials database, a command history, and a materials format whose listed fields
// read from columns 0, 1, 2, ...
class MaterialsImportFixture
{
public:
    MaterialsImportFixture()
    {
        database = new CMaterials(true);
        SetMaterialsDatabase(database);
        CreateCmdHistory(nullptr);
    }
    // Commands recorded by an import can refer to materials in the database, so the history is
    // renewed while the database is still in place.
    ~MaterialsImportFixture()
    {
        CreateCmdHistory(nullptr);
        SetMaterialsDatabase(nullptr);
    }

    // The position in ids is the column: {A, B} reads A from column 0 and B from column 1, and an
    // id listed twice ends with its later column. Fields not listed keep their defaults.
    static std::shared_ptr<MaterialsImportFormat> Format(const std::vector<int>& ids,
                                                         const MaterialsImportOptions& options = {},
                                                         const CString& delimiter = L",",
                                                         bool headerRow = false)
    {
        auto format = ImportFormatStorageSvc::NewMaterialsFormat(delimiter);
        ImportOptions importOptions = format->GetOptions();
        importOptions.delimiter = delimiter;
        importOptions.headerRow = headerRow;
        format->SetOptions(importOptions);
        format->SetMaterialsOptions(options);
        for (size_t column = 0; column < ids.size(); ++column)
        {
            const auto& field = format->GetFieldMap().at(ids[column]);
            field->SetColumn(static_cast<unsigned>(column));
            // A field set to use its default would not take its value from the column just given.
            field->SetUseDefault(false);
        }
        return format;
    }

    int Import(const std::vector<CString>& lines, const std::shared_ptr<MaterialsImportFormat>& format,
               bool confirm = true)
    {
        return Import(std::make_shared<LinesSource>(lines), format, confirm);
    }
    int Import(const std::shared_ptr<RawImportSource>& source,
               const std::shared_ptr<MaterialsImportFormat>& format, bool confirm)
    {
        MaterialsImportEngineArgs args;
        args.source = source;
        args.database = database;
        args.format = format;
        // Each run gets its own report, so counts and summary belong to the latest import only.
        report = std::make_shared<MaterialsImportReportingTool>();
        report->SetLogFolder(folder.Folder());
        // Emptied first, so a run that never asks for confirmation leaves no summary from the run
        // before.
        confirmedSummary.Empty();
        report->SetConfirmation([this, confirm](const CString& summary, const CString&) {
            confirmedSummary = summary;
            return confirm;
        });
        args.report = report;
        MaterialsImportEngine engine(args);
        return engine.Run();
    }

    template <class List>
    static std::vector<CString> Names(const List& list)
    {
        std::vector<CString> names;
        for (const auto& item : list)
            names.push_back(item->GetName());
        return names;
    }

    TempFolder folder;
    CMaterials* database = nullptr;
    std::shared_ptr<MaterialsImportReportingTool> report;
    CString confirmedSummary;
    CScriptedPromptProvider prompts;
    // Declared after prompts because it holds their address: members are destroyed in reverse
    // order, so the scope ends while the provider still exists.
    CPromptProviderScope promptScope{&prompts};
};
