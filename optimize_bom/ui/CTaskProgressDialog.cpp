/*
 * Shows one optimization run as a modal window with a row per target, and carries news between the
 * run's worker threads and the dialog's thread. RunModal stores the rows; OnInitDialog fills the
 * list from them, publishes the window handle and then sets the ready event. Workers post messages
 * to that handle, so row states and images change on the dialog's own thread. Cancelling travels
 * the other way, as an atomic flag that can be polled. Neither OK nor Cancel closes the window:
 * the close message posted for RunFinished ends the modal loop.
 */
#include "optimize_bom/ui/CTaskProgressDialog.h"

#include "foundation/ResourceText.h"
#include "platform/concurrency/event.h"
#include "platform/core/Prompt.h"

#include <mutex>

namespace
{
constexpr LPCTSTR DialogFailedText =
    L"The optimization progress window could not be opened, so the layout optimization did not run.";
constexpr LPCTSTR TaskFailedText = L"The layout optimization stopped because of an error.";
constexpr int CaptionTextId = 4607;
constexpr int GroupTextId = 4608;
constexpr int CancelTextId = 4539;
constexpr int StatusColumnTextId = 4609;
constexpr int TaskColumnTextId = 4610;
constexpr int StatusColumnWidth = 45;
constexpr int TaskColumnWidth = 300;
constexpr LPCTSTR ListViewClass = L"SysListView32";
constexpr LPCTSTR AnimationClass = L"SysAnimate32";
// List-view and animation styles of the template (report view, selection always shown; centred,
// transparent, playing once opened).
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
constexpr DWORD ACS_CENTER = 0x0001;
constexpr DWORD ACS_TRANSPARENT = 0x0002;
constexpr DWORD ACS_AUTOPLAY = 0x0004;

void RegisterTemplateOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterDialogTemplate(CTaskProgressDialog::TemplateId, CTaskProgressDialog::MakeTemplate());
    });
}
} // namespace

CDialogTemplate CTaskProgressDialog::MakeTemplate()
{
    CDialogTemplate t;
    t.cx = 274;
    t.cy = 230;
    t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.fontName = L"MS Sans Serif";
    t.pointSize = 8;
    t.items = {
        dlg::PushButton(L"Cancel", IDCANCEL, 107, 211, 50, 14),
        dlg::Control(L"", IDC_TASK_LIST, ListViewClass,
                     LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 15, 21, 244, 130),
        dlg::GroupBox(L"Optimization Tasks", IDC_TASK_GROUP, 7, 8, 260, 148),
        dlg::Control(L"", IDC_ANIMATION, AnimationClass, ACS_CENTER | ACS_TRANSPARENT | ACS_AUTOPLAY, 36, 162,
                     201, 43),
    };
    return t;
}

// Starts without an event or rows; RunModal supplies both before the window is made.
CTaskProgressDialog::CTaskProgressDialog(CWnd* pParentWnd) : CTaskProgressDialog(nullptr, {}, pParentWnd) {}

// The comma expression registers the template before the base class receives its id, because the
// base is built ahead of the members and the body. Messages are mapped here, before a window
// exists, so the first one posted already finds its handler.
CTaskProgressDialog::CTaskProgressDialog(concurrency::event* dialogReady, std::vector<TaskRow> rows,
                                         CWnd* pParentWnd)
    : CDialog((RegisterTemplateOnce(), TemplateId), pParentWnd), m_dialogReady(dialogReady),
      m_rows(std::move(rows))
{
    MapMessage(WM_CLOSE_PROGRESS, [this](WPARAM, LPARAM) { return OnCloseProgress(); });
    MapMessage(WM_TARGET_STARTED,
               [this](WPARAM wParam, LPARAM) { return OnTargetState(wParam, TaskRow::Running); });
    MapMessage(WM_TARGET_DONE,
               [this](WPARAM wParam, LPARAM) { return OnTargetState(wParam, TaskRow::Done); });
}

CTaskProgressDialog::~CTaskProgressDialog() = default;

void CTaskProgressDialog::OnTargetStarted(std::uint32_t uidLow)
{
    ::PostMessage(GetProgressWindow(), WM_TARGET_STARTED, uidLow, 0);
}

void CTaskProgressDialog::OnTargetFinished(std::uint32_t uidLow)
{
    ::PostMessage(GetProgressWindow(), WM_TARGET_DONE, uidLow, 0);
}

