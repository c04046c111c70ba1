/*
 * Runs the raw-materials import from the closing of the project to the refresh of the views.
 * Execute passes a chain of gates in order: grid edits ended, no project open, database editable,
 * a file chosen and read, a format from the wizard, then the engine's own run. A gate that fails
 * ends the import as Cancelled or Declined, and PostUpdateNotice follows only a run that answers
 * Imported.
 */
#include "import/RawMaterialsImportCommand.h"

#include "commands/CmdHistory.h"
#include "commands/CommandExecutionScope.h"
#include "commands/DefaultUpdateInfo.h"
#include "foundation/PreferenceIds.h"
#include "import/ImportPrefs.h"
#include "import/ImportServiceRegistry.h"
#include "import/MaterialsImportEngine.h"
#include "import/RawImportSource.h"
#include "materials/CVendor.h"
#include "materials/MaterialsBase.h"

namespace
{
// Every list and the raw-materials window refresh.
constexpr uint64_t RefreshAllHints = 0xC3FFDF;
constexpr uint64_t RefreshAllExtraHints = 0x8001;

std::vector<CString> VendorNames(MaterialsBase& database)
{
    // Keeps the list's order and leaves out null, deleted and unnamed vendors; equal names are not
    // merged.
    std::vector<CString> names;
    for (const auto& vendor : database.GetVendorList())
        if (vendor && !vendor->IsDeleted() && !vendor->GetName().IsEmpty())
            names.push_back(vendor->GetName());
    return names;
}
} // namespace

std::shared_ptr<RawImportSource> RawMaterialsImportCommand::AskSource()
{
    const CString path = m_view.AskImportFileName();
    if (path.IsEmpty())
        return nullptr;
    return std::make_shared<TextFileImportSource>(path);
}

RawMaterialsImportCommand::Result RawMaterialsImportCommand::Execute()
{
    m_view.EndGridEdits();
    // The project is checked again after the question, because a yes does not prove that it
    // closed.
    if (m_view.HasOpenProject() && (!m_view.AskCloseProject() || m_view.HasOpenProject()))
        return Result::Cancelled;
    MaterialsBase* database = m_view.GetMaterials();
    if (!database || !m_view.CanEditMaterials())
        return Result::Cancelled;
    const auto source = AskSource();
    if (!source)
    {
        m_view.RefreshViews();
        return Result::Cancelled;
    }
    if (!source->Read())
        return Result::Cancelled;

    Result result = Result::Cancelled;
    // Without a format the result stays Cancelled, but the views are still refreshed below.
    if (const auto format = m_view.RunMaterialsWizard(*source, VendorNames(*database)))
    {
        // Stored before the engine runs, so the format is remembered even when the merge is then
        // declined.
        ImportPrefs::SetString(PrefId::ImportMRUMatFilter, format->GetOptions().name);
        MaterialsImportEngineArgs args;
        args.source = source;
        args.database = database;
        args.format = format;
        args.report = std::make_shared<MaterialsImportReportingTool>();
        args.report->SetLogFolder(m_view.GetLogFolder());
        // The callback holds this command by pointer, so the report must not ask after the command
        // is gone.
        args.report->SetConfirmation([this](const CString& summary, const CString& logPath) {
            return m_view.ConfirmPendingImport(summary, logPath);
        });
        const auto engine = ImportServiceRegistry::Instance().CreateMaterialsEngine(args);
        if (engine->Run() == IImportEngine::Imported)
        {
            PostUpdateNotice();
            result = Result::Imported;
        }
        else
            result = Result::Declined;
    }
    m_view.RefreshViews();
    return result;
}

void RawMaterialsImportCommand::PostUpdateNotice()
{
    // The inner block ends the notify scope before the history is cleared.
    CmdHistory& history = GetCmdHistory();
    {
        const auto scope = history.BeginNotifyScope(RefreshAllHints, RefreshAllExtraHints,
                                                    std::make_shared<DefaultUpdateInfo>());
    }
    // Nothing done before the merge can be undone over it.
    history.Clear();
}
