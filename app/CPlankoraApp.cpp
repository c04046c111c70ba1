#include "app/CPlankoraApp.h"

#include "app/CAboutDlg.h"
#include "app/CMainFrame.h"
#include "app/CPKRView.h"
#include "app/ConcreteDocConverter.h"
#include "app/ExportCommands.h"
#include "app/HelpPages.h"
#include "app/ICommandLineImport.h"
#include "app/MainImportView.h"
#include "app/MaterialsFolderHost.h"
#include "app/PlankoraSession.h"
#include "app/PrintPreferencePages.h"
#include "app/ProjectFileFilter.h"
#include "app/SingleInstanceLock.h"
#include "app/SplashScreen.h"
#include "app/ViewMgr.h"
#include "desktop/DesktopRegistration.h"
#include "document/ui/CProjectDoc.h"
#include "document/ui/CProjectDocTemplate.h"
#include "export/ui/RawMaterialsExportDlg.h"
#include "foundation/CUserPrefs.h"
#include "foundation/FileUtilities.h"
#include "foundation/PreferenceIds.h"
#include "foundation/QRTResource.h"
#include "foundation/ResourceText.h"
#include "foundation/SessionLog.h"
#include "grids/ui/CSubAssyPg.h"
#include "import/ImportServiceRegistry.h"
#include "import/KnownFormatFileImport.h"
#include "materials/CMaterials.h"
#include "materials/SharedMaterialsMgr.h"
#include "materials/SharedSettingsFile.h"
#include "materials/SizeCostFactories.h"
#include "optimize_bom/ui/COptOptionsPP.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CPrintDialog.h"
#include "preferences/ui/AdvancedProjSettingsPg.h"
#include "preferences/ui/BVFSettingsPg.h"
#include "preferences/ui/CUserPrefsPropSheet.h"
#include "shell/CommandIds.h"

#include "platform/core/SpecialFolders.h"
#include "platform/core/TextEncoding.h"

#include <filesystem>
#include <vector>

namespace
{
// The single-instance marker's name, a setting of the build.
constexpr const char* InstanceName = PK_INSTANCE_NAME;
constexpr LPCTSTR RegistryKey = L"Fernhollow Works";
// The program's version, a setting of the build.
constexpr const wchar_t* ProgramVersion = PK_PROGRAM_VERSION;
constexpr int MainWidth = 1024;
constexpr int MainHeight = 700;
constexpr int DefaultRecentFiles = 9;
constexpr UINT OpenTitleId = 0xF000;
constexpr UINT SaveAsTitleId = 0xF001;
constexpr int OpenTitleTextId = 4256;
constexpr int SaveAsTitleTextId = 4257;
constexpr DWORD OpenFlags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
constexpr LPCTSTR ProjectExtension = L"pkd";
// Window title, document name, new-file name, filter, extension and file type of the project.
constexpr LPCTSTR ProjectDocStrings =
    L"\nProject\nUntitled\nPlankora Projects (*.pkd)\n.pkd\nPlankora.Project\nPlankora Project";

void Log(const CString& text)
{
    SessionLog::Instance().Log(0, text);
}

void CommitActiveEdits(CPKRView* view)
{
    if (view != nullptr)
        if (IViewMgr* viewMgr = view->GetViewMgr())
            viewMgr->CommitEdits();
}
} // namespace

