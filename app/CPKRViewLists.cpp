/*
 * Routes the main view's edit commands to the tab in front and works out when they are enabled.
 * GetMainTab picks the target: the parts, other-items and labor tabs have list managers, reached
 * through GetList when the shared interface is enough and through OnCurrentList when the concrete
 * class is needed. Other tabs go to the view manager, a panel or the raw-materials helpers. A
 * typical row command settles the open cell edit first, then asks CheckEditable, then touches the
 * list. Lists and the view manager may be absent, so the pointers are tested before use.
 */
#include "app/CPKRView.h"

#include "app/MaterialsTabCommands.h"
#include "app/ViewMgr.h"
#include "commands/UpdateHint.h"
#include "grids/CLaborPartsGDM.h"
#include "grids/CNMListGDM.h"
#include "grids/CPartrixGDM.h"
#include "grids/ImWizItem.h"
#include "import/ParsedFieldRecord.h"
#include "materials/ui/PinnedEditAlert.h"
#include "platform/ui/CClipboard.h"
#include "platform/ui/CCmdUI.h"
#include "shell/IMainPanel.h"
#include "shell/ViewType.h"

namespace
{
constexpr int DeletePinnedTextId = 240;

// A list's import targets for the import wizard (none before the list exists).
template <class List>
void DescribeImportColumns(const List* list, ImWizItem& item, ParsedFieldRecord& fields)
{
    // Starting from an empty item means a missing list yields no fields, so the loop below adds
    // nothing and the caller gets an empty record, not the columns of an earlier call.
    item = ImWizItem();
    if (list)
        item.DescribeColumns(*list);
    fields.Clear();
    for (const ImWizItem::Field& field : item.GetFields())
    {
        CParseField cell(field.caption, 0);
        cell.m_number = field.id;
        cell.m_flags |= CParseField::NumberFlag;
        cell.m_column = field.position;
        cell.m_hidden = field.shown ? 0 : 1;
        fields.AddCell(cell);
    }
}
} // namespace

IPartsListMgr* CPKRView::GetPartsListMgr()
{
    return m_partsList.get();
}

IOtherItemsListMgr* CPKRView::GetOtherItemsListMgr()
{
    return m_otherItemsList.get();
}

ILaborPartsListMgr* CPKRView::GetLaborListMgr()
{
    return m_laborList.get();
}

// Null stands both for a tab without a row list and for a list that has not been created. The type
// need not be the tab in front: RefreshList and AbandonCellEdits reach lists in the background.
IUGListMgr* CPKRView::GetList(int viewType)
{
    switch (viewType)
    {
    case ViewType::Parts:
        return m_partsList.get();
    case ViewType::OtherItems:
        return m_otherItemsList.get();
    case ViewType::Labor:
        return m_laborList.get();
    default:
        return nullptr;
    }
}

void CPKRView::RefreshList(int viewType, const UpdateHint* hint)
{
    IUGListMgr* list = GetList(viewType);
    if (list == nullptr)
        return;
    if (hint != nullptr)
        list->ApplyUpdateHint(*hint);
    list->RefreshList();
}

void CPKRView::SetSubAssemblyChoices(const CString& choices)
{
    m_subAssemblyChoices = choices;
    if (m_partsList)
        m_partsList->SetSubAssemblyChoices(choices);
    if (m_otherItemsList)
        m_otherItemsList->SetSubAssemblyChoices(choices);
    if (m_laborList)
        m_laborList->SetSubAssemblyChoices(choices);
}

void CPKRView::CommitRowEdits()
{
    if (m_otherItemsList)
        m_otherItemsList->CommitPendingEdit();
    if (m_laborList)
        m_laborList->CommitPendingEdit();
}

// Drops unfinished edits in the three lists and the materials panel, whichever tab is in front.
// CommitRowEdits keeps the typed values instead, but covers just the other-items and labor lists.
void CPKRView::AbandonCellEdits()
{
    for (int viewType : {ViewType::Parts, ViewType::OtherItems, ViewType::Labor})
        if (IUGListMgr* list = GetList(viewType))
            list->CancelPendingEdit();
    if (m_viewMgr)
        if (IMainPanel* materials = m_viewMgr->GetPanel(ViewType::RawMaterials))
            materials->AbandonEdits();
}

