/*
 * Runs a parts import from the clipboard, a file, the command line or a file of a known format.
 * One fixed sequence gets the source, reads it, obtains a format from the wizard or from storage,
 * runs the engine and shows the results, while the derived classes answer the questions along the
 * way. A null source or null format ends the run with nothing imported. File imports note a known
 * format while creating the source, and the later choices of wizard and format depend on that
 * note.
 */
#include "import/PartsImportProcessMgr.h"

#include "foundation/SessionLog.h"
#include "import/ImportFormatStorageSvc.h"
#include "import/ImportPrefs.h"
#include "import/ImportServiceRegistry.h"
#include "import/PartsImportReportingTool.h"
#include "import/RawImportSource.h"

namespace
{
constexpr int InfoLevel = 0;
constexpr const wchar_t* CaptureSound = L"capture.wav";

// Falls back to a new service on the default folder when the registry has none, so callers needn't
// check for null.
std::shared_ptr<ImportFormatStorageSvc> Storage()
{
    auto storage = ImportServiceRegistry::Instance().GetFormatStorage();
    return storage ? storage
                   : std::make_shared<ImportFormatStorageSvc>(ImportFormatStorageSvc::DefaultFolder());
}
} // namespace

std::map<int, CString> BuildCustomFieldCaptions(const PartsImportFormat& format,
                                                const std::vector<CString>& header)
{
    std::map<int, CString> captions;
    for (const auto& [id, field] : format.GetFieldMap())
    {
        if (!field->IsCustom() || !field->TakesCaptionFromHeader())
            continue;
        // Indexing creates the entry at once, so a field with a default value or a column past the
        // header still gets an empty caption. With three header cells, column 2 takes the last one
        // and column 3 stays empty.
        CString& caption = captions[id];
        if (!field->UsesDefault() && field->GetColumn() < header.size())
            caption = header[field->GetColumn()];
    }
    return captions;
}

ImportRunResult PartsImportProcessMgr::Run()
{
    ImportRunResult result;
    m_view.EndGridEdits();
    if (!m_view.CheckProjectEditable())
        return result;
    // Must come before UseWizard, which for file imports reads the known-format flag set while the
    // source is created.
    const std::shared_ptr<RawImportSource> source = DoCreateSource();
    if (!source)
    {
        m_view.RefreshViews();
        return result;
    }
    if (!source->Read())
        return result;

    bool wizardRan = false;
    bool formatChosen = false;
    std::shared_ptr<PartsImportFormat> format;
    if (UseWizard(*source))
    {
        wizardRan = true;
        format = m_view.RunWizard(*source, WizardPresetName(), formatChosen);
    }
    else
        format = GetStoredFormat(*source);
    if (!format)
    {
        m_view.RefreshViews();
        return result;
    }
    // Recorded before the engine runs, so the source remembers the format even if nothing gets
    // imported.
    if (RememberFormatForSource())
        source->SetRecentFormatName(format->GetOptions().name);

    PartsImportEngineArgs args;
    args.source = source;
    args.target = m_view.GetImportTarget();
    args.format = format;
    args.report = std::make_shared<PartsImportReportingTool>();
    // The sink holds a plain pointer to this manager, so the report must not send messages after
    // the manager is gone.
    args.report->SetMessageSink([this](const CString& text, const CString& caption, unsigned style) {
        m_view.ShowMessage(text, caption, style);
    });
    const std::shared_ptr<IImportEngine> engine = ImportServiceRegistry::Instance().CreatePartsEngine(args);
    if (engine->Run() == IImportEngine::Imported)
    {
        if (ShowResultsWhenImported(*args.report))
            args.report->ShowResults();
        result.imported = true;
        // The header row is asked of the engine only after its run has succeeded.
        result.captions = BuildCustomFieldCaptions(*format, engine->GetHeaderRow());
    }
    else if (ShowResultsWhenNothingImported())
        args.report->ShowResults();
    m_view.RefreshViews();
    // A stored format leaves the tool bar alone; only a wizard run that reports a chosen format
    // refreshes it.
    if (wizardRan && formatChosen && UpdatesCaptureToolbar())
        m_view.RefreshCaptureToolbar();
    return result;
}

std::shared_ptr<RawImportSource> ClipboardImportProcessMgr::DoCreateSource()
{
    return std::make_shared<ClipboardImportSource>(m_view.GetClipboard());
}

ClipboardCaptureToolbarImportProcessMgr::ClipboardCaptureToolbarImportProcessMgr(IPartsImportView& view,
                                                                                 const CString& formatName,
                                                                                 bool automatic)
    : ClipboardImportProcessMgr(view), m_formatName(formatName), m_automatic(automatic)
{
}

