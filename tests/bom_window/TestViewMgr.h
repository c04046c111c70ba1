/*
 * Answers the whole IViewMgr interface with fixed values, so that a panel can be built and driven
 * without a shell around it. Its only state is three public fields: a test fills in the rectangle,
 * parent window and document, and the matching getters hand back whatever the fields hold at that
 * moment. The rest is inert: actions do nothing, getters of grids, data managers and import
 * targets return null, and yes/no questions get false, except for the idle and editable checks. No
 * call is recorded, so a test that must observe one has to derive from the class and override that
 * method.
 */
#pragma once

// A view manager for the panels under test: a plain parent window, the project, and nothing more.
#include "shell/IViewMgr.h"

#include "materials_sync/ConflictResolutionOptions.h"

class TestViewMgr : public IViewMgr
{
public:
    CRect GetPanelRect() const override { return rect; }
    // Null until the test sets view, so a panel that creates its window under this parent needs
    // the field filled in first.
    CWnd* GetViewWnd() override { return view; }
    void SetDocumentModified() override {}
    void ReportDataChanged() override {}
    bool IsComponentColumnShown() override { return false; }
    void PrintDirect() override {}
    void PrintLabelsDirect() override {}
    // One of the two questions answered with true, together with CheckEditable; code that waits
    // for an idle history goes straight on.
    bool IsHistoryIdle() override { return true; }
    void CommitEdits() override {}
    void SuspendAutoCapture() override {}
    void SelectView(int) override {}
    void CommitEditsAndSaveMaterials() override {}
    void EditProjectSettings(int /*firstPage*/) override {}
    bool CloseSharedMaterials() override { return false; }
    bool CanChangeMaterials() override { return false; }
    bool CheckEditable() override { return true; }
    // An empty brace gives the null value of whatever the return type is: a null raw pointer here,
    // an empty shared_ptr, CString or vector further down. The pointed-to classes therefore need
    // no definition in this header.
    ClipboardCaptureMgr* GetClipboardCaptureMgr() override { return {}; }
    void RefreshCommandState() override {}
    CString AskImportFileName() override { return {}; }
    bool HasProjectContent() override { return false; }
    bool CloseProjectFirst() override { return false; }
    CPartrixGDM* GetPartsGDM() override { return {}; }
    CNMListGDM* GetOtherItemsGDM() override { return {}; }
    CLaborPartsGDM* GetLaborGDM() override { return {}; }
    CRLSCGDM* GetRoughLumberGDM() override { return {}; }
    CDLSCGDM* GetDimLumberGDM() override { return {}; }
    CSGSCGDM* GetSheetGoodGDM() override { return {}; }
    std::shared_ptr<SimpleGDMsp> GetBandingGDM() override { return {}; }
    CLaborCostGDM* GetLaborCostGDM() override { return {}; }
    CNMSCGDM* GetOtherMaterialsGDM() override { return {}; }
    CUGCtrl* GetReportPrintable(int /*subSection*/) override { return {}; }
    std::shared_ptr<IPrintable> GetSectionPrintable(int /*section*/) override { return {}; }
    void ShowAllBandingPartDetails() override {}
    void ShowAllBandingRequirements() override {}
    const LayoutsPrintData* GetLayoutsPrintData() override { return {}; }
    IDoc* GetDoc() override { return doc; }
    void FocusCurrentPanel() override {}
    void UpdateCommandBars() override {}
    void PlaySoundFile(const CString& /*path*/) override {}
    void ShowMessage(const CString& /*text*/, const CString& /*caption*/, UINT /*style*/) override {}
    // No Windows button has the id 0 (IDOK is 1, IDCANCEL is 2), so a caller that compares the
    // result with a particular button finds no match.
    int ShowResourceMessage(int /*textId*/, UINT /*style*/) override { return 0; }
    // Besides returning false, this leaves path exactly as the caller passed it.
    bool AskFileName(bool /*save*/, int /*type*/, int /*folderPrefId*/, CString& /*path*/) override
    {
        return false;
    }
    bool ConfirmImport(const CString& /*summary*/) override { return false; }
    bool EditNotes(CString& /*note*/, const CString& /*heading*/) override { return false; }
    bool ConfirmUnpinPartDiagrams(int /*textId*/, const std::vector<CMilledPart*>& /*parts*/) override
    {
        return false;
    }
    bool ConfirmPinnedEdit(int /*textId*/) override { return false; }
    bool CheckPinnedEdit(int /*textId*/) override { return false; }
    void AddEditNote() override {}
    void DeleteNote() override {}
    void InsertRow() override {}
    void DuplicateRows() override {}
    void AddGluedUpPanel() override {}
    void ConvertToGluedUpPanel() override {}
    void EditGluedUpPanel() override {}
    void DeleteSelection() override {}
    void CutSelection() override {}
    void CopySelection() override {}
    void PasteClipboard() override {}
    void GroupEdit() override {}
    void JumpToDiagram() override {}
    void DeleteMaterialsSelection() override {}
    void SetCommandTextsFromResources(bool /*fromResources*/) override {}
    // The update handlers leave the CCmdUI untouched, neither enabling nor disabling it, so a test
    // cannot read a command's state through them.
    void UpdateAddEditNoteUI(CCmdUI* /*cmdUI*/) override {}
    void UpdateDeleteNoteUI(CCmdUI* /*cmdUI*/) override {}
    void UpdateDuplicateRowsUI(CCmdUI* /*cmdUI*/) override {}
    void UpdateEditGluedUpPanelUI(CCmdUI* /*cmdUI*/) override {}
    void UpdateConvertToGluedUpPanelUI(CCmdUI* /*cmdUI*/) override {}
    void UpdateDeleteUI(CCmdUI* /*cmdUI*/) override {}
    void UpdateCutUI(CCmdUI* /*cmdUI*/) override {}
    void UpdateCopyUI(CCmdUI* /*cmdUI*/) override {}
    void UpdatePasteUI(CCmdUI* /*cmdUI*/) override {}
    void UpdateGroupEditUI(CCmdUI* /*cmdUI*/) override {}
    void UpdatePlainPartUI(CCmdUI* /*cmdUI*/) override {}
    void UpdatePlainPartUI2(CCmdUI* /*cmdUI*/) override {}
    void UpdateDxfPartCommandUI(CCmdUI* /*cmdUI*/) override {}
    void UpdateJumpToDiagramUI(CCmdUI* /*cmdUI*/) override {}
    void UpdateDeleteSizeCostUI(CCmdUI* /*cmdUI*/) override {}
    void DescribeLaborColumns(ImWizItem& /*item*/, ParsedFieldRecord& /*fields*/) override {}
    void DescribeOtherItemsColumns(ImWizItem& /*item*/, ParsedFieldRecord& /*fields*/) override {}
    // The action is dropped without being called, although CheckEditable answers true. An edit
    // wrapped in this call does not happen unless a derived class overrides the method to run it.
    bool RunIfEditable(const std::function<bool()>& /*action*/) override { return false; }
    pkrImport::ImportEngineTargetRowMgr* GetPartsImportTarget() override { return {}; }
    pkrImport::ImportEngineTargetRowMgr* GetOtherItemsImportTarget() override { return {}; }
    pkrImport::ImportEngineTargetRowMgr* GetLaborImportTarget() override { return {}; }
    std::shared_ptr<SheetGoodBOMGridMgr> GetSheetGoodBOMGridMgr() override { return {}; }
    std::shared_ptr<DimLumberBOMGridMgr> GetDimLumberBOMGridMgr() override { return {}; }
    void SetMenuUpdateMode(int /*mode*/) override {}
    bool EditPreferences(int /*firstPage*/) override { return false; }
    RMTreeMgr* GetRMTreeMgr() override { return {}; }
    CTakeOffGDM* GetTakeOffGDM() override { return {}; }
    CUGCtrl* GetBOMGrid(int /*subTab*/) override { return {}; }
    CUGCtrl* GetStatsReportGrid() override { return {}; }
    CUGCtrl* GetPricingGrid() override { return {}; }
    IMainPanel* GetPanel(int /*viewType*/) override { return {}; }
    std::vector<CString> GetProjectTextLines() override { return {}; }
    bool CheckOutMaterials() override { return false; }
    int SyncProjectMaterials(int /*mode*/) override { return 0; }
    int ResolveMaterialConflicts(const ConflictResolutionOptions& /*options*/) override { return 0; }
    void WorkOfflineMaterials() override {}
    void NewProject() override {}

    CRect rect;
    // Both pointers are borrowed: nothing here deletes them, so the test must keep the window and
    // the document alive for as long as a panel may ask for them.
    CWnd* view = nullptr;
    IDoc* doc = nullptr;
};
