#pragma once

class CCmdUI;
class ImWizItem;
class ParsedFieldRecord;

// The edit commands of the selected main tab and their command states, as both the main view and
// the view manager carry them (the manager's do what the view's of the same name do). Declared
// here once for both.
class ITabCommands
{
public:
    virtual ~ITabCommands() = default;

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
    // Whether the edit commands' states set their translated captions from the resources.
    virtual void SetCommandTextsFromResources(bool fromResources) = 0;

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

    // The list's import targets into the item, and one cell per target into the record.
    virtual void DescribeLaborColumns(ImWizItem& item, ParsedFieldRecord& fields) = 0;
    virtual void DescribeOtherItemsColumns(ImWizItem& item, ParsedFieldRecord& fields) = 0;
};