void CPKRView::DeleteSelection()
{
    // Edits are dropped, not committed, because the row being typed in may be the one about to go.
    // This happens even if the deletion is then refused.
    AbandonCellEdits();
    if (!m_viewMgr)
        return;
    switch (GetMainTab())
    {
    case ViewType::Parts:
        // The tests stop at the first refusal, so CheckPinnedEdit is reached only once there is a
        // list and CheckEditable has agreed.
        if (m_partsList && m_viewMgr->CheckEditable() && m_viewMgr->CheckPinnedEdit(DeletePinnedTextId))
            m_partsList->DeleteRows();
        break;
    case ViewType::OtherItems:
    case ViewType::Labor:
        if (m_viewMgr->CheckEditable())
            if (IUGListMgr* list = GetList(GetMainTab()))
                list->DeleteRows();
        break;
    case ViewType::RawMaterials:
        m_viewMgr->DeleteMaterialsSelection();
        break;
    default:
        break;
    }
}

void CPKRView::JumpToDiagram()
{
    if (m_viewMgr)
        m_viewMgr->JumpToDiagram();
}

void CPKRView::UpdateJumpToDiagramUI(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_viewMgr && m_viewMgr->CanJumpToDiagram() ? TRUE : FALSE);
}

// Hands the list in front to the action as its concrete class. A generic lambda is compiled for
// the three list classes, so whatever it calls must exist in all of them. False means there was no
// list and the action did not run; callers here ignore it and rely on the starting value of the
// variable they capture, such as a count of 0.
template <class Action>
bool CPKRView::OnCurrentList(Action action)
{
    switch (GetMainTab())
    {
    case ViewType::Parts:
        if (!m_partsList)
            return false;
        action(*m_partsList);
        return true;
    case ViewType::OtherItems:
        if (!m_otherItemsList)
            return false;
        action(*m_otherItemsList);
        return true;
    case ViewType::Labor:
        if (!m_laborList)
            return false;
        action(*m_laborList);
        return true;
    default:
        return false;
    }
}

size_t CPKRView::CountSelectedRows()
{
    size_t count = 0;
    OnCurrentList([&count](auto& list) { count = list.GetSelectedRows().size(); });
    return count;
}

bool CPKRView::IsPartsTabWithOnePart(bool panel)
{
    if (GetMainTab() != ViewType::Parts || !m_partsList)
        return false;
    // True serves the command that edits a glued-up panel, false the convert and plain-part
    // commands.
    return panel ? m_partsList->CanEditSelectedPanel() : m_partsList->CanConvertSelectedPart();
}

void CPKRView::AddEditNote()
{
    if (!m_viewMgr)
        return;
    if (GetMainTab() == ViewType::RawMaterials)
        return MaterialsTabCommands::EditNote(*m_viewMgr, false);
    // The commit comes before the row lookup, since an index taken earlier would go stale if
    // committing moved or removed rows.
    m_viewMgr->CommitEdits();
    OnCurrentList([this](auto& list) {
        const long row = list.FindRow(list.GetSelectedRow());
        if (row >= 0 && m_viewMgr->CheckEditable())
            list.EditNote(row, false);
    });
}

void CPKRView::DeleteNote()
{
    if (!m_viewMgr)
        return;
    if (GetMainTab() == ViewType::RawMaterials)
        return m_viewMgr->DeleteMaterialNote();
    m_viewMgr->CommitEdits();
    OnCurrentList([this](auto& list) {
        const long row = list.FindRow(list.GetSelectedRow());
        if (row >= 0 && m_viewMgr->CheckEditable())
            list.EditNote(row, true);
    });
}

void CPKRView::InsertRow()
{
    if (!m_viewMgr)
        return;
    m_viewMgr->CommitEdits();
    if (!m_viewMgr->CheckEditable())
        return;
    // Only the other-items and labor tabs insert into their own list: any other tab goes to Parts.
    const int tab = GetMainTab();
    // From Reports, for example, this moves to Parts. The list is then found by reading GetMainTab
    // again, because tab still holds the old value.
    if (tab != ViewType::OtherItems && tab != ViewType::Labor && tab != ViewType::Parts)
        m_viewMgr->SelectView(ViewType::Parts);
    if (IUGListMgr* list = GetList(GetMainTab()))
        list->InsertNewRow();
}

