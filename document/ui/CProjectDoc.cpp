#include "document/ui/CProjectDoc.h"

#include "commands/CmdHistory.h"
#include "commands/CommandExecutionScope.h"
#include "commands/DefaultUpdateInfo.h"
#include "document/DocumentLifecycle.h"
#include "document/ui/IProjectMainView.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ResourceText.h"
#include "foundation/UserPrefsBase.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "platform/ui/CDocTemplate.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CView.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/CWinApp.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CProjectDoc, CDocument)

namespace
{
// The extra flag word of the notification that follows an open.
constexpr uint64_t OpenedExtraFlags = 1;

CString DefaultExtension(const CDocTemplate* docTemplate)
{
    CString extension;
    if (docTemplate && docTemplate->GetDocString(extension, CDocTemplate::filterExt))
    {
        const int semicolon = extension.Find(L';');
        if (semicolon >= 0)
            extension = extension.Left(semicolon);
        return extension;
    }
    return L"." + GetResourceText(DocumentLifecycle::ProjectExtensionTextId);
}

bool IsReadOnlyOrMissing(const CString& path)
{
    CFileStatus status;
    return path.IsEmpty() || !CFile::GetStatus(path, status) || (status.m_attribute & CFile::readOnly) != 0;
}
} // namespace

CProjectDoc::CProjectDoc() : CProjectDoc(ProjectDocServices{}) {}

CProjectDoc::CProjectDoc(const ProjectDocServices& services)
    : m_project(std::make_unique<CPKRDoc>(services.project, static_cast<IProjectViews*>(this))),
      m_optimizer(services.optimizer)
{
    MapCommand(ID_FILE_SAVE_AS, [this] { OnSaveAs(); });
}

CProjectDoc::~CProjectDoc() = default;

void CProjectDoc::UpdateViews(const UpdateHint& hint)
{
    // Every change the project reports reaches the views as one hint object.
    UpdateHint copy(hint);
    UpdateAllViews(nullptr, 0, &copy);
}

bool CProjectDoc::CanEditMaterials()
{
    IProjectMainView* view = GetMainView();
    return view == nullptr || view->CanEditMaterials();
}

IProjectMainView* CProjectDoc::GetMainView() const
{
    for (CView* view : m_viewList)
        if (auto* main = dynamic_cast<IProjectMainView*>(view))
            return main;
    return nullptr;
}

void CProjectDoc::ResetViews(IProjectMainView& view)
{
    view.ResetForNewDocument();
    UpdateAllViews(nullptr, 0, nullptr);
}

BOOL CProjectDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    m_project->ClearProject();
    if (IProjectMainView* view = GetMainView(); m_initialised && view && view->GetStateFlag())
    {
        view->ClearGrids();
        UpdateAllViews(nullptr, 0, nullptr);
        view->ResetForNewDocument();
    }
    SetTitle(GetResourceText(DocumentLifecycle::UntitledTextId));
    m_initialised = true;
    return TRUE;
}

