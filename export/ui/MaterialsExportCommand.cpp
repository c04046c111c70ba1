/*
 * Takes the raw-materials export from pending edits to a written file and a closing message. Run
 * drives the steps, and a cancel in either dialog ends it before a file is written. The stored
 * preferences carry the settings from one export to the next.
 */
#include "export/ui/MaterialsExportCommand.h"

#include "export/ui/IMaterialsExportView.h"
#include "foundation/PreferenceIds.h"
#include "platform/core/Prompt.h"
#include "shell/IViewMgr.h"
#include "shell/ViewFactoryRegistry.h"

#include <utility>

namespace materialsExport
{
namespace
{
// The file dialog's kind for comma-separated files.
constexpr int CsvFileKind = 0;
constexpr int ExportSucceededTextId = 4254;
constexpr int ExportFailedTextId = 4249;
} // namespace

MaterialsExportCommand::MaterialsExportCommand(IViewMgr* viewMgr,
                                               MaterialsCsvExport::IteratorFactory iterators,
                                               UserPrefsBase& prefs)
    : m_viewMgr(viewMgr), m_iterators(std::move(iterators)), m_prefs(prefs)
{
}

void MaterialsExportCommand::Run()
{
    m_viewMgr->CommitEdits();
    MaterialsExportSettings settings;
    if (!AskSettings(settings))
        return;
    CString path;
    if (!m_viewMgr->AskFileName(true, CsvFileKind, PrefId::FolderExport, path))
        return;
    Export(settings, path);
}

bool MaterialsExportCommand::AskSettings(MaterialsExportSettings& settings)
{
    // The caller's settings are overwritten here even if the dialog is then cancelled.
    settings = MaterialsExportSettings::Load(m_prefs);
    const auto view = std::dynamic_pointer_cast<IMaterialsExportView>(
        ViewFactoryRegistry::GetInstance().Create(IMaterialsExportView::FactoryName, nullptr));
    // The cast also gives null for a view of another type; Run then ends as after a cancel,
    // without a message.
    if (!view)
        return false;
    view->SetPresenter(this);
    view->Init(settings);
    if (!view->ShowModal())
        return false;
    settings = view->GetSettings();
    // Saved as soon as the dialog closes with OK, so the choices are kept even if the file dialog
    // is cancelled or the write fails.
    settings.Save(m_prefs);
    return true;
}

TextRows MaterialsExportCommand::BuildRows(const MaterialsExportSettings& settings) const
{
    return MaterialsCsvExport::BuildRows(settings, m_iterators);
}

bool MaterialsExportCommand::Export(const MaterialsExportSettings& settings, const CString& path)
{
    const bool written = MaterialsCsvExport::Export(settings, path, m_iterators, m_prefs);
    m_viewMgr->ShowResourceMessage(written ? ExportSucceededTextId : ExportFailedTextId, MB_OK);
    return written;
}
} // namespace materialsExport