void CPKRView::DuplicateRows()
{
    if (!m_viewMgr)
        return;
    m_viewMgr->CommitEdits();
    if (!m_viewMgr->CheckEditable())
        return;
    GridRedrawLock partsLock(&m_partsGrid);
    GridRedrawLock otherItemsLock(&m_otherItemsGrid);
    // Pasting depends on CopyRows succeeding; otherwise it could insert what an earlier copy left
    // behind.
    if (IUGListMgr* list = GetList(GetMainTab()); list && list->CopyRows())
        list->Paste();
}

void CPKRView::CutSelection()
{
    // Copying comes first because it needs the rows still in place, and it commits the open cell
    // edit, which DeleteSelection would throw away. If the deletion is refused, the result is a
    // plain copy.
    CopySelection();
    DeleteSelection();
}

void CPKRView::CopySelection()
{
    if (!m_viewMgr)
        return;
    m_viewMgr->CommitEdits();
    const int tab = GetMainTab();
    if (IUGListMgr* list = GetList(tab))
    {
        list->CopyRows();
        return;
    }
    switch (tab)
    {
    case ViewType::Layouts:
        m_viewMgr->CopyLayouts(tab);
        return;
    case ViewType::Reports:
        m_viewMgr->CopyReports();
        return;
    default:
        break;
    }
    // The program's own text on the clipboard is not to be captured as parts.
    m_viewMgr->SuspendAutoCapture();
    if (IMainPanel* panel = m_viewMgr->GetPanel(tab))
        panel->Copy();
}

void CPKRView::PasteClipboard()
{
    if (!m_viewMgr)
        return;
    m_viewMgr->CommitEdits();
    if (GetMainTab() == ViewType::RawMaterials)
        return MaterialsTabCommands::Paste(*m_viewMgr);
    // The edit check is not a separate step here: the paste itself is handed to RunIfEditable. On
    // a tab without a list nothing is pasted.
    if (IUGListMgr* list = GetList(GetMainTab()))
        m_viewMgr->RunIfEditable([list] { return list->Paste(); });
}

void CPKRView::AddGluedUpPanel()
{
    if (m_viewMgr)
        m_viewMgr->AddGluedUpPanel();
}

void CPKRView::ConvertToGluedUpPanel()
{
    if (m_viewMgr)
        m_viewMgr->ConvertToGluedUpPanel();
}

void CPKRView::EditGluedUpPanel()
{
    if (m_viewMgr)
        m_viewMgr->EditGluedUpPanel();
}

void CPKRView::RenumberRows()
{
    if (!m_viewMgr)
        return;
    m_viewMgr->CommitEdits();
    if (m_viewMgr->CheckEditable())
        OnCurrentList([](auto& list) { list.RenumberParts(); });
}

bool CPKRView::CanMoveSelectedRow(bool up)
{
    bool can = false;
    OnCurrentList([up, &can](auto& list) {
        if (list.GetSelectedRows().size() != 1)
            return;
        const long row = list.FindRow(list.GetSelectedRow());
        // With 5 rows, index 4 cannot go down because 4 + 1 < 5 fails, and index 0 cannot go up. A
        // negative index, for a row not found, allows neither.
        can = row >= 0 && (up ? row > 0 : row + 1 < list.GetRowCount());
    });
    return can;
}

void CPKRView::MoveSelectedRow(bool up)
{
    if (!m_viewMgr)
        return;
    m_viewMgr->CommitEdits();
    if (!m_viewMgr->CheckEditable())
        return;
    OnCurrentList([up](auto& list) {
        if (up)
            list.MoveRowUp();
        else
            list.MoveRowDown();
    });
}

void CPKRView::DescribeLaborColumns(ImWizItem& item, ParsedFieldRecord& fields)
{
    DescribeImportColumns(m_laborList.get(), item, fields);
}

void CPKRView::DescribeOtherItemsColumns(ImWizItem& item, ParsedFieldRecord& fields)
{
    DescribeImportColumns(m_otherItemsList.get(), item, fields);
}

void CPKRView::SortByComponent()
{
    if (!m_viewMgr)
        return;
    m_viewMgr->CommitEdits();
    // The parts list is the fallback: it is sorted from any tab other than OtherItems, even one
    // that shows no list.
    if (GetMainTab() == ViewType::OtherItems && m_otherItemsList)
        m_otherItemsList->SortByComponentAndItemId();
    else if (m_partsList)
        m_partsList->SortByComponentAndPartId();
}

