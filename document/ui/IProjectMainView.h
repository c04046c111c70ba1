#pragma once

#include "platform/ui/WinTypes.h"

// What the project document asks of the program's main view while it opens, saves and closes
// the project. The main view implements it; the document finds it among its views.
class IProjectMainView
{
public:
    virtual ~IProjectMainView() = default;

    // True once the view has completed its initial update.
    virtual bool GetStateFlag() const = 0;
    virtual void ClearGrids() = 0;
    // Empties the grids, clears the command history and resets the panels before the project is
    // replaced or emptied.
    virtual void ResetForNewDocument() = 0;
    // Ends editing and commits pending grid edits.
    virtual void FinishPendingEdits() = 0;
    // Pending edits committed and the raw-materials database saved when it has unsaved changes.
    virtual void PrepareSave() = 0;
    virtual void AfterDocumentOpened() = 0;
    virtual void OnDocumentSaved() = 0;
    // The program's File New (after an abandoned load).
    virtual void StartNewDocument() = 0;
    // Whether the raw-materials database may be changed now (the raw-materials window's check,
    // which may ask to check the shared file out or say why not).
    virtual bool CanEditMaterials() = 0;
    // The window the document posts the skipped-parts warning to.
    virtual HWND GetMainViewWindow() const = 0;
};