std::shared_ptr<PartsImportFormat> ClipboardCaptureToolbarImportProcessMgr::GetStoredFormat(RawImportSource&)
{
    return Storage()->LoadPartsFormat(m_formatName, false);
}

// Run asks this once, after a successful import, which makes it the place for the sound too. A
// second call would play it again. Sound and summary have separate preferences, both on by
// default.
bool ClipboardCaptureToolbarImportProcessMgr::ShowResultsWhenImported(const PartsImportReportingTool&)
{
    if (ImportPrefs::GetBool(PrefId::ImportPlaySoundsOnCapture, true))
        m_view.PlaySoundFile(CaptureSound);
    return ImportPrefs::GetBool(PrefId::ImportShowSummaryOnCapture, true);
}

// An empty path gives no source, which ends the run. The known-format flag is set here and not
// cleared again, so a manager that has met a known file keeps skipping the wizard.
std::shared_ptr<RawImportSource> FileImportProcessMgr::CreateFileSource(const CString& path)
{
    if (path.IsEmpty())
        return nullptr;
    if (ImportServiceRegistry::Instance().CreateIntegratedImportSvc()->IsKnownFormatFile(path))
    {
        m_knownFormat = true;
        m_knownPath = path;
    }
    return std::make_shared<TextFileImportSource>(path);
}

std::shared_ptr<RawImportSource> FileImportProcessMgr::DoCreateSource()
{
    return CreateFileSource(m_view.AskImportFileName());
}

// Reached only for a known file, since otherwise the wizard supplies the format; the remembered
// path is therefore filled in.
std::shared_ptr<PartsImportFormat> FileImportProcessMgr::GetStoredFormat(RawImportSource&)
{
    return ImportServiceRegistry::Instance().CreateIntegratedImportSvc()->GetKnownFormatForFile(m_knownPath);
}

CmdLineImportProcessMgr::CmdLineImportProcessMgr(IPartsImportView& view, const ImportCommandLine& commandLine)
    : FileImportProcessMgr(view), m_commandLine(commandLine)
{
}

std::shared_ptr<RawImportSource> CmdLineImportProcessMgr::DoCreateSource()
{
    SessionLog::Instance().Log(InfoLevel, L"CmdLineImportProcessMgr::DoCreateSource()");
    return CreateFileSource(m_commandLine.path);
}

// A known format rules out the wizard whatever the switches say. With a named format the wizard
// needs its own switch, so flags 2 skip it and 2 + 8 = 10 open it. Without a name it opens unless
// the silent switch is set and the source has a recent format: flags 2 + 4 = 6 skip it only in
// that case.
bool CmdLineImportProcessMgr::UseWizard(RawImportSource& source)
{
    SessionLog::Instance().Log(InfoLevel, L"CmdLineImportProcessMgr::UseWizard()");
    if (m_knownFormat)
        return false;
    const bool named = !m_commandLine.formatName.IsEmpty();
    if (named)
        return (m_commandLine.flags & ImportCommandLine::WizardFlag) != 0;
    return !((m_commandLine.flags & ImportCommandLine::SilentFlag) != 0 && source.HasRecentFormat());
}

// A format named on the command line wins even over a known file's built-in one; the recent format
// comes last.
std::shared_ptr<PartsImportFormat> CmdLineImportProcessMgr::GetStoredFormat(RawImportSource& source)
{
    SessionLog::Instance().Log(InfoLevel, L"CmdLineImportProcessMgr::GetStoredFormat()");
    if (!m_commandLine.formatName.IsEmpty())
        return Storage()->LoadPartsFormat(m_commandLine.formatName, false);
    // A file of a known format is read with its built-in format, as Import Parts... reads it.
    if (m_knownFormat)
        return FileImportProcessMgr::GetStoredFormat(source);
    return Storage()->GetRecentPartsFormat(source);
}

std::shared_ptr<RawImportSource> IntegratedImportProcessMgr::DoCreateSource()
{
    if (m_path.IsEmpty())
        return nullptr;
    return std::make_shared<TextFileImportSource>(m_path);
}

std::shared_ptr<PartsImportFormat> IntegratedImportProcessMgr::GetStoredFormat(RawImportSource&)
{
    return ImportServiceRegistry::Instance().CreateIntegratedImportSvc()->GetKnownFormatForFile(m_path);
}

// A successful import stays quiet unless the report has DXF failures to show.
bool IntegratedImportProcessMgr::ShowResultsWhenImported(const PartsImportReportingTool& report)
{
    return report.HasDxfFailures();
}
