/*
 * Carries out the part commands: many pass straight to the view or to LayoutsCommands, while the
 * glued-up panel commands are put together here. Those commit open edits, switch to the Parts tab,
 * look up the project and the part, and give PanelDocumentCommands callbacks that show the dialog
 * and, for an existing part, ask about pinned diagrams. The command state is refreshed afterwards.
 * The parts list's row menu reaches the same commands, and their enabled state, through item
 * numbers.
 */
#include "app/ViewMgr.h"
#include "shell/IView.h"

#include "app/LayoutsCommands.h"
#include "commands/IDoc.h"
#include "document/CPKRDoc.h"
#include "document/PanelDocumentCommands.h"
#include "grids/CPartrixGDM.h"
#include "import/ClipboardCaptureMgr.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CWnd.h"
#include "project/GluedUpPanelSpec.h"
#include "project/PanelGlueupPart.h"
#include "project/PartTexts.h"
#include "project/ui/GluedUpPanelDlg.h"

#include <algorithm>

namespace
{
constexpr int PinnedCopiesTextId = 228;

CPKRDoc* AsProject(IDoc* doc)
{
    return dynamic_cast<CPKRDoc*>(doc);
}

bool RunPanelDialog(GluedUpPanelSpec& spec, CWnd* parent)
{
    // The caller's spec is overwritten from the dialog only on OK; false tells the caller that the
    // user backed out.
    GluedUpPanelDlg dialog(spec, parent);
    if (dialog.DoModal() != IDOK)
        return false;
    spec = dialog.GetSpec();
    return true;
}
} // namespace

void ViewMgr::SwitchToPartsTab()
{
    // SelectView commits edits and moves the focus, so it is skipped when the Parts tab is already
    // selected.
    if (m_view->GetMainTab() != ViewType::Parts)
        SelectView(ViewType::Parts);
}

CMilledPart* ViewMgr::GetSelectedPart()
{
    CPartrixGDM* parts = GetPartsGDM();
    if (parts == nullptr || parts->GetSelectedRows().size() != 1)
        return nullptr;
    return parts->GetSelectedRow();
}

bool ViewMgr::AllowPanelEdit(CMilledPart& panel, const GluedUpPanelSpec& spec)
{
    const auto* current = dynamic_cast<const PanelGlueupPart*>(&panel);
    if (current == nullptr)
        return false;
    // The new spec is applied to a clone, so the real panel stays as it is while the resulting
    // size and copies are compared with it.
    std::unique_ptr<CPartEx> probe(current->Clone());
    auto* edited = dynamic_cast<PanelGlueupPart*>(probe.get());
    if (edited == nullptr)
        return false;
    edited->ApplySpec(spec);
    const bool resized = edited->GetWidth().GetFixedValue() != panel.GetWidth().GetFixedValue() ||
                         edited->GetLength().GetFixedValue() != panel.GetLength().GetFixedValue();
    // A size change settles the question alone, so an edit that changes the size and also drops
    // copies asks only once.
    if (resized)
        return UnpinIfPinned(PartText::PinnedPartEditPrompt, {&panel});
    // With 3 pinned copies, an edit down to 2 asks first, while one that keeps 3 or more passes
    // without a question.
    if (edited->GetCopies() < panel.GetPinnedCopies())
        return UnpinIfPinned(PinnedCopiesTextId, {&panel});
    return true;
}

void ViewMgr::AddEditNote()
{
    m_view->AddEditNote();
}

void ViewMgr::DeleteNote()
{
    m_view->DeleteNote();
}

void ViewMgr::InsertRow()
{
    m_view->InsertRow();
}

void ViewMgr::DuplicateRows()
{
    m_view->DuplicateRows();
}

