/*
 * Ties a document class, a frame class and a view class to one resource id and creates them
 * through their runtime classes. The single-document template keeps one document and one frame
 * handle and reuses both: OpenDocumentFile first lets the old document save, creates whatever is
 * absent, then loads or resets the document and finally updates the frame. Its failure paths
 * decide whether the old document, a fresh one or nothing remains.
 */
#include "platform/ui/CDocTemplate.h"

#include "platform/ui/CDocument.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CView.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/CWinApp.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

namespace
{
constexpr LPCTSTR UntitledTitle = L"Untitled";
}

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
    if (nIDResource)
        m_strDocStrings.LoadString(nIDResource);
}

CDocTemplate::~CDocTemplate() = default;

// Returns the index-th newline-separated part of the resource string. For "Main\nNote\nFiles" and
// index 1, the loop moves start to 5, the next newline is at 9, and "Note" results. A part that is
// empty gives FALSE, just like one that does not exist.
BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    rString.Empty();
    int start = 0;
    for (int i = 0; i < static_cast<int>(index); ++i)
    {
        const int next = m_strDocStrings.Find(L'\n', start);
        if (next < 0)
            return FALSE;
        start = next + 1;
    }
    const int end = m_strDocStrings.Find(L'\n', start);
    rString = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
    return !rString.IsEmpty();
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (!m_pDocClass)
        return nullptr;
    auto* doc = dynamic_cast<CDocument*>(m_pDocClass->CreateObject());
    if (doc)
        AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd*)
{
    if (!m_pFrameClass)
        return nullptr;
    auto* frame = dynamic_cast<CFrameWnd*>(m_pFrameClass->CreateObject());
    if (!frame)
        return nullptr;
    // The context carries the document and view class to LoadFrame, for use while the frame's
    // window is being created.
    CCreateContext context;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    context.m_pCurrentFrame = frame;
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
    {
        // A frame whose window never came is not deleted by its window.
        if (!frame->m_hWnd)
            delete frame;
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString title;
    if (!GetDocString(title, fileNewName) || title.IsEmpty())
        title = UntitledTitle;
    pDocument->SetTitle(title);
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    // A document that has since been attached to another template keeps that link.
    if (pDoc->m_pDocTemplate == this)
        pDoc->m_pDocTemplate = nullptr;
}

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    // The frame goes first, and m_pOnlyDoc is read only afterwards, so a document taken out by
    // RemoveDocument in the meantime is not deleted here.
    if (CWnd* frame = CWnd::FromHandle(m_hFrame))
        frame->DestroyWindow();
    if (m_pOnlyDoc)
    {
        CDocument* doc = m_pOnlyDoc;
        // Both links are cut before the delete, so neither side refers to the other while the
        // document is torn down.
        m_pOnlyDoc = nullptr;
        doc->m_pDocTemplate = nullptr;
        delete doc;
    }
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

// Only forgets the document; deleting it is left to the caller.
void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = nullptr;
}

// Returns the document, or null when the user keeps the old one, creation fails or loading fails.
// A null or empty path means a new, untitled document.
CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bAddToMRU, BOOL bMakeVisible)
{
    CDocument* doc = nullptr;
    CFrameWnd* frame = nullptr;
    BOOL createdDoc = FALSE;
    BOOL createdFrame = FALSE;
    if (m_pOnlyDoc)
    {
        doc = m_pOnlyDoc;
        // A refusal here leaves the old document and its frame untouched.
        if (!doc->SaveModified())
            return nullptr;
        frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(m_hFrame));
    }
    else
    {
        doc = CreateNewDocument();
        createdDoc = TRUE;
    }
    if (!doc)
        return nullptr;
    if (!frame)
    {
        frame = CreateNewFrame(doc, nullptr);
        if (!frame)
        {
            if (createdDoc)
            {
                // Removed before the delete so that m_pOnlyDoc does not keep pointing at freed
                // memory.
                RemoveDocument(doc);
                delete doc;
            }
            return nullptr;
        }
        createdFrame = TRUE;
        m_hFrame = frame->m_hWnd;
    }
    if (!lpszPathName || !*lpszPathName)
    {
        SetDefaultTitle(doc);
        if (!doc->OnNewDocument())
        {
            if (createdFrame)
                frame->DestroyWindow();
            return nullptr;
        }
        doc->OnDocumentEvent(CDocument::onAfterNewDocument);
    }
    else
    {
        CWaitCursor wait;
        const BOOL wasModified = doc->IsModified();
        // Cleared so that the flag can serve as a probe: if it is set after a failed open, reading
        // had already begun to change the document. The earlier value is kept for the case where
        // it had not.
        doc->SetModifiedFlag(FALSE);
        if (!doc->OnOpenDocument(lpszPathName))
        {
            if (createdFrame)
            {
                frame->DestroyWindow();
                // With the handle cleared, the next call creates a new frame.
                m_hFrame = nullptr;
            }
            else if (!doc->IsModified())
                // Nothing was read: the old document stands as it was.
                doc->SetModifiedFlag(wasModified);
            else
            {
                // Part of the file was read: a fresh document takes its place.
                SetDefaultTitle(doc);
                if (!doc->OnNewDocument())
                {
                    frame->DestroyWindow();
                    m_hFrame = nullptr;
                }
            }
            return nullptr;
        }
        doc->SetPathName(lpszPathName, bAddToMRU);
        doc->OnDocumentEvent(CDocument::onAfterOpenDocument);
    }
    CWinApp* app = AfxGetApp();
    // Set before the frame's first update, so code run by that update already finds the main
    // window.
    if (createdFrame && app && !app->m_pMainWnd)
        app->m_pMainWnd = frame;
    InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}

BOOL CSingleDocTemplate::SaveAllModified()
{
    // With no document there is nothing to save, which counts as success.
    return m_pOnlyDoc ? m_pOnlyDoc->SaveModified() : TRUE;
}

void CSingleDocTemplate::CloseAllDocuments(BOOL)
{
    // Empties the document but keeps the object and its frame, ready for the next
    // OpenDocumentFile.
    if (m_pOnlyDoc)
        m_pOnlyDoc->DeleteContents();
}