bool CTaskProgressDialog::RunModal(const Rows& rows, concurrency::event& ready)
{
    m_rows = rows;
    m_dialogReady = &ready;
    // Cleared before the modal loop starts: once the ready event is set a worker may call
    // RunFinished, and a later reset would wipe that out.
    m_runFinished.store(false, std::memory_order_release);
    const INT_PTR result = DoModal();
    m_dialogReady = nullptr;
    // DoModal gives -1 when the dialog could not be created; the published handle also proves that
    // OnInitDialog reached its end.
    m_cameUp = result != -1 && GetProgressWindow();
    if (!m_cameUp)
    {
        // Nothing can be shown or cancelled: the run stops its targets.
        RequestCancel();
        return false;
    }
    // The window went before the run ended: the run stops as soon as the engine looks.
    if (!m_runFinished.load(std::memory_order_acquire))
        RequestCancel();
    return true;
}

void CTaskProgressDialog::TellWhyTheRunStopped() const
{
    // Tested before the cancel flag, because RunModal raises that flag itself when the window
    // fails to open and the failure would otherwise pass for a user's cancel.
    if (!m_cameUp)
        AfxMessageBox(DialogFailedText, MB_OK | MB_ICONEXCLAMATION);
    else if (!m_cancelRequested.load(std::memory_order_acquire))
        AfxMessageBox(TaskFailedText, MB_OK | MB_ICONEXCLAMATION);
}

void CTaskProgressDialog::RunFinished()
{
    // The flag goes up before the close message is posted. In the other order RunModal could
    // return, still read false and request a cancel for a run that had finished.
    m_runFinished.store(true, std::memory_order_release);
    PostCloseProgress();
}

void CTaskProgressDialog::PostCloseProgress()
{
    ::PostMessage(GetProgressWindow(), WM_CLOSE_PROGRESS, 0, 0);
}

BOOL CTaskProgressDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_groupBox.SubclassDlgItem(IDC_TASK_GROUP, this);
    m_cancelButton.SubclassDlgItem(IDCANCEL, this);
    m_list.TakeOver(IDC_TASK_LIST, this);

    SetWindowText(GetResourceText(CaptionTextId));
    m_groupBox.SetWindowText(GetResourceText(GroupTextId));
    m_cancelButton.SetWindowText(GetResourceText(CancelTextId));

    m_list.InsertColumn(0, GetResourceText(StatusColumnTextId), StatusColumnWidth);
    m_list.InsertColumn(1, GetResourceText(TaskColumnTextId), TaskColumnWidth);
    m_list.DeleteAllItems();
    for (size_t i = 0; i < m_rows.size(); ++i)
    {
        const int item = static_cast<int>(i);
        m_list.InsertItem(item, TaskRow::Waiting);
        m_list.SetItemText(item, 1, m_rows[i].text);
    }
    // The animation clip is not shipped; its place stays empty, as when the file is missing.

    UpdateData(FALSE);
    // Published after the list is filled and before the event is set, so a thread released by the
    // event finds a window ready for its messages.
    m_progressWindow.store(m_hWnd, std::memory_order_release);
    if (m_dialogReady)
        m_dialogReady->set();
    return TRUE;
}

// Empty so that the Enter key cannot close the dialog during a run.
void CTaskProgressDialog::OnOK() {}

void CTaskProgressDialog::OnCancel()
{
    // The dialog stays until the targets that run have returned; it only stops taking input.
    EnableWindow(FALSE);
    m_cancelButton.EnableWindow(FALSE);
    RequestCancel();
}

LRESULT CTaskProgressDialog::OnCloseProgress()
{
    EndDialog(IDOK);
    return 1;
}

LRESULT CTaskProgressDialog::OnTargetState(WPARAM uidLow, int state)
{
    // The message carries the low 32 bits of an id, widened here for the comparison. An id that
    // matches no row changes no state.
    const uint64_t wanted = static_cast<uint32_t>(uidLow);
    for (TaskRow& row : m_rows)
        if (row.targetID == wanted)
        {
            row.state = state;
            break;
        }
    RefreshImages();
    return 1;
}

void CTaskProgressDialog::RefreshImages()
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_list.SetItemImage(static_cast<int>(i), m_rows[i].state);
}
