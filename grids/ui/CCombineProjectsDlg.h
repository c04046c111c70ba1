#pragma once

// The Component Projects dialog: other project files combined with the current project (setup) or
// brought up to date from their files (update). It works on copies of the document's components and
// on components read from their files into detached documents; only OK changes the document, as one
// undoable component edit.

#include "document/CComponentEdit.h"
#include "grids/CCombineProjGDM.h"
#include "grids/ui/CUGRowMode.h"
#include "platform/grid/ui/CUGEllipsisType.h"
#include "platform/ui/CDialog.h"

#include <memory>

class CPKRDoc;

class CCombineProjectsDlg : public CDialog
{
public:
    static constexpr UINT TemplateId = 53;
    static constexpr int IntroId = 36;
    static constexpr int GridId = 379;
    static constexpr int GroupId = 154;
    static constexpr int AddId = 380;
    static constexpr int AllId = 26;
    static constexpr int RemoveId = 381;
    static constexpr int SelectedOnlyId = 155;
    static constexpr int UpdateNowId = 27;
    static constexpr int HelpId = 9;

    // The document's own path, which may not be chosen as a component.
    CCombineProjectsDlg(int mode, CPKRDoc& doc, const CString& documentPath, CWnd* parent = nullptr);
    ~CCombineProjectsDlg() override;

    static CDialogTemplate MakeTemplate();
    // Makes the dialog's window modeless and hidden, for printing its grid (build it in setup mode:
    // the current project's row first, then the components). Destroy the window when done.
    BOOL CreateForPrinting(CWnd* parent = nullptr);
    // What printing reads: the grid's rows and columns as shown.
    IPrintable& GetPrintable() { return m_list; }
    // The locked reminder and the pinned warning show again, as at the program's start.
    static void ResetReminders();

    void OnAdd();
    void OnRemove();
    void OnUpdateNow();
    void ChangeComponentFile(long row);
    // A project file chosen by the user, starting from the path and name given; false when none (or
    // the current project's own file, which is refused with a message).
    bool BrowseForProject(CString& path, CString& fileName);

    CCombineProjGDM& GetList() { return m_list; }
    CUGRowMode& GetGrid() { return m_grid; }
    const ComponentList& GetAdded() const { return m_added; }
    const ComponentList& GetRemoved() const { return m_removed; }
    const CComponentEdit::Edited& GetEdited() const { return m_edited; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // Shows a reminder with its "Don't remind me again" box; true when the box was ticked.
    virtual bool ShowReminder(const CString& message);

private:
    bool ReadComponent(const std::shared_ptr<CComponent>& component);
    void ShowReminders(const CComponent& component);
    // A component whose project is locked (it will not be locked here), and one with pinned
    // diagrams (they will be unpinned): each said until the user ticks its box.
    void RemindLocked(const CComponent& component);
    void WarnPinned(const CComponent& component);
    void RemoveFromWorkingSet(const std::shared_ptr<CComponent>& component);
    void AssignComponentId(CComponent& component);
    void AddToWorkingSet(const std::shared_ptr<CComponent>& component);
    void EnableRemove();
    void Redraw();

    CPKRDoc& m_doc;
    CString m_documentPath;
    std::shared_ptr<CComponent> m_currentProject;
    CComponentEdit::Edited m_edited;
    ComponentList m_added;
    ComponentList m_removed;
    CUGEllipsisType m_ellipsis;
    CCombineProjGDM m_list;
    // Goes first: it lets go of its source and cell type before they go.
    CUGRowMode m_grid;
    bool m_committed = false;
};