bool ViewMgr::IsRowMenuItemEnabled(int item)
{
    // The update handler writes its verdict into this local object, which is read back below, so
    // the row menu follows the same rule as the command.
    CCmdUI ui;
    switch (item)
    {
    case PartRowMenu::InsertPanel:
        // Offered without a test, because AddGluedUpPanel checks for itself whether a row can be
        // added.
        return true;
    case PartRowMenu::EditPanel:
        UpdateEditGluedUpPanelUI(&ui);
        break;
    case PartRowMenu::ConvertToPanel:
        UpdateConvertToGluedUpPanelUI(&ui);
        break;
    case PartRowMenu::GroupEdit:
        UpdateGroupEditUI(&ui);
        break;
    case PartRowMenu::JumpToDiagram:
        UpdateJumpToDiagramUI(&ui);
        break;
    default:
        return false;
    }
    return ui.m_bEnabled != FALSE;
}

void ViewMgr::RunRowMenuItem(int item)
{
    switch (item)
    {
    case PartRowMenu::InsertPanel:
        AddGluedUpPanel();
        break;
    case PartRowMenu::EditPanel:
        EditGluedUpPanel();
        break;
    case PartRowMenu::ConvertToPanel:
        ConvertToGluedUpPanel();
        break;
    case PartRowMenu::GroupEdit:
        GroupEdit();
        break;
    case PartRowMenu::JumpToDiagram:
        JumpToDiagram();
        break;
    default:
        break;
    }
}

void ViewMgr::AddGluedUpPanel()
{
    // Committed before the insert position is taken, so that the current row and the row count are
    // those of the settled list.
    CommitEdits();
    if (!CheckEditable())
        return;
    SwitchToPartsTab();
    CPartrixGDM* parts = GetPartsGDM();
    CPKRDoc* project = AsProject(m_doc);
    if (parts == nullptr || project == nullptr || !parts->CanAddRow())
        return;
    // The insert position is worked out before the dialog opens, as an argument of this call.
    PanelDocumentCommands::AddGluedUpPanel(
        *project, static_cast<int>(GetPartsInsertRow()),
        [this](GluedUpPanelSpec& spec) { return RunPanelDialog(spec, GetViewWnd()); });
    RefreshCommandState();
}

long ViewMgr::GetPartsInsertRow()
{
    CPartrixGDM* parts = GetPartsGDM();
    if (parts == nullptr)
        return 0;
    // The current row; with none (or on the new row) after the last part.
    const IGridControl* grid = parts->GetGridControl();
    const long current = grid != nullptr ? grid->CurrentRow() : -1;
    const long count = parts->GetRowCount();
    // With 10 parts, a current row of 3 gives 3, while -1 or 10 gives 10, the place after the last
    // part.
    return current >= 0 && current < count ? current : count;
}

void ViewMgr::ConvertToGluedUpPanel()
{
    CommitEdits();
    SwitchToPartsTab();
    CPKRDoc* project = AsProject(m_doc);
    // Looked up only after the commit and the tab change, so that a list or selection altered by
    // them cannot leave an outdated pointer here.
    CMilledPart* part = GetSelectedPart();
    if (project == nullptr || part == nullptr)
        return;
    // Only the converted part is replaced, whatever else the list shows.
    PanelDocumentCommands::ConvertToGluedUpPanel(
        *project, *part, [this](GluedUpPanelSpec& spec) { return RunPanelDialog(spec, GetViewWnd()); },
        [this, part](int textId) { return UnpinIfPinned(textId, {part}); });
    RefreshCommandState();
}

void ViewMgr::EditGluedUpPanel()
{
    CommitEdits();
    SwitchToPartsTab();
    CPKRDoc* project = AsProject(m_doc);
    CMilledPart* part = GetSelectedPart();
    if (project == nullptr || part == nullptr || !part->IsGluedUpPanel())
        return;
    // The pinned check runs only after the dialog ended with OK, on the spec the user accepted; a
    // refusal there returns false just as Cancel does.
    PanelDocumentCommands::EditGluedUpPanel(*project, *part, [this, part](GluedUpPanelSpec& spec) {
        return RunPanelDialog(spec, GetViewWnd()) && AllowPanelEdit(*part, spec);
    });
    // Reached after a cancelled dialog too, since the result of the command is not looked at.
    RefreshCommandState();
}

void ViewMgr::DeleteSelection()
{
    m_view->DeleteSelection();
}

