#pragma once

#include "document/CPKRDoc.h"
#include "document/ui/ProjectDocServices.h"
#include "platform/ui/CDocument.h"

#include <memory>

class IProjectMainView;

// The one project document of the window framework: it owns the open project (CPKRDoc) and
// runs its new, open, save, save-as and close. A failed open leaves the project that was open as
// it was and keeps the file out of the recent-file list; a failed save leaves the old file whole.
class CProjectDoc : public CDocument, private IProjectViews
{
    DECLARE_DYNCREATE(CProjectDoc)

public:
    // Posted to the main view after a run that left parts unplaced: it shows the warning.
    static constexpr UINT WM_SHOW_SKIPPED_PARTS = 0x800D;

    // Made by the framework without services: no session, no optimization run.
    CProjectDoc();
    explicit CProjectDoc(const ProjectDocServices& services);
    ~CProjectDoc() override;

    CPKRDoc& GetProject() { return *m_project; }
    // The main view among the document's views, or null.
    IProjectMainView* GetMainView() const;
    bool IsInitialised() const { return m_initialised; }

    // Optimizes what needs layouts through the session's runner (-1 every kind); true also when
    // there was nothing to do, false when the run was cancelled or a target that needed work was not
    // run. The session runs it first for a lock, which locks only when it answers true.
    bool RunOptimization(int which);
    // File New (the save question first; false when the user cancels it), then the file's parts
    // imported into the new project. When parts came in, the project is named as the ".pkd" beside
    // the file and modified; false when nothing was imported.
    bool NewProjectFromImportFile(const CString& path, IPartsImport& import);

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
    void UpdateViews(const UpdateHint& hint) override;
    bool CanEditMaterials() override;

    std::unique_ptr<CPKRDoc> m_project;
    bool m_initialised = false;
    IOptimizationRunner* m_optimizer = nullptr;
};
