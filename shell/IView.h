#pragma once

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"

#include <memory>

class CCmdUI;
class CUGCtrl;
class CWnd;
class IDoc;
class IViewMgr;
class ClipboardCaptureMgr;
class UpdateHint;
class ParsedFieldRecord;
class ImWizItem;
class RMTree;
class IPartsListMgr;
class IOtherItemsListMgr;
class ILaborPartsListMgr;
class CPartrixGDM;
class CNMListGDM;
class CLaborPartsGDM;
class CRLSCGDM;
class CDLSCGDM;
class CSGSCGDM;
class CNMSCGDM;
class CLaborCostGDM;
class SimpleGDMsp;

// The main view as the view manager and the other windows' managers reach it: the selected
// tab, the panels, the list managers and grids, the edit commands of the current tab and the
// view's own modal dialogs. The main view implements it and hands itself to who needs it.
class IView
{
public:
    virtual ~IView() = default;

    // Project and window.
    virtual IDoc* GetDoc() = 0;
    virtual CWnd* GetViewWnd() = 0;
    // Starts the sound and returns at once.
    virtual void PlaySoundFile(const CString& path) = 0;
    // Creates the view manager for the view's project, replacing an earlier one; the view owns it.
    virtual void CreateViewMgr(IDoc* doc, ClipboardCaptureMgr* captureMgr) = 0;
    virtual IViewMgr* GetViewMgr() = 0;

    // Edit commands of the current tab.
    virtual void AddEditNote() = 0;
    virtual void DeleteNote() = 0;
    virtual void InsertRow() = 0;
    virtual void DuplicateRows() = 0;
    virtual void AddGluedUpPanel() = 0;
    virtual void ConvertToGluedUpPanel() = 0;
    virtual void EditGluedUpPanel() = 0;
    virtual void DeleteSelection() = 0;
    virtual void CutSelection() = 0;
    virtual void CopySelection() = 0;
    virtual void PasteClipboard() = 0;
    virtual void GroupEdit() = 0;
    virtual void JumpToDiagram() = 0;

    // Command states; each sets enabled (or checked) and, while command texts come from the
    // resources, the item's translated caption.
    virtual void UpdateAddEditNoteUI(CCmdUI* cmdUI) = 0;
    virtual void UpdateDeleteNoteUI(CCmdUI* cmdUI) = 0;
    virtual void UpdateDuplicateRowsUI(CCmdUI* cmdUI) = 0;
    virtual void UpdateEditGluedUpPanelUI(CCmdUI* cmdUI) = 0;
    virtual void UpdateConvertToGluedUpPanelUI(CCmdUI* cmdUI) = 0;
    virtual void UpdateDeleteUI(CCmdUI* cmdUI) = 0;
    virtual void UpdateCutUI(CCmdUI* cmdUI) = 0;
    virtual void UpdateCopyUI(CCmdUI* cmdUI) = 0;
    virtual void UpdatePasteUI(CCmdUI* cmdUI) = 0;
    virtual void UpdateGroupEditUI(CCmdUI* cmdUI) = 0;
    virtual void UpdatePlainPartUI(CCmdUI* cmdUI) = 0;
    virtual void UpdatePlainPartUI2(CCmdUI* cmdUI) = 0;
    virtual void UpdateJumpToDiagramUI(CCmdUI* cmdUI) = 0;
    virtual void UpdateDeleteSizeCostUI(CCmdUI* cmdUI) = 0;