CPlankoraApp::CPlankoraApp() : CWinApp(L"Plankora")
{
    MapCommand(CmdId::AppAbout, [this] { OnAppAbout(); });
    MapCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    MapCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    MapCommand(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
}

void CPlankoraApp::OnFileNew()
{
    // The open edit is part of the project the save question is about.
    CommitActiveEdits(GetMainView());
    CWinApp::OnFileNew();
}

void CPlankoraApp::OnFilePrintSetup()
{
    CPrintDialog dialog(TRUE);
    dialog.DoModal();
    if (CPKRView* view = GetMainView())
        view->RedrawGrids();
}

void CPlankoraApp::OnFileOpen()
{
    CString fileName;
    if (PromptForProjectFile(fileName, OpenTitleId, OpenFlags, TRUE, GetDocTemplate()))
    {
        OpenDocumentFile(fileName);
        return;
    }
    if (CPKRView* view = GetMainView())
        view->RedrawGrids();
}

BOOL CPlankoraApp::PromptForProjectFile(CString& fileName, UINT titleId, DWORD flags, BOOL open,
                                        CDocTemplate* /*docTemplate*/)
{
    const auto imports = ImportServiceRegistry::Instance().CreateIntegratedImportSvc();
    CFileDialog dialog(open, ProjectExtension, fileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | flags,
                       ProjectFileFilter(open != FALSE, *imports), AfxGetMainWnd());
    CString title;
    if (titleId == SaveAsTitleId)
        title = GetResourceText(SaveAsTitleTextId);
    else if (titleId == OpenTitleId)
        title = GetResourceText(OpenTitleTextId);
    else
        title.LoadString(titleId);
    dialog.m_ofn.lpstrTitle = title;
    dialog.m_ofn.lpstrInitialDir = UserPrefsBase::GetInstance()->GetString(PrefId::FolderProjects);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    fileName = dialog.GetPathName();
    return TRUE;
}

BOOL CPlankoraApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                    CDocTemplate* pTemplate)
{
    const UINT title = nIDSTitle != 0 ? nIDSTitle : (bOpenFileDialog ? OpenTitleId : SaveAsTitleId);
    return PromptForProjectFile(fileName, title, lFlags, bOpenFileDialog, pTemplate);
}

CDocument* CPlankoraApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    CommitActiveEdits(GetMainView());
    const CString path = lpszFileName != nullptr ? lpszFileName : L"";
    if (ImportServiceRegistry::Instance().CreateIntegratedImportSvc()->IsKnownFormatFile(path))
        return ImportFileAsNewProject(path);
    return CWinApp::OpenDocumentFile(lpszFileName);
}

CDocument* CPlankoraApp::ImportFileAsNewProject(const CString& path)
{
    CommitActiveEdits(GetMainView());
    CPKRView* view = GetMainView();
    ViewMgr* viewMgr = view != nullptr ? view->GetManager() : nullptr;
    auto* document = view != nullptr ? dynamic_cast<CProjectDoc*>(view->GetDocument()) : nullptr;
    if (viewMgr == nullptr || document == nullptr)
        return nullptr;
    KnownFormatFileImport import(viewMgr->GetImportView());
    document->NewProjectFromImportFile(path, import);
    return document;
}

void CPlankoraApp::OnAppAbout()
{
    CAboutDlg about(GetMainView(), AfxGetMainWnd());
    about.DoModal();
}

CPlankoraApp::~CPlankoraApp() = default;

CPKRView* CPlankoraApp::GetMainView() const
{
    return m_session ? m_session->GetMainView().GetView() : nullptr;
}

BOOL CPlankoraApp::InitInstance()
{
    // A second instance ends before it touches anything: no window, no log line, no file.
    m_instance = std::make_unique<SingleInstanceLock>(InstanceName);
    if (!m_instance->IsFirst())
    {
        m_refused = true;
        return FALSE;
    }
    if (!CWinApp::InitInstance())
        return FALSE;
    Log(L"App Startup");
    Log(ProgramVersion);

    SplashScreen splash;
    splash.Show(CString());
    SetRegistryKey(RegistryKey);
    RegisterFactories();
    // The session comes before any file is read: it holds the readers of older projects and databases.
    m_session = std::make_unique<PlankoraSession>();
    CUserPrefsPropSheet::SetServices(m_session.get());
    MaterialsFolderHost::InstallFolderCheck();
    Log(L"Factories initialized");

    // On a first run the shipped default database becomes the user's database.
    CMaterials::SetProgramDatabaseFolder(GetProgramDataFolder());
    CUserPrefs* prefs = CUserPrefs::CreateInstance(
        GetProgramFolder(), [](const CString& folder) { return CMaterials::CopyDefaultDatabase(folder); });
    prefs->Load();
    Log(L"User Prefs initialized");
    LoadStdProfileSettings(static_cast<UINT>(
        prefs->GetInt(PrefId::MiscMRUCount) > 0 ? prefs->GetInt(PrefId::MiscMRUCount) : DefaultRecentFiles));
    QRTResource::CreateInstance();
    // The DXF layer names default to texts of the user's language, known only now.
    prefs->RegisterDxfLayerNames();
    Log(L"Localizable prefs loaded");
    SharedSettingsFile::GetInstance().Load();
    Log(L"Shared settings mgr loaded");
    LoadMaterials();
    Log(L"Materials loaded.");

    CProjectDocTemplate* projectTemplate =
        m_session->MakeDocTemplate(0, RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CPKRView));
    projectTemplate->SetDocStrings(ProjectDocStrings);
    AddDocTemplate(projectTemplate);
    RegisterProjectFileType();
    // Every dialog's Help button and F1 open the dialog's page of the manual.
    CDialog::SetHelpHandler(&HelpPages::ShowForDialog);

    ParseCommandLine(m_cmdInfo, m_arguments);
    splash.DestroyWindow();

    // The first, empty project makes the main window.
    OnFileNew();
    CWnd* frame = AfxGetMainWnd();
    if (!frame)
        return FALSE;
    frame->MoveWindow(0, 0, MainWidth, MainHeight);
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();

    if (m_cmdInfo.IsImportRequested())
    {
        Log(L"Before Posting COMMANDLINE_IMPORT");
        // Runs from the message loop, once the main window is up.
        frame->PostMessage(CMainFrame::WM_COMMANDLINE_IMPORT);
        return TRUE;
    }
    if (m_cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen)
    {
        Log(L"Before ProcessShellCommand()");
        // A project that cannot be opened is reported by the document; the empty one stays.
        OpenDocumentFile(m_cmdInfo.m_strFileName);
    }
    return TRUE;
}

