/*
 * Builds the vendor dialog from a template in code, puts a grid where the placeholder stands and
 * decides what becomes of the queued changes. The list writes its commands into m_queue while the
 * user works. OK first commits the open row edit and then executes the queue inside one undo
 * scope; Cancel drops both the edit and the queue.
 */
#include "materials_edit/ui/CVendorsDlg.h"

#include "commands/CmdHistory.h"
#include "commands/CommandExecutionScope.h"
#include "foundation/ResourceText.h"
#include "platform/ui/DialogTemplate.h"

namespace
{
constexpr int TextCaption = 5078;
constexpr int TextDelete = 4541;
constexpr int TextOk = 4549;
constexpr int TextCancel = 4539;
constexpr int TextScope = 5173;
constexpr int SeparatorId = 611;

CDialogTemplate MakeTemplate()
{
    CDialogTemplate t;
    t.cx = 180;
    t.cy = 214;
    t.items = {
        dlg::LText(L"Vendors Grid", CVendorsDlg::GridId, 7, 7, 166, 160),
        dlg::PushButton(L"Delete", CVendorsDlg::DeleteId, 7, 172, 50, 14, WS_TABSTOP),
        dlg::Control(L"", SeparatorId, WC_STATIC, SS_SUNKEN, 7, 191, 166, 1),
        dlg::DefPushButton(L"OK", IDOK, 67, 196, 50, 14, WS_TABSTOP),
        dlg::PushButton(L"Cancel", IDCANCEL, 123, 196, 50, 14, WS_TABSTOP),
    };
    return t;
}
} // namespace

// The order of the members matters here: m_mayEdit copies the permission before the list takes it
// by move, and m_queue exists before the list is given a reference to it.
CVendorsDlg::CVendorsDlg(MayEditMaterials mayEdit, CFont* gridFont, CWnd* parent)
    : CDialog(MakeTemplate(), parent), m_mayEdit(mayEdit), m_gridFont(gridFont),
      m_list(m_queue, std::move(mayEdit))
{
    m_nIDTemplate = TemplateId;
    ON_BN_CLICKED(DeleteId, [this] { m_list.DeleteCurrentRow(); });
}

// The grid lets go of its source before the source goes.
CVendorsDlg::~CVendorsDlg()
{
    m_grid.DetachDataSource();
}

BOOL CVendorsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(GetResourceText(TextCaption));
    SetDlgItemText(DeleteId, GetResourceText(TextDelete));
    SetDlgItemText(IDOK, GetResourceText(TextOk));
    SetDlgItemText(IDCANCEL, GetResourceText(TextCancel));

    // The grid takes the placeholder's place.
    RECT place{};
    if (CWnd* placeholder = GetDlgItem(GridId))
    {
        // The rectangle comes in screen coordinates, but a child window is placed in the dialog's
        // own. The placeholder is destroyed before the grid is created because both use GridId.
        placeholder->GetWindowRect(&place);
        ScreenToClient(&place);
        placeholder->DestroyWindow();
    }
    m_grid.CreateGrid(WS_CHILD | WS_VISIBLE | WS_TABSTOP, place, this, GridId);
    if (m_gridFont)
        m_grid.SetGridFont(m_gridFont);
    m_grid.SetFocusRepaint(true);
    m_grid.AttachDataSource(m_grid.AddDataSource(&m_list));
    m_list.ShowRowMarkers();
    m_grid.SetSH_Width(RowHeadingWidth);
    m_list.SetCurrentRowListener([this] { EnableDelete(); });
    if (m_list.GetNumRows() > 1)
        m_grid.GotoCell(0, 0);
    m_list.RefreshRowCount();
    m_grid.RedrawAll();
    m_grid.ApplyColumnSizing();
    // Sets the button's first state; from here on the listener keeps it in step with the current
    // row.
    EnableDelete();
    return TRUE;
}

void CVendorsDlg::EnableDelete()
{
    if (CWnd* button = GetDlgItem(DeleteId))
        button->EnableWindow(m_list.HasCurrentRow());
}

void CVendorsDlg::OnOK()
{
    m_list.EndEditAndCommit();
    // An edit still open was not accepted, so the dialog stays up with its queue intact.
    if (m_list.IsRowEditOpen())
        return;
    {
        // The block ends the scope before the dialog closes. The commands run in queue order, so a
        // vendor is created before it is edited, and clearing the queue keeps them from running
        // twice.
        const auto scope = GetCmdHistory().BeginUndoableScope(GetResourceText(TextScope));
        for (const auto& command : m_queue)
            GetCmdHistory().Execute(command);
        m_queue.clear();
    }
    CDialog::OnOK();
}

void CVendorsDlg::OnCancel()
{
    m_list.AbandonRowEdit();
    m_queue.clear();
    CDialog::OnCancel();
}

bool EditVendors(const MayEditMaterials& mayEdit, CFont* gridFont, CWnd* parent)
{
    CVendorsDlg dialog(mayEdit, gridFont, parent);
    return dialog.DoModal() == IDOK;
}
