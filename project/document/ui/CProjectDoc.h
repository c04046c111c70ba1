#pragma once

#include "platform/ui/CDocument.h"
#include "project/document/CPKRDoc.h"

#include <memory>

class IProjectMainView;

// The one project document of the window framework: it owns the open project (CPKRDoc) and
// runs its new, open, save, save-as and close. A failed open leaves the project that was open as
// it was and keeps the file out of the recent-file list; a failed save leaves the old file whole.
class CProjectDoc : public CDocument
{
    DECLARE_DYNCREATE(CProjectDoc)

public:
    CProjectDoc();
    ~CProjectDoc() override;

    CPKRDoc& GetProject() { return *m_project; }
    // The main view among the document's views, or null.
    IProjectMainView* GetMainView() const;
    bool IsInitialised() const { return m_initialised; }

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    void OnDocumentEvent(DocumentEvent deEvent) override;
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
    void OnCloseDocument() override;
    BOOL SaveModified() override;
    BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE) override;
    BOOL DoFileSave() override;
    BOOL IsModified() override;
    void SetModifiedFlag(BOOL bModified = TRUE) override;

private:
    void OnSaveAs();
    void ResetViews(IProjectMainView& view);

    std::unique_ptr<CPKRDoc> m_project;
    bool m_initialised = false;
};