void CPlankoraApp::RegisterProjectFileType()
{
    std::vector<wchar_t> buffer(4096, L'\0');
    const DWORD copied = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (copied == 0 || copied >= buffer.size())
        return;
    const std::filesystem::path program(ToUtf8(CString(buffer.data(), static_cast<int>(copied))));
    if (program.filename() != PK_PROGRAM_FILE_NAME)
        return;
    if (!DesktopRegistration::Register(DesktopRegistration::UserDataFolder(), program.string()).written)
        Log(L"The project file type could not be registered with the desktop");
}

void CPlankoraApp::RegisterFactories()
{
    SetDocumentConverter(std::make_shared<ConcreteDocConverter>());
    RegisterSizeCostFactories();
    COptOptionsPP::Register();
    // The engines every import of parts and raw materials runs.
    ImportEngineFactory();
    RegisterViewFactories();
    CSubAssyPg::Register();
    BVFSettingsPg::Register();
    AdvancedProjSettingsPg::Register();
    RegisterPrintPreferencePages();
}

void CPlankoraApp::RegisterViewFactories()
{
    // The dialogs that lower layers open by interface name.
    materialsExport::RegisterMaterialsExportView();
}

void CPlankoraApp::LoadMaterials()
{
    auto* database = new CMaterials();
    SetMaterialsDatabase(database);
    database->SetFolder(UserPrefsBase::GetInstance()->GetString(PrefId::FolderRawMaterials));
    const bool localOnly = !GetNetworkSettings().GetBool(NetworkSettings::SharingEnabled);
    // A database that cannot be read is handled inside the database; start-up goes on either way.
    database->Load(false, false, localOnly);
}

const MainPanelFactories* CPlankoraApp::GetMainPanelFactories()
{
    return m_session ? &m_session->GetMainPanelFactories() : nullptr;
}

IBandingPens* CPlankoraApp::GetBandingPens()
{
    return m_session.get();
}

void CPlankoraApp::RunCommandLineImport()
{
    if (!m_cmdInfo.IsImportRequested() || !m_session)
        return;
    m_session->GetCommandLineImport().Import(m_cmdInfo);
    m_cmdInfo.ClearFlags();
}

int CPlankoraApp::ExitInstance()
{
    // The refused instance shares the running one's log and database: it leaves both alone.
    if (m_refused)
        return 0;
    Log(L"ExitInstance");
    Log(L"Before StopMonitoringNetworkStatus");
    // The watch ends before the store, so that the two never race.
    if (SharedMaterialsMgr::Exists())
        SharedMaterialsMgr::GetInstance().StopMonitoringNetworkStatus();
    // Stored whatever else ran this session: a database edited without the shared-materials
    // manager is not lost.
    if (MaterialsBase* database = GetMaterialsDatabase())
        database->StoreIfDirty();
    Log(L"Called StoreIfDirty");
    const int code = CWinApp::ExitInstance();
    m_instance.reset();
    return code;
}
