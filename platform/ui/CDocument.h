#pragma once

#include "platform/core/CString.h"
#include "platform/ui/CCmdTarget.h"

#include <vector>

class CArchive;
class CDocTemplate;
class CException;
class CFile;
class CFrameWnd;
class CView;

// The data of one document and its file. Opening marks the document modified while it is read,
// skips reading for an empty file and clears the mark on success; saving goes through the atomic
// writer, so a failed save leaves the file on disk as it was.
class CDocument : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocument)

public:
    enum DocumentEvent
    {
        onAfterNewDocument = 0,
        onAfterOpenDocument = 1,
        onAfterSaveDocument = 2,
        onAfterCloseDocument = 3
    };

    CDocument();
    ~CDocument() override;

    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    virtual void OnDocumentEvent(DocumentEvent deEvent);
    // Asks to save changes; FALSE when the user cancelled (or the save failed).
    virtual BOOL SaveModified();
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    // Saves to the path; a null path asks for one. bReplace makes the path the document's own.
    virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
    // Saves to the document's file; a document without one, or whose file is read-only, asks for a name.
    virtual BOOL DoFileSave();
    virtual void ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);
    // The file a document is read from or written to (the atomic writer when saving).
    virtual CFile* GetFile(LPCTSTR lpszFileName, UINT nOpenFlags, CException** ppError);
    virtual void ReleaseFile(CFile* pFile, BOOL bAbort);

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    void ClearPathName() { m_strPathName.Empty(); }
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    const std::vector<CView*>& GetViews() const { return m_viewList; }
    // Every view but the sender hears OnUpdate with the hint.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0L, CObject* pHint = nullptr);
    virtual void UpdateFrameCounts();

    void OnFileSave();
    void OnFileSaveAs();
    void OnFileClose();

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    BOOL m_bModified = FALSE;
    BOOL m_bAutoDelete = TRUE;
    BOOL m_bEmbedded = FALSE;

protected:
    std::vector<CView*> m_viewList;
};

// Framework prompts, with the system's texts.
constexpr UINT AFX_IDP_ASK_TO_SAVE = 0xF103;
constexpr UINT AFX_IDP_FAILED_TO_OPEN_DOC = 0xF104;
constexpr UINT AFX_IDP_FAILED_TO_SAVE_DOC = 0xF105;
