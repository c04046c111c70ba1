/*
 * Stands in for the real main view by turning requests into lines of text. Commands, and the
 * setters among them, append an entry to one shared list in the order they arrive, while plain
 * getters hand back a preset field, a constant or null and leave the list alone. A test sets the
 * public fields first, drives the code that talks to the view, then compares the list or the part
 * of it picked out by prefix.
 */
#pragma once

#include "commands/UpdateHint.h"
#include "shell/IView.h"

#include <string>
#include <vector>

// A main view that records what is asked of it, for the view manager's tests.
class FakeView : public IView
{
public:
    // Grows for the life of the object, since no method here empties it; a test that cares only
    // about later calls has to clear it first.
    std::vector<std::string> calls;
    // SetMainTab overwrites this and GetMainTab reads it. Setting it directly gives a starting tab
    // without leaving an entry in the list.
    int tab = 0;
    // The reply of both ConfirmPinnedEdit and EditNotes, so a test can't have one accept and the
    // other refuse at the same time.
    bool answer = true;
    CRect panelRect{0, 0, 600, 400};
    // Holds just the latest choices; the log entry doesn't carry the text, so a test has to
    // compare it here.
    CString subAssemblyChoices;

    // Not const, so the const overrides such as GetMainTab and GetPanelRect can't record that they
    // were called.
    void Log(const std::string& call) { calls.push_back(call); }
    // The calls that start with the prefix, in order.
    std::vector<std::string> Calls(const std::string& prefix) const
    {
        std::vector<std::string> found;
        // Searching backwards from position 0 can match only at the very start. Longer names match
        // too: "PrintLabels" also finds "PrintLabelsDirect", and an empty prefix returns every
        // entry.
        for (const auto& call : calls)
            if (call.rfind(prefix, 0) == 0)
                found.push_back(call);
        return found;
    }