    // List managers, grids and controls. Any of them may be null before the initial update.
    virtual void DescribeLaborColumns(ImWizItem& item, ParsedFieldRecord& fields) = 0;
    virtual void DescribeOtherItemsColumns(ImWizItem& item, ParsedFieldRecord& fields) = 0;
    virtual CPartrixGDM* GetPartsGDM() = 0;
    virtual CNMListGDM* GetOtherItemsGDM() = 0;
    virtual CLaborPartsGDM* GetLaborGDM() = 0;
    virtual IPartsListMgr* GetPartsListMgr() = 0;
    virtual IOtherItemsListMgr* GetOtherItemsListMgr() = 0;
    virtual ILaborPartsListMgr* GetLaborListMgr() = 0;
    virtual CUGCtrl* GetPricingGrid() = 0;
    virtual CUGCtrl* GetStockRowGrid() = 0;
    // -1 when the stock-row grid shows nothing, else a StockRowSource.
    virtual int GetStockRowSource() const = 0;
    virtual CRLSCGDM* GetRoughLumberGDM() = 0;
    virtual CDLSCGDM* GetDimLumberGDM() = 0;
    virtual CSGSCGDM* GetSheetGoodGDM() = 0;
    virtual CLaborCostGDM* GetLaborCostGDM() = 0;
    virtual CNMSCGDM* GetOtherMaterialsGDM() = 0;
    virtual std::shared_ptr<SimpleGDMsp> GetBandingGDM() = 0;
    virtual RMTree* GetMaterialsTree() = 0;
    // The selected main tab (a ViewType). Selecting one does not show its panel: the view
    // manager does that.
    virtual int GetMainTab() const = 0;
    virtual void SetMainTab(int viewType) = 0;
    // Where the panel of the selected tab goes, in the view's client coordinates.
    virtual CRect GetPanelRect() const = 0;

    // Panels; each takes SW_SHOW or SW_HIDE.
    virtual void ShowPartsPanel(int showCmd) = 0;
    virtual void ShowOtherItemsPanel(int showCmd) = 0;
    virtual void ShowLaborPanel(int showCmd) = 0;
    virtual void ShowBOMPanel(int showCmd) = 0;
    virtual void ShowPricingPanel(int showCmd) = 0;
    virtual void ShowRawMaterialsPanel(int showCmd) = 0;
    virtual void ArrangeListGrids() = 0;
    virtual int GetBOMTab() const = 0;

    // Other operations.
    virtual void SetModified() = 0;
    virtual void ShowQuickStart() = 0;
    virtual void RunSetupWizard() = 0;
    // The pinned-edit alert with that text; true when the user answered OK.
    virtual bool ConfirmPinnedEdit(int textId) = 0;
    // Edits note under heading; on OK the note takes the edited text and the answer is true.
    virtual bool EditNotes(CString& note, const CString& heading) = 0;
    virtual void SetCommandTextsFromResources(bool fromResources) = 0;
    virtual void RedrawGrids() = 0;
    virtual void ApplyProjectColumnSetting() = 0;
    virtual void UpdateComponentColumns() = 0;
    virtual void ShowSelectedMaterialInfo() = 0;
    virtual void ShowSelectedMaterialInfo2() = 0;
    virtual void ClearTreeSelection() = 0;
    virtual void ShowMaterialBanner() = 0;
    // Null hint: the tree's selection as it is. Does nothing while the materials are exported.
    virtual void ShowSelectedMaterialRows(const UpdateHint* hint) = 0;
    virtual void RefreshPricing() = 0;
    virtual void RefreshStockRowGrids() = 0;
    virtual void RefreshUIResources() = 0;
    virtual void ShowLockedMessage() = 0;
    // Ends the open cell and row edits of every list but the parts list (the part edit manager
    // commits that one) as undoable commands.
    virtual void CommitRowEdits() = 0;
    // Drops every open edit without recording a command.
    virtual void AbandonCellEdits() = 0;
    virtual void FocusCurrentPanel() = 0;
    virtual void UpdateCommandBars() = 0;
    virtual void PrintDirect() = 0;
    virtual void PrintLabelsDirect() = 0;
    // Labels through the print dialog, printed or in print preview.
    virtual void PrintLabels(bool preview) = 0;
    // The customer proposal in print preview, without the print dialog.
    virtual void PreviewProposal() = 0;
    // Empties the grids before the project is replaced.
    virtual void ClearGrids() = 0;

    // The list of a part tab (Parts, Other Items, Labor) updates itself from the hint; with no
    // hint it reloads its rows.
    virtual void RefreshList(int viewType, const UpdateHint* hint) = 0;
    // The sub-assembly drop-list text for the three part lists.
    virtual void SetSubAssemblyChoices(const CString& choices) = 0;
};

// The sources the stock-row grid can show.
namespace StockRowSource
{
inline constexpr int None = -1;
inline constexpr int RoughLumber = 0;
inline constexpr int DimLumber = 1;
inline constexpr int SheetGoods = 2;
inline constexpr int OtherMaterials = 3;
inline constexpr int LaborCosts = 4;
inline constexpr int Banding = 5;
} // namespace StockRowSource
