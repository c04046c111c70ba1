#pragma once

#include "shell/IMainWindowSide.h"
#include "shell/ITabCommands.h"

#include "materials_sync/IMaterialSyncHost.h"
#include "platform/core/CString.h"
#include "platform/core/Geometry.h"

#include <functional>
#include <memory>
#include <vector>

class CCmdUI;
class CMilledPart;
class CUGCtrl;
class ClipboardCaptureMgr;
class IMainPanel;
class IPrintable;
class RMTreeMgr;
class LayoutsPrintData;
class CTakeOffGDM;
class SheetGoodBOMGridMgr;
class DimLumberBOMGridMgr;
namespace pkrImport
{
class ImportEngineTargetRowMgr;
}

// The view manager as the main view, its command table, the other windows' managers and the
// commands of other subsystems reach the window side without knowing the view. Operations
// named as the main view's (IView) do what the view's operation of that name does; those the
// two share are IMainWindowSide's and ITabCommands'.
class IViewMgr : public IMaterialSyncHost, public IMainWindowSide, public ITabCommands
{
public:
    ~IViewMgr() override = default;

    // Window, project and dialogs.
    virtual void SetDocumentModified() = 0;
    // The Reports window's data changed (it refreshes now when shown, else when shown next);
    // marks the project modified.
    virtual void ReportDataChanged() = 0;
    virtual bool IsComponentColumnShown() = 0;
    // True when no command scope of the command history is open.
    virtual bool IsHistoryIdle() = 0;
    // Ends every open grid edit as an undoable command: the parts list first, then the others.
    virtual void CommitEdits() = 0;
    virtual void CommitEditsAndSaveMaterials() = 0;
    virtual void EditProjectSettings(int firstPage) = 0;
    // Stops watching the shared materials file, checking it in when it is checked out; false
    // when that failed.
    virtual bool CloseSharedMaterials() = 0;
    // The open project's materials brought in line with the database after it was replaced
    // (a SyncMode); a SyncResult.
    virtual int SyncProjectMaterials(int mode) = 0;
    // Whether the raw-materials database may be changed now; may ask the user to check it out.
    virtual bool CanChangeMaterials() = 0;
    // On a locked project shows the locked message and answers false.
    virtual bool CheckEditable() = 0;
    virtual ClipboardCaptureMgr* GetClipboardCaptureMgr() = 0;
    // Selects the main tab and shows its panel.
    virtual void SelectView(int viewType) = 0;
    // Automatic clipboard capture off: the program's own copies are not captured back.
    virtual void SuspendAutoCapture() = 0;
    // Redraws the grids and panels; run after every modal dialog or message box.
    virtual void RefreshCommandState() = 0;
    // The chosen path, or an empty text when cancelled.
    virtual CString AskImportFileName() = 0;
    // True when the project has a file name or has been modified.
    virtual bool HasProjectContent() = 0;
    // Asks to close the project first (File New, with the save question); true when the
    // project is empty afterwards, false when the user cancelled.
    virtual bool CloseProjectFirst() = 0;
    // The grid of a report sub-section for printing (1, 2 the statistics reports; 3 to 10 the
    // B.O.M. grids); another number throws std::out_of_range.
    virtual CUGCtrl* GetReportPrintable(int subSection) = 0;
    // The printable of a print section (2, 3, 4, 5, 8, 10, 11); other numbers throw:
    // std::logic_error "Invalid operation" or "Not implemented", std::out_of_range "Out of range".
    virtual std::shared_ptr<IPrintable> GetSectionPrintable(int section) = 0;
    virtual void ShowAllBandingPartDetails() = 0;
    virtual void ShowAllBandingRequirements() = 0;
    virtual const LayoutsPrintData* GetLayoutsPrintData() = 0;
    // A message box without owner window, then RefreshCommandState.
    virtual void ShowMessage(const CString& text, const CString& caption, UINT style) = 0;
    // The resource text in a message box, then RefreshCommandState; the button pressed.
    virtual int ShowResourceMessage(int textId, UINT style) = 0;
    // Asks for a file to open or save; type 0 comma-separated, 1 text, 2 project to import.
    // path holds the suggestion and takes the choice; false when cancelled. A choice that is
    // the open project's own file is refused with a message.
    virtual bool AskFileName(bool save, int type, int folderPrefId, CString& path) = 0;
    virtual bool ConfirmImport(const CString& summary) = 0;
    // Asks with the text; when confirmed unpins the diagrams holding the parts (one undoable
    // command) and answers true.
    virtual bool ConfirmUnpinPartDiagrams(int textId, const std::vector<CMilledPart*>& parts) = 0;
    // True when none of the parts being edited lies on a pinned diagram, or the user let them
    // be unpinned; false when declined.
    virtual bool CheckPinnedEdit(int textId) = 0;

    // Commands and command states of the current tab beyond ITabCommands.
    virtual void DeleteMaterialsSelection() = 0;
    // Exactly one part selected in the parts grid and its DXF drawing holds entities.
    virtual void UpdateDxfPartCommandUI(CCmdUI* cmdUI) = 0;

    // When CheckEditable passes, runs the action and answers its result; else false.
    virtual bool RunIfEditable(const std::function<bool()>& action) = 0;
    virtual pkrImport::ImportEngineTargetRowMgr* GetPartsImportTarget() = 0;
    virtual pkrImport::ImportEngineTargetRowMgr* GetOtherItemsImportTarget() = 0;
    virtual pkrImport::ImportEngineTargetRowMgr* GetLaborImportTarget() = 0;
    virtual std::shared_ptr<SheetGoodBOMGridMgr> GetSheetGoodBOMGridMgr() = 0;
    virtual std::shared_ptr<DimLumberBOMGridMgr> GetDimLumberBOMGridMgr() = 0;

    // Also used by the lists' context menus, the printing and the windows of other tabs.
    // 0 before and 1 after the context menu's items ask their states.
    virtual void SetMenuUpdateMode(int mode) = 0;
    // True when the Preferences closed with OK.
    virtual bool EditPreferences(int firstPage) = 0;
    virtual RMTreeMgr* GetRMTreeMgr() = 0;
    virtual CTakeOffGDM* GetTakeOffGDM() = 0;
    // B.O.M. sub-grid 0-7 (cost summary, rough lumber, dimensioned lumber, sheet goods, edge
    // banding, other items, labor costs, skipped parts); null when there is none.
    virtual CUGCtrl* GetBOMGrid(int subTab) = 0;
    virtual CUGCtrl* GetStatsReportGrid() = 0;
    // The panel shown on a main tab, or null when that tab has none (yet).
    virtual IMainPanel* GetPanel(int viewType) = 0;
    // The texts a DXF export puts in its header: owner, today's date, project name and path.
    virtual std::vector<CString> GetProjectTextLines() = 0;
};
