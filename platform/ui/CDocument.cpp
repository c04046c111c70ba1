/*
 * Runs a document's life cycle: reset, load, save, save prompt and close. Menu commands enter
 * through the handlers mapped in the constructor; saving goes from there through DoFileSave and
 * DoSave to OnSaveDocument, which streams Serialize through an archive over the file from GetFile.
 * That file is owned by the caller until ReleaseFile closes or aborts it and deletes it. Path,
 * title, modified flag and view list are the shared state: the flag decides whether closing asks,
 * and a title change is passed on to the frames of the attached views.
 */
#include "platform/ui/CDocument.h"

#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CDocTemplate.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CView.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/CWinApp.h"

#include <algorithm>
#include <memory>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

namespace
{

// The %1 is replaced by the document's name in SaveModified.
constexpr LPCTSTR AskToSave = L"Save changes to %1?";
constexpr LPCTSTR FailedToOpen = L"Failed to open document.";
constexpr LPCTSTR FailedToSave = L"Failed to save document.";

// Takes the part after the last separator of either kind, so "C:\docs/a.txt" gives "a.txt".
// ReverseFind returns -1 for a separator that does not occur; when both are missing the whole path
// is the name.
CString FileNameOf(const CString& path)
{
    const int slash = std::max(path.ReverseFind(L'/'), path.ReverseFind(L'\\'));
    return slash < 0 ? path : path.Mid(slash + 1);
}

} // namespace

