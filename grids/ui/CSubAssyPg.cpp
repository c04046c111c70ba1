/*
 * Shows a project's sub-assemblies in a grid on a settings page and holds changes back until the
 * sheet is accepted. Commands collect in m_pending, which m_list is built on; OnOK executes them
 * within the sheet's edit scope and OnCancel clears them. RefreshGrid brings row count, column
 * widths and the Delete button back in step after the rows change.
 */
#include "grids/ui/CSubAssyPg.h"

#include "commands/CmdHistory.h"
#include "document/CPKRDoc.h"
#include "document/ui/CProjSettingsSheet.h"
#include "foundation/ResourceText.h"
#include "platform/ui/DialogTemplate.h"

#include <mutex>

namespace
{
void RegisterTemplateOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { RegisterDialogTemplate(CSubAssyPg::TemplateId, CSubAssyPg::MakeTemplate()); });
}
} // namespace

CDialogTemplate CSubAssyPg::MakeTemplate()
{
    CDialogTemplate t = CProjSettingsSheet::PageTemplate(L"Sub-Assemblies");
    t.items = {
        dlg::LText(L"Sub-Assembly Grid", GridId, 7, 7, 265, 155),
        dlg::PushButton(L"Delete", DeleteId, 7, 167, 50, 14, WS_TABSTOP),
    };
    return t;
}

void CSubAssyPg::Register()
{
    CProjSettingsSheet::RegisterPage(
        CProjSettingsSheet::SubAssembliesPage,
        [](CPKRDoc& doc, CProjSettingsSheet& sheet) -> std::unique_ptr<CPropertyPage> {
            return std::make_unique<CSubAssyPg>(doc, sheet);
        });
}

// The comma expression registers the template before the base class is given its id; the
// constructor body would be too late for that.
CSubAssyPg::CSubAssyPg(CPKRDoc& doc, CProjSettingsSheet& sheet)
    : CPropertyPage((RegisterTemplateOnce(), TemplateId)), m_sheet(sheet),
      m_list(m_pending, doc.GetSubAssemblies())
{
    ON_BN_CLICKED(DeleteId, [this] {
        m_list.DeleteSelectedRows();
        RefreshGrid();
    });
}

// The grid lets go of its source before the source goes.
CSubAssyPg::~CSubAssyPg()
{
    // A page that was never opened has no grid window and nothing attached.
    if (m_grid.m_hWnd)
        m_grid.DetachDataSource();
}

BOOL CSubAssyPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    SetDlgItemText(DeleteId, GetResourceText(DeleteTextId));
    RECT place{};
    // The text control only marks the grid's place. It is destroyed before the grid takes over its
    // id, so that GetDlgItem(GridId) cannot meet two controls.
    if (CWnd* placeholder = GetDlgItem(GridId))
    {
        placeholder->GetWindowRect(&place);
        ScreenToClient(&place);
        placeholder->DestroyWindow();
    }
    m_grid.CreateGrid(WS_CHILD | WS_VISIBLE | WS_TABSTOP, place, this, GridId);
    m_grid.SetFocusRepaint(true);
    m_list.SetHeadingMenu(false);
    // A locked project takes no new sub-assembly, so it offers no new row.
    m_list.SetNewRowShown(!m_sheet.IsReadOnly());
    m_grid.EnableColSwapping(FALSE);
    m_grid.AttachDataSource(m_grid.AddDataSource(&m_list));
    m_list.ShowRowHeadings();
    m_list.SetSelectionListener([this] { EnableDelete(); });
    // The new row alone is no row to select.
    if (m_grid.GetNumberRows() > 1)
        m_grid.GotoCell(0, 0);
    RefreshGrid();
    if (m_sheet.IsReadOnly())
    {
        // A locked project is shown, never changed.
        m_grid.EnableWindow(FALSE);
        if (CWnd* button = GetDlgItem(DeleteId))
            button->EnableWindow(FALSE);
        EnableWindow(FALSE);
    }
    return TRUE;
}

void CSubAssyPg::RefreshGrid()
{
    m_list.RefreshRowCount();
    m_grid.ApplyColumnSizing();
    EnableDelete();
}

void CSubAssyPg::EnableDelete()
{
    if (CWnd* button = GetDlgItem(DeleteId))
        button->EnableWindow(!m_sheet.IsReadOnly() && m_list.HasSelectedRow() ? TRUE : FALSE);
}

void CSubAssyPg::OnOK()
{
    // A row still being edited is ended first; if it stays open, nothing runs. m_ran keeps a
    // second OK from executing the same commands again.
    m_list.EndEditAndCommit();
    if (m_list.IsRowEditOpen() || m_ran || m_sheet.IsReadOnly())
        return;
    m_ran = true;
    if (m_pending.empty())
        return;
    // Reached only with commands waiting, so an unchanged page opens no edit scope.
    m_sheet.BeginEditScope();
    for (const auto& command : m_pending)
        GetCmdHistory().Execute(command);
}

void CSubAssyPg::OnCancel()
{
    m_list.AbandonRowEdit();
    m_pending.clear();
}