    // For a pointer return type {} is null, here and in the getters below, so code driven through
    // this view must not dereference the result.
    IDoc* GetDoc() override { return {}; }
    CWnd* GetViewWnd() override { return {}; }
    void PlaySoundFile(const CString&) override { Log("PlaySoundFile"); }
    // Creates nothing: GetViewMgr still returns null afterwards.
    void CreateViewMgr(IDoc*, ClipboardCaptureMgr*) override { Log("CreateViewMgr"); }
    IViewMgr* GetViewMgr() override { return {}; }
    void AddEditNote() override { Log("AddEditNote"); }
    void DeleteNote() override { Log("DeleteNote"); }
    void InsertRow() override { Log("InsertRow"); }
    void DuplicateRows() override { Log("DuplicateRows"); }
    void AddGluedUpPanel() override { Log("AddGluedUpPanel"); }
    void ConvertToGluedUpPanel() override { Log("ConvertToGluedUpPanel"); }
    void EditGluedUpPanel() override { Log("EditGluedUpPanel"); }
    void DeleteSelection() override { Log("DeleteSelection"); }
    void CutSelection() override { Log("CutSelection"); }
    void CopySelection() override { Log("CopySelection"); }
    void PasteClipboard() override { Log("PasteClipboard"); }
    void GroupEdit() override { Log("GroupEdit"); }
    void JumpToDiagram() override { Log("JumpToDiagram"); }
    // The command UI object is left untouched in these update handlers, so whatever enabled or
    // checked state the caller gave it stays.
    void UpdateAddEditNoteUI(CCmdUI*) override { Log("UpdateAddEditNoteUI"); }
    void UpdateDeleteNoteUI(CCmdUI*) override { Log("UpdateDeleteNoteUI"); }
    void UpdateDuplicateRowsUI(CCmdUI*) override { Log("UpdateDuplicateRowsUI"); }
    void UpdateEditGluedUpPanelUI(CCmdUI*) override { Log("UpdateEditGluedUpPanelUI"); }
    void UpdateConvertToGluedUpPanelUI(CCmdUI*) override { Log("UpdateConvertToGluedUpPanelUI"); }
    void UpdateDeleteUI(CCmdUI*) override { Log("UpdateDeleteUI"); }
    void UpdateCutUI(CCmdUI*) override { Log("UpdateCutUI"); }
    void UpdateCopyUI(CCmdUI*) override { Log("UpdateCopyUI"); }
    void UpdatePasteUI(CCmdUI*) override { Log("UpdatePasteUI"); }
    void UpdateGroupEditUI(CCmdUI*) override { Log("UpdateGroupEditUI"); }
    void UpdatePlainPartUI(CCmdUI*) override { Log("UpdatePlainPartUI"); }
    void UpdatePlainPartUI2(CCmdUI*) override { Log("UpdatePlainPartUI2"); }
    void UpdateJumpToDiagramUI(CCmdUI*) override { Log("UpdateJumpToDiagramUI"); }
    void UpdateDeleteSizeCostUI(CCmdUI*) override { Log("UpdateDeleteSizeCostUI"); }
    void DescribeLaborColumns(ImWizItem&, ParsedFieldRecord&) override { Log("DescribeLaborColumns"); }
    void DescribeOtherItemsColumns(ImWizItem&, ParsedFieldRecord&) override
    {
        Log("DescribeOtherItemsColumns");
    }
    CPartrixGDM* GetPartsGDM() override { return {}; }
    CNMListGDM* GetOtherItemsGDM() override { return {}; }
    CLaborPartsGDM* GetLaborGDM() override { return {}; }
    IPartsListMgr* GetPartsListMgr() override { return {}; }
    IOtherItemsListMgr* GetOtherItemsListMgr() override { return {}; }
    ILaborPartsListMgr* GetLaborListMgr() override { return {}; }
    CUGCtrl* GetPricingGrid() override { return {}; }
    CUGCtrl* GetStockRowGrid() override { return {}; }
    int GetStockRowSource() const override { return -1; }
    CRLSCGDM* GetRoughLumberGDM() override { return {}; }
    CDLSCGDM* GetDimLumberGDM() override { return {}; }
    CSGSCGDM* GetSheetGoodGDM() override { return {}; }
    CLaborCostGDM* GetLaborCostGDM() override { return {}; }
    CNMSCGDM* GetOtherMaterialsGDM() override { return {}; }
    // Here {} is an empty shared_ptr, which tests false just as the null pointers do.
    std::shared_ptr<SimpleGDMsp> GetBandingGDM() override { return {}; }
    RMTree* GetMaterialsTree() override { return {}; }
    int GetMainTab() const override { return tab; }
    // Stores any number without a range check, and logs even when the tab doesn't change:
    // SetMainTab(3) twice leaves two "SetMainTab 3" entries.
    void SetMainTab(int viewType) override
    {
        tab = viewType;
        Log("SetMainTab " + std::to_string(viewType));
    }
    CRect GetPanelRect() const override { return panelRect; }
    // The argument becomes part of the entry, as in "ShowPartsPanel 0", so a search can ask for
    // the panel alone or for one show command.
    void ShowPartsPanel(int showCmd) override { Log("ShowPartsPanel " + std::to_string(showCmd)); }
    void ShowOtherItemsPanel(int showCmd) override { Log("ShowOtherItemsPanel " + std::to_string(showCmd)); }
    void ShowLaborPanel(int showCmd) override { Log("ShowLaborPanel " + std::to_string(showCmd)); }
    void ShowBOMPanel(int showCmd) override { Log("ShowBOMPanel " + std::to_string(showCmd)); }
    void ShowPricingPanel(int showCmd) override { Log("ShowPricingPanel " + std::to_string(showCmd)); }
    void ShowRawMaterialsPanel(int showCmd) override
    {
        Log("ShowRawMaterialsPanel " + std::to_string(showCmd));
    }
    void ArrangeListGrids() override { Log("ArrangeListGrids"); }
    // Fixed at 0 and independent of the tab field.
    int GetBOMTab() const override { return 0; }
    void SetModified() override { Log("SetModified"); }
    void ShowQuickStart() override { Log("ShowQuickStart"); }
    void RunSetupWizard() override { Log("RunSetupWizard"); }
    bool ConfirmPinnedEdit(int) override
    {
        Log("ConfirmPinnedEdit");
        return answer;
    }
    // The text passed by reference is not changed, so a true answer means the notes were accepted
    // as they stood.
    bool EditNotes(CString&, const CString&) override
    {
        Log("EditNotes");
        return answer;
    }
    void SetCommandTextsFromResources(bool) override { Log("SetCommandTextsFromResources"); }
    void RedrawGrids() override { Log("RedrawGrids"); }
    void ApplyProjectColumnSetting() override { Log("ApplyProjectColumnSetting"); }
    void UpdateComponentColumns() override { Log("UpdateComponentColumns"); }
    void ShowSelectedMaterialInfo() override { Log("ShowSelectedMaterialInfo"); }
    void ShowSelectedMaterialInfo2() override { Log("ShowSelectedMaterialInfo2"); }
    void ClearTreeSelection() override { Log("ClearTreeSelection"); }
    void ShowMaterialBanner() override { Log("ShowMaterialBanner"); }
    // Only the presence of a hint is recorded, not its content. The std::string is needed because
    // two character pointers can't be added.
    void ShowSelectedMaterialRows(const UpdateHint* hint) override
    {
        Log(std::string("ShowSelectedMaterialRows") + (hint ? " hint" : ""));
    }
    void RefreshPricing() override { Log("RefreshPricing"); }
    void RefreshStockRowGrids() override { Log("RefreshStockRowGrids"); }
    void RefreshUIResources() override { Log("RefreshUIResources"); }
    void ShowLockedMessage() override { Log("ShowLockedMessage"); }
    void CommitRowEdits() override { Log("CommitRowEdits"); }
    void AbandonCellEdits() override { Log("AbandonCellEdits"); }
    void FocusCurrentPanel() override { Log("FocusCurrentPanel"); }
    void UpdateCommandBars() override { Log("UpdateCommandBars"); }
    void PrintDirect() override { Log("PrintDirect"); }
    void PrintLabelsDirect() override { Log("PrintLabelsDirect"); }
    // A preview gets a name of its own, so searching for "PrintLabels" doesn't find it.
    void PrintLabels(bool preview) override { Log(preview ? "PreviewLabels" : "PrintLabels"); }
    void PreviewProposal() override { Log("PreviewProposal"); }
    void ClearGrids() override { Log("ClearGrids"); }
    // View type 2 with a hint gives "RefreshList 2 hint", and with a null hint "RefreshList 2".
    void RefreshList(int viewType, const UpdateHint* hint) override
    {
        Log("RefreshList " + std::to_string(viewType) + (hint ? " hint" : ""));
    }
    void SetSubAssemblyChoices(const CString& choices) override
    {
        subAssemblyChoices = choices;
        Log("SetSubAssemblyChoices");
    }
};