CDocument::CDocument()
{
    // The handlers are not virtual, but they work through virtual methods such as DoFileSave,
    // DoSave and SaveModified, so a derived class changes a command by overriding those.
    MapCommand(ID_FILE_SAVE, [this] { OnFileSave(); });
    MapCommand(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
    MapCommand(ID_FILE_CLOSE, [this] { OnFileClose(); });
}

CDocument::~CDocument()
{
    // The document does not own its views. Clearing their back pointers keeps a view that outlives
    // the document from reaching a destroyed object.
    for (CView* view : m_viewList)
        view->m_pDocument = nullptr;
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

// Reuses the same object for an empty document. With the path emptied, the next save asks for a
// name.
BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

// On success the caller owns the file and must hand it to ReleaseFile. On failure the result is
// null and, if ppError is given, the caller owns the exception stored there; otherwise it is freed
// here.
CFile* CDocument::GetFile(LPCTSTR lpszFileName, UINT nOpenFlags, CException** ppError)
{
    auto file = std::make_unique<CFile>();
    auto error = std::make_unique<CFileException>();
    if (!file->Open(lpszFileName, nOpenFlags, error.get()))
    {
        if (ppError)
            *ppError = error.release();
        return nullptr;
    }
    return file.release();
}

// Close may throw, and then the delete is not reached. The file is therefore still alive for the
// callers' catch blocks, which call again with bAbort set.
void CDocument::ReleaseFile(CFile* pFile, BOOL bAbort)
{
    if (!pFile)
        return;
    if (bAbort)
        pFile->Abort();
    else
        pFile->Close();
    delete pFile;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    CException* openError = nullptr;
    CFile* file = GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &openError);
    if (!file)
    {
        const std::unique_ptr<CException> error(openError);
        ReportSaveLoadException(lpszPathName, error.get(), FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    // The old contents go after the file has been opened, so a file that cannot be opened leaves
    // the current document untouched.
    DeleteContents();
    // Marked changed while it is read: a failure part way leaves a document that is not the file's.
    SetModifiedFlag();
    try
    {
        CWaitCursor wait;
        if (file->GetLength() != 0)
        {
            // With bNoFlushOnDelete, an archive destroyed while an exception unwinds does not
            // flush. Its scope ends before ReleaseFile deletes the file beneath it.
            CArchive loadArchive(file, CArchive::load | CArchive::bNoFlushOnDelete);
            loadArchive.m_pDocument = this;
            Serialize(loadArchive);
            loadArchive.Close();
        }
        ReleaseFile(file, FALSE);
    }
    catch (CException& e)
    {
        // The archive has already been destroyed here. Whatever was read before the failure is
        // dropped, so no half-loaded data stays in the document.
        ReleaseFile(file, TRUE);
        DeleteContents();
        ReportSaveLoadException(lpszPathName, &e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    catch (const std::exception&)
    {
        ReleaseFile(file, TRUE);
        DeleteContents();
        ReportSaveLoadException(lpszPathName, nullptr, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    CException* openError = nullptr;
    CFile* file =
        GetFile(lpszPathName,
                CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::modeAtomic, &openError);
    if (!file)
    {
        const std::unique_ptr<CException> error(openError);
        ReportSaveLoadException(lpszPathName, error.get(), TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    try
    {
        CWaitCursor wait;
        CArchive saveArchive(file, CArchive::store | CArchive::bNoFlushOnDelete);
        saveArchive.m_pDocument = this;
        Serialize(saveArchive);
        // Close flushes the buffered data and must come before ReleaseFile, which commits and
        // deletes the file the archive writes to.
        saveArchive.Close();
        // Closing commits the new file over the old one; until then the old one stands.
        ReleaseFile(file, FALSE);
    }
    catch (CException& e)
    {
        ReleaseFile(file, TRUE);
        ReportSaveLoadException(lpszPathName, &e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    catch (const std::exception&)
    {
        ReleaseFile(file, TRUE);
        ReportSaveLoadException(lpszPathName, nullptr, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    // Reached after the commit has succeeded; a failed save returns earlier and the document stays
    // modified.
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // Views go with their frames; a single-document frame stays for the next document.
    const std::vector<CView*> views = m_viewList;
    // Walks a copy of the list, as destroying a frame can detach its views. The main window is
    // skipped, and the document object itself is not deleted here.
    for (CView* view : views)
        if (CFrameWnd* frame = view->GetParentFrame(); frame && frame != AfxGetMainWnd())
            frame->DestroyWindow();
    DeleteContents();
    OnDocumentEvent(onAfterCloseDocument);
}

void CDocument::OnDocumentEvent(DocumentEvent) {}

// TRUE means the caller may go on: nothing was changed, the save worked, or the user chose No. In
// the last case the modified flag stays set.
BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString name = m_strPathName.IsEmpty() ? m_strTitle : FileNameOf(m_strPathName);
    CString prompt(AskToSave);
    prompt.Replace(L"%1", name);
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION, AFX_IDP_ASK_TO_SAVE))
    {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        return TRUE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd*)
{
    return SaveModified();
}

// Works on its own copy of the path, which the prompt may change. A cancelled prompt and a failed
// save both give FALSE, leaving path and title as they were.
BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    CString newName = lpszPathName;
    if (newName.IsEmpty())
    {
        newName = m_strPathName;
        // Proposes a name for a document that has no file yet, from its title and the template's
        // first extension: title "Report" with ".txt;.log" gives "Report.txt". With bReplace FALSE
        // the proposal stays empty.
        if (bReplace && newName.IsEmpty())
        {
            newName = m_strTitle;
            CString ext;
            if (m_pDocTemplate && m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt) &&
                !ext.IsEmpty())
            {
                const int semicolon = ext.Find(L';');
                if (semicolon >= 0)
                    ext = ext.Left(semicolon);
                newName += ext;
            }
        }
        CWinApp* app = AfxGetApp();
        if (!app ||
            !app->DoPromptFileName(newName, 0, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT,
                                   FALSE, m_pDocTemplate))
            return FALSE;
    }
    if (!OnSaveDocument(newName))
        return FALSE;
    // Follows the successful save, so the document never takes on a path that could not be
    // written. Without bReplace it keeps its old path and title.
    if (bReplace)
        SetPathName(newName);
    OnDocumentEvent(onAfterSaveDocument);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    // If the status cannot be read, for instance because the file was deleted, the document is
    // saved to its old path without asking.
    CFileStatus status;
    // A new document, or one whose file has become read-only, asks where to save.
    if (m_strPathName.IsEmpty() ||
        (CFile::GetStatus(m_strPathName, status) && (status.m_attribute & CFile::readOnly)))
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

void CDocument::ReportSaveLoadException(LPCTSTR, CException* e, BOOL bSaving, UINT)
{
    CString message;
    // A null exception, as passed for standard exceptions, or one without text falls back to the
    // general message.
    if (e)
        message = e->GetErrorMessage();
    if (message.IsEmpty())
        message = bSaving ? FailedToSave : FailedToOpen;
    AfxMessageBox(message, MB_ICONEXCLAMATION);
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    UpdateFrameCounts();
}

// Setting a path also replaces the title with the file name, which refreshes the frame titles
// through SetTitle.
void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    m_strPathName = lpszPathName;
    SetTitle(FileNameOf(m_strPathName));
    if (bAddToMRU)
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(m_strPathName);
}

void CDocument::AddView(CView* pView)
{
    // Null and already attached views are ignored, so a view is listed once and gets one update
    // per pass.
    if (!pView || std::find(m_viewList.begin(), m_viewList.end(), pView) != m_viewList.end())
        return;
    m_viewList.push_back(pView);
    pView->m_pDocument = this;
    UpdateFrameCounts();
}

void CDocument::RemoveView(CView* pView)
{
    std::erase(m_viewList, pView);
    // The back pointer is cleared only if it still points here; a view that already belongs to
    // another document keeps that link.
    if (pView && pView->m_pDocument == this)
        pView->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // An OnUpdate may attach or detach views. The copy keeps the loop valid, and the lookup in the
    // live list skips a view removed meanwhile; one added during the pass is not called.
    const std::vector<CView*> views = m_viewList;
    for (CView* view : views)
        if (view != pSender && std::find(m_viewList.begin(), m_viewList.end(), view) != m_viewList.end())
            view->OnUpdate(pSender, lHint, pHint);
}

void CDocument::UpdateFrameCounts()
{
    for (CView* view : m_viewList)
        if (CFrameWnd* frame = view->GetParentFrame())
            frame->OnUpdateFrameTitle(TRUE);
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    DoSave(nullptr);
}

void CDocument::OnFileClose()
{
    // A cancelled prompt or a failed save stops the close before anything is destroyed.
    if (!SaveModified())
        return;
    OnCloseDocument();
}