void ViewMgr::CutSelection()
{
    m_view->CutSelection();
}

void ViewMgr::CopySelection()
{
    m_view->CopySelection();
}

void ViewMgr::PasteClipboard()
{
    m_view->PasteClipboard();
}

void ViewMgr::GroupEdit()
{
    m_view->GroupEdit();
}

void ViewMgr::JumpToDiagram()
{
    LayoutsCommands::JumpToDiagram(*this);
}

void ViewMgr::SuspendAutoCapture()
{
    // The capture manager is optional; without one there is nothing to suspend.
    if (m_captureMgr != nullptr)
        m_captureMgr->SuspendAutoCapture();
}

void ViewMgr::UpdateAddEditNoteUI(CCmdUI* cmdUI)
{
    m_view->UpdateAddEditNoteUI(cmdUI);
}

void ViewMgr::UpdateDeleteNoteUI(CCmdUI* cmdUI)
{
    m_view->UpdateDeleteNoteUI(cmdUI);
}

void ViewMgr::UpdateDuplicateRowsUI(CCmdUI* cmdUI)
{
    m_view->UpdateDuplicateRowsUI(cmdUI);
}

void ViewMgr::UpdateEditGluedUpPanelUI(CCmdUI* cmdUI)
{
    // IsRowMenuItemEnabled calls this with a CCmdUI of its own, so the view cannot count on a menu
    // item behind it.
    m_view->UpdateEditGluedUpPanelUI(cmdUI);
}

void ViewMgr::UpdateConvertToGluedUpPanelUI(CCmdUI* cmdUI)
{
    m_view->UpdateConvertToGluedUpPanelUI(cmdUI);
}

void ViewMgr::UpdateDeleteUI(CCmdUI* cmdUI)
{
    m_view->UpdateDeleteUI(cmdUI);
}

void ViewMgr::UpdateCutUI(CCmdUI* cmdUI)
{
    m_view->UpdateCutUI(cmdUI);
}

void ViewMgr::UpdateCopyUI(CCmdUI* cmdUI)
{
    m_view->UpdateCopyUI(cmdUI);
}

void ViewMgr::UpdatePasteUI(CCmdUI* cmdUI)
{
    m_view->UpdatePasteUI(cmdUI);
}

void ViewMgr::UpdateGroupEditUI(CCmdUI* cmdUI)
{
    m_view->UpdateGroupEditUI(cmdUI);
}

void ViewMgr::UpdatePlainPartUI(CCmdUI* cmdUI)
{
    m_view->UpdatePlainPartUI(cmdUI);
}

void ViewMgr::UpdatePlainPartUI2(CCmdUI* cmdUI)
{
    m_view->UpdatePlainPartUI2(cmdUI);
}

void ViewMgr::UpdateDxfPartCommandUI(CCmdUI* cmdUI)
{
    // Needs the parts list's selection and the part's drawing; disabled until the list exists.
    cmdUI->Enable(FALSE);
}

void ViewMgr::UpdateJumpToDiagramUI(CCmdUI* cmdUI)
{
    m_view->UpdateJumpToDiagramUI(cmdUI);
}

void ViewMgr::UpdateDeleteSizeCostUI(CCmdUI* cmdUI)
{
    m_view->UpdateDeleteSizeCostUI(cmdUI);
}

void ViewMgr::DescribeLaborColumns(ImWizItem& item, ParsedFieldRecord& fields)
{
    m_view->DescribeLaborColumns(item, fields);
}

void ViewMgr::DescribeOtherItemsColumns(ImWizItem& item, ParsedFieldRecord& fields)
{
    m_view->DescribeOtherItemsColumns(item, fields);
}

void ViewMgr::ReoptimizeUnplacedParts()
{
    LayoutsCommands::ReoptimizeUnplacedParts(*this);
}

bool ViewMgr::CanJumpToDiagram()
{
    // Only asks; JumpToDiagram does not call this test before it hands the command on.
    return LayoutsCommands::CanJumpToDiagram(*this);
}