BOOL CProjectDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    ProjectFile::LoadError error;
    try
    {
        CWaitCursor wait;
        // The project is read into contents of its own and replaces the open one only when the
        // whole file was read.
        error = m_project->Open(lpszPathName);
    }
    catch (CException& e)
    {
        ReportSaveLoadException(lpszPathName, &e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    catch (const std::exception&)
    {
        ReportSaveLoadException(lpszPathName, nullptr, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    if (error.failed)
    {
        ProjectFile::ShowDocumentLoadError(error);
        return FALSE;
    }
    m_initialised = true;
    IProjectMainView* view = GetMainView();
    const bool viewReady = view && view->GetStateFlag();
    if (viewReady)
        ResetViews(*view);
    {
        // One notification for the whole opened project when the scope closes.
        const auto scope = GetCmdHistory().BeginNotifyScope(HintFlags::WholeProject, OpenedExtraFlags,
                                                            std::make_shared<DefaultUpdateInfo>());
    }
    SetModifiedFlag(FALSE);
    if (viewReady)
        view->AfterDocumentOpened();
    return TRUE;
}

bool CProjectDoc::NewProjectFromImportFile(const CString& path, IPartsImport& import)
{
    CDocTemplate* docTemplate = GetDocTemplate();
    if (docTemplate == nullptr || docTemplate->OpenDocumentFile(nullptr) != this)
        return false;
    const DocumentLifecycle::TakeOver named = m_project->NewProjectFromImport(path, import);
    if (!named.applies)
        return false;
    // A ".pkd" of that name already there is never overwritten unasked: the first save asks.
    if (named.path.IsEmpty())
        ClearPathName();
    else
        SetPathName(named.path, FALSE);
    SetTitle(named.title);
    SetModifiedFlag(TRUE);
    return true;
}

void CProjectDoc::OnDocumentEvent(DocumentEvent deEvent)
{
    CDocument::OnDocumentEvent(deEvent);
    if (deEvent != onAfterOpenDocument)
        return;
    const DocumentLifecycle::TakeOver takeOver = DocumentLifecycle::TakeOverReducedEdition(GetPathName());
    if (!takeOver.applies)
        return;
    // The reduced-edition file stays in the recent-file list and on disk; the project is saved as
    // the ".pkd" beside it, or under a name the user gives when that one is taken.
    if (takeOver.path.IsEmpty())
        ClearPathName();
    else
        SetPathName(takeOver.path, FALSE);
    SetTitle(takeOver.title);
    SetModifiedFlag(TRUE);
}

BOOL CProjectDoc::OnSaveDocument(LPCTSTR lpszPathName)
{
    if (IProjectMainView* view = GetMainView())
        view->PrepareSave();
    int osError = 0;
    try
    {
        CWaitCursor wait;
        if (m_project->Save(lpszPathName, &osError))
            return TRUE;
    }
    catch (CException& e)
    {
        ReportSaveLoadException(lpszPathName, &e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    catch (const std::exception&)
    {
        ReportSaveLoadException(lpszPathName, nullptr, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    CFileException failure(CFileException::OsErrorToException(osError), osError, lpszPathName);
    ReportSaveLoadException(lpszPathName, &failure, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
    return FALSE;
}

void CProjectDoc::OnCloseDocument()
{
    if (IProjectMainView* view = GetMainView())
    {
        view->FinishPendingEdits();
        m_project->ClearProject();
        ResetViews(*view);
    }
    else
        m_project->ClearProject();
    CDocument::OnCloseDocument();
}

BOOL CProjectDoc::SaveModified()
{
    if (!IsModified())
        return TRUE;
    switch (DocumentLifecycle::AskSaveChanges(DocumentLifecycle::SaveChangesName(GetPathName(), GetTitle())))
    {
    case DocumentLifecycle::SaveChangesAnswer::Save:
        return DoFileSave();
    case DocumentLifecycle::SaveChangesAnswer::Discard:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CProjectDoc::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    CString newName = lpszPathName;
    if (newName.IsEmpty())
    {
        newName = GetPathName();
        if (bReplace && newName.IsEmpty())
        {
            const CString extension = DefaultExtension(GetDocTemplate());
            const CString title = GetTitle();
            // A title that already is a project file name (a taken-over reduced-edition file) is
            // proposed as it stands.
            newName = title.Right(extension.GetLength()).CompareNoCase(extension) == 0
                          ? title
                          : DocumentLifecycle::ProposedFileName(title, extension);
        }
        CWinApp* app = AfxGetApp();
        if (!app ||
            !app->DoPromptFileName(newName, 0, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT,
                                   FALSE, GetDocTemplate()))
            return FALSE;
    }
    // The writer replaces the file only once the whole project is written, so a failed save has
    // nothing to delete and the file that was there stays whole.
    if (!OnSaveDocument(newName))
        return FALSE;
    if (bReplace)
        SetPathName(newName);
    OnDocumentEvent(onAfterSaveDocument);
    return TRUE;
}

BOOL CProjectDoc::DoFileSave()
{
    IProjectMainView* view = GetMainView();
    // A project converted from an older file is saved through the file dialog, so that the old file
    // is replaced only when the user chooses it there.
    if (IsReadOnlyOrMissing(GetPathName()) || m_project->IsConvertedFromOlderFile())
    {
        const BOOL saved = DoSave(nullptr, TRUE);
        if (view)
            view->OnDocumentSaved();
        return saved;
    }
    const BOOL saved = DoSave(GetPathName(), TRUE);
    if (saved && view)
        view->OnDocumentSaved();
    return saved;
}

void CProjectDoc::OnSaveAs()
{
    DoSave(nullptr, TRUE);
    if (IProjectMainView* view = GetMainView())
        view->OnDocumentSaved();
}

BOOL CProjectDoc::IsModified()
{
    return m_project->IsModified();
}

void CProjectDoc::SetModifiedFlag(BOOL bModified)
{
    CDocument::SetModifiedFlag(bModified);
    m_project->SetModifiedFlag(bModified != FALSE);
}

bool CProjectDoc::RunOptimization(int which)
{
    IProjectMainView* view = GetMainView();
    if (!view || !view->GetStateFlag() || which == 0 || m_project->IsLocked() ||
        m_project->GetOptMgr().IsFullyOptimized())
        return true;
    // Without a run nothing that needs layouts can get them.
    if (!m_optimizer)
        return false;
    const bool completed = m_optimizer->RunOptimization(*m_project, which);
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    if (completed && prefs && prefs->GetBool(PrefId::AlertSkippedParts))
    {
        const auto parts = m_project->GetMilledParts().GetParts();
        if (std::any_of(parts.begin(), parts.end(),
                        [](const CMilledPart* part) { return part->HasUnplacedCopies(); }))
            ::PostMessage(view->GetMainViewWindow(), WM_SHOW_SKIPPED_PARTS, 0, 0);
    }
    return completed;
}
