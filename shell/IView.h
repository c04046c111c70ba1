#pragma once

#include "shell/IMainWindowSide.h"
#include "shell/ITabCommands.h"

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"

#include <memory>

class CUGCtrl;
class IDoc;
class IViewMgr;
class ClipboardCaptureMgr;
class UpdateHint;
class RMTree;
class IPartsListMgr;
class IOtherItemsListMgr;
class ILaborPartsListMgr;

// The main view as the view manager and the other windows' managers reach it: the selected
// tab, the panels, the list managers and grids and the view's own modal dialogs; the edit
// commands of the selected tab and their states are ITabCommands'. The main view implements it
// and hands itself to who needs it.
class IView : public IMainWindowSide, public ITabCommands
{
public:
    virtual ~IView() = default;

    // Project and window.
    // Creates the view manager for the view's project, replacing an earlier one; the view owns it.
    virtual void CreateViewMgr(IDoc* doc, ClipboardCaptureMgr* captureMgr) = 0;
    virtual IViewMgr* GetViewMgr() = 0;

    // List managers, grids and controls. Any of them may be null before the initial update.
    virtual IPartsListMgr* GetPartsListMgr() = 0;
    virtual IOtherItemsListMgr* GetOtherItemsListMgr() = 0;
    virtual ILaborPartsListMgr* GetLaborListMgr() = 0;
    virtual CUGCtrl* GetStockRowGrid() = 0;
    // -1 when the stock-row grid shows nothing, else a StockRowSource.
    virtual int GetStockRowSource() const = 0;
    virtual RMTree* GetMaterialsTree() = 0;
    // The selected main tab (a ViewType). Selecting one does not show its panel: the view
    // manager does that.
    virtual int GetMainTab() const = 0;
    virtual void SetMainTab(int viewType) = 0;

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

// The main frame's view, for code that has no view at hand; null when no main view has started or
// after it went. The main view hands itself in when it starts (SetActiveIView) and takes itself
// out when it goes (ClearActiveIView: only the view handed in is let go).
IView* GetActiveIView();
void SetActiveIView(IView* view);
void ClearActiveIView(const IView* view);
