/*
 * Lets tests run code that needs a view manager without a main window: notices and commands return
 * at once, questions get false or 0, and requests for an object get a null pointer or an empty
 * value. The class adds no fields, so no call here affects a later one. A derived test class
 * replaces the calls it wants to watch or answer, and the rest fall through to these. Since the
 * functions are marked override, a changed signature in IViewMgr stops the build here instead of
 * leaving a stale function behind.
 */
#pragma once

#include "shell/IViewMgr.h"

// A view manager that does nothing and answers no, none or empty to everything: the tests of a
// window or command derive from it and override what they look at.
class StubViewMgr : public IViewMgr
{
public:
    CRect GetPanelRect() const override { return CRect(); }
    // No window stands behind the manager, so a test whose subject needs a parent window has to
    // return one from its own override.
    CWnd* GetViewWnd() override { return nullptr; }
    // Nothing is remembered here: a test that checks whether an edit marked the document has to
    // count the calls in its own override.
    void SetDocumentModified() override {}
    void ReportDataChanged() override {}
    bool IsComponentColumnShown() override { return false; }
    void PrintDirect() override {}
    void PrintLabelsDirect() override {}
    // The history reads as busy, so code that acts only on an idle history holds back until a test
    // answers true.
    bool IsHistoryIdle() override { return false; }
    void CommitEdits() override {}
    void SuspendAutoCapture() override {}
    void SelectView(int) override {}
    void CommitEditsAndSaveMaterials() override {}
    void EditProjectSettings(int) override {}
    bool CloseSharedMaterials() override { return false; }
    bool CanChangeMaterials() override { return false; }
    bool CheckEditable() override { return false; }
    ClipboardCaptureMgr* GetClipboardCaptureMgr() override { return nullptr; }
    void RefreshCommandState() override {}
    CString AskImportFileName() override { return CString(); }
    bool HasProjectContent() override { return false; }
    bool CloseProjectFirst() override { return false; }
    CPartrixGDM* GetPartsGDM() override { return nullptr; }
    CNMListGDM* GetOtherItemsGDM() override { return nullptr; }
    CLaborPartsGDM* GetLaborGDM() override { return nullptr; }
    CRLSCGDM* GetRoughLumberGDM() override { return nullptr; }
    CDLSCGDM* GetDimLumberGDM() override { return nullptr; }
    CSGSCGDM* GetSheetGoodGDM() override { return nullptr; }
    // The nullptr becomes an empty shared_ptr, which tests false like the raw null pointers around
    // it.
    std::shared_ptr<SimpleGDMsp> GetBandingGDM() override { return nullptr; }
    CLaborCostGDM* GetLaborCostGDM() override { return nullptr; }
    CNMSCGDM* GetOtherMaterialsGDM() override { return nullptr; }
    CUGCtrl* GetReportPrintable(int) override { return nullptr; }
    std::shared_ptr<IPrintable> GetSectionPrintable(int) override { return nullptr; }
    void ShowAllBandingPartDetails() override {}
    void ShowAllBandingRequirements() override {}
    const LayoutsPrintData* GetLayoutsPrintData() override { return nullptr; }
    IDoc* GetDoc() override { return nullptr; }
    void FocusCurrentPanel() override {}
    void UpdateCommandBars() override {}
    void PlaySoundFile(const CString&) override {}
    void ShowMessage(const CString&, const CString&, UINT) override {}
    // 0 is no Win32 button id (IDOK is 1, IDYES is 6), so a caller comparing with either sees no
    // agreement.
    int ShowResourceMessage(int, UINT) override { return 0; }
    // Answers as a cancelled dialog would and leaves the name passed in as it was; a test of the
    // accepted path must fill the string and return true.
    bool AskFileName(bool, int, int, CString&) override { return false; }
    bool ConfirmImport(const CString&) override { return false; }
    bool EditNotes(CString&, const CString&) override { return false; }
    bool ConfirmUnpinPartDiagrams(int, const std::vector<CMilledPart*>&) override { return false; }
    bool ConfirmPinnedEdit(int) override { return false; }
    bool CheckPinnedEdit(int) override { return false; }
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
    void SetCommandTextsFromResources(bool) override {}
    // The CCmdUI is left alone here and in the other Update...UI functions, so the state it came
    // with stays and a null pointer is never followed.
    void UpdateAddEditNoteUI(CCmdUI*) override {}
    void UpdateDeleteNoteUI(CCmdUI*) override {}
    void UpdateDuplicateRowsUI(CCmdUI*) override {}
    void UpdateEditGluedUpPanelUI(CCmdUI*) override {}
    void UpdateConvertToGluedUpPanelUI(CCmdUI*) override {}
    void UpdateDeleteUI(CCmdUI*) override {}
    void UpdateCutUI(CCmdUI*) override {}
    void UpdateCopyUI(CCmdUI*) override {}
    void UpdatePasteUI(CCmdUI*) override {}
    void UpdateGroupEditUI(CCmdUI*) override {}
    void UpdatePlainPartUI(CCmdUI*) override {}
    void UpdatePlainPartUI2(CCmdUI*) override {}
    void UpdateDxfPartCommandUI(CCmdUI*) override {}
    void UpdateJumpToDiagramUI(CCmdUI*) override {}
    void UpdateDeleteSizeCostUI(CCmdUI*) override {}
    void DescribeLaborColumns(ImWizItem&, ParsedFieldRecord&) override {}
    void DescribeOtherItemsColumns(ImWizItem&, ParsedFieldRecord&) override {}
    // The function passed in is not called: a test that expects the guarded work to happen must
    // override this, for example to return the function's own result.
    bool RunIfEditable(const std::function<bool()>&) override { return false; }
    pkrImport::ImportEngineTargetRowMgr* GetPartsImportTarget() override { return nullptr; }
    pkrImport::ImportEngineTargetRowMgr* GetOtherItemsImportTarget() override { return nullptr; }
    pkrImport::ImportEngineTargetRowMgr* GetLaborImportTarget() override { return nullptr; }
    std::shared_ptr<SheetGoodBOMGridMgr> GetSheetGoodBOMGridMgr() override { return nullptr; }
    std::shared_ptr<DimLumberBOMGridMgr> GetDimLumberBOMGridMgr() override { return nullptr; }
    void SetMenuUpdateMode(int) override {}
    bool EditPreferences(int) override { return false; }
    RMTreeMgr* GetRMTreeMgr() override { return nullptr; }
    CTakeOffGDM* GetTakeOffGDM() override { return nullptr; }
    CUGCtrl* GetBOMGrid(int) override { return nullptr; }
    CUGCtrl* GetStatsReportGrid() override { return nullptr; }
    CUGCtrl* GetPricingGrid() override { return nullptr; }
    IMainPanel* GetPanel(int) override { return nullptr; }
    std::vector<CString> GetProjectTextLines() override { return {}; }
    bool CheckOutMaterials() override { return false; }
    int SyncProjectMaterials(int) override { return 0; }
    int ResolveMaterialConflicts(const ConflictResolutionOptions&) override { return 0; }
    void WorkOfflineMaterials() override {}
    void NewProject() override {}
};