void CPKRView::UpdateAddEditNoteUI(CCmdUI* cmdUI)
{
    if (GetMainTab() == ViewType::RawMaterials)
        return cmdUI->Enable(m_viewMgr && MaterialsTabCommands::HasOneSelectedRow(*m_viewMgr) ? TRUE : FALSE);
    cmdUI->Enable(CountSelectedRows() == 1 ? TRUE : FALSE);
}

void CPKRView::UpdateDeleteNoteUI(CCmdUI* cmdUI)
{
    if (GetMainTab() == ViewType::RawMaterials)
        return cmdUI->Enable(m_viewMgr && MaterialsTabCommands::HasNote(*m_viewMgr) ? TRUE : FALSE);
    bool hasNote = false;
    OnCurrentList([&hasNote](auto& list) {
        // The size test guards the dereference: with no row selected, GetSelectedRow is not
        // called.
        hasNote = list.GetSelectedRows().size() == 1 && !list.GetSelectedRow()->GetNotes().IsEmpty();
    });
    cmdUI->Enable(hasNote ? TRUE : FALSE);
}

void CPKRView::UpdateDuplicateRowsUI(CCmdUI* cmdUI)
{
    cmdUI->Enable(CountSelectedRows() == 1 ? TRUE : FALSE);
}

void CPKRView::UpdateEditGluedUpPanelUI(CCmdUI* cmdUI)
{
    cmdUI->Enable(IsPartsTabWithOnePart(true) ? TRUE : FALSE);
}

void CPKRView::UpdateConvertToGluedUpPanelUI(CCmdUI* cmdUI)
{
    cmdUI->Enable(IsPartsTabWithOnePart(false) ? TRUE : FALSE);
}

void CPKRView::UpdatePlainPartUI(CCmdUI* cmdUI)
{
    cmdUI->Enable(IsPartsTabWithOnePart(false) ? TRUE : FALSE);
}

void CPKRView::UpdateDeleteUI(CCmdUI* cmdUI)
{
    if (GetMainTab() == ViewType::RawMaterials)
        return cmdUI->Enable(m_viewMgr && MaterialsTabCommands::HasSelection(*m_viewMgr) ? TRUE : FALSE);
    cmdUI->Enable(CountSelectedRows() > 0 ? TRUE : FALSE);
}

void CPKRView::UpdateCutUI(CCmdUI* cmdUI)
{
    UpdateDeleteUI(cmdUI);
}

void CPKRView::UpdateCopyUI(CCmdUI* cmdUI)
{
    // The branches follow CopySelection, so the state matches the route the command would take.
    // BOM differs: it is asked through CanCopyFromPanel here but copied through its panel's Copy.
    if (GetList(GetMainTab()) != nullptr)
    {
        cmdUI->Enable(CountSelectedRows() > 0 ? TRUE : FALSE);
        return;
    }
    const int tab = GetMainTab();
    if (tab == ViewType::Layouts || tab == ViewType::BOM || tab == ViewType::Reports)
    {
        cmdUI->Enable(m_viewMgr && m_viewMgr->CanCopyFromPanel(tab) ? TRUE : FALSE);
        return;
    }
    IMainPanel* panel = m_viewMgr ? m_viewMgr->GetPanel(tab) : nullptr;
    cmdUI->Enable(panel != nullptr && panel->CanCopy() ? TRUE : FALSE);
}

void CPKRView::UpdatePasteUI(CCmdUI* cmdUI)
{
    if (GetMainTab() == ViewType::RawMaterials)
        return cmdUI->Enable(m_viewMgr && MaterialsTabCommands::CanPaste(*m_viewMgr) ? TRUE : FALSE);
    // The lists take their own rows and also a spreadsheet's text.
    bool can = false;
    // With no list in front the lambda does not run, so can stays false and paste is disabled.
    OnCurrentList([&can](auto& list) {
        can = CClipboard::IsFormatAvailable(list.GetClipboardFormat()) ||
              CClipboard::IsFormatAvailable(CF_UNICODETEXT);
    });
    cmdUI->Enable(can ? TRUE : FALSE);
}
