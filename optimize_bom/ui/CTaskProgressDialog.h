#pragma once

#include "optimize_bom/IOptimizationProgress.h"
#include "optimize_bom/ui/CTaskStatusList.h"
#include "platform/core/CString.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CStatic.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace concurrency
{
class event;
}

// The modal progress dialog of an optimization run: one row per target, which turns from
// waiting to running to done as the engine reports each target's start and end. Cancel only
// disables the dialog and raises the flag the engine polls; the dialog closes when the run says it
// has finished (WM_APP+3). The engine and the run reach it from worker threads only through the
// notifications below, which post to its window, and through the cancel query.
class CTaskProgressDialog : public CDialog, public IOptimizationProgress
{
public:
    using TaskRow = ::TaskRow;

    static constexpr UINT TemplateId = IOptimizationProgress::TemplateId;
    static constexpr UINT IDC_TASK_LIST = 299;
    static constexpr UINT IDC_TASK_GROUP = 502;
    static constexpr UINT IDC_ANIMATION = 32256;
    static constexpr UINT WM_CLOSE_PROGRESS = 0x8003;
    static constexpr UINT WM_TARGET_STARTED = WM_APP_OPT_TARGET_STARTED;
    static constexpr UINT WM_TARGET_DONE = WM_APP_OPT_TARGET_FINISHED;

    explicit CTaskProgressDialog(CWnd* pParentWnd = nullptr);
    CTaskProgressDialog(concurrency::event* dialogReady, std::vector<TaskRow> rows,
                        CWnd* pParentWnd = nullptr);
    ~CTaskProgressDialog() override;

    // IOptProgressDlg, from any thread.
    bool IsCancelRequested() override { return m_cancelRequested.load(std::memory_order_acquire); }
    // OptProgressDlgBase, from worker threads.
    void OnTargetStarted(std::uint32_t uidLow) override;
    void OnTargetFinished(std::uint32_t uidLow) override;
    // IOptimizationProgress: shows the rows modally until the run has finished; false when the
    // window could not be made.
    bool RunModal(const Rows& rows, concurrency::event& ready) override;
    // From any thread; dropped when the window is gone.
    void RunFinished() override;
    // After a run that did not complete: tells the user unless they cancelled it.
    void TellWhyTheRunStopped() const;
    // Ends the modal loop once the run is over; from any thread. Dropped when the window is gone.
    void PostCloseProgress();
    // A run whose dialog could not come up stops as if the user had cancelled.
    void RequestCancel() { m_cancelRequested.store(true, std::memory_order_release); }

    const std::vector<TaskRow>& GetRows() const { return m_rows; }
    CTaskStatusList& GetList() { return m_list; }
    // The window the workers post to, null before the dialog is up.
    HWND GetProgressWindow() const { return m_progressWindow.load(std::memory_order_acquire); }

    static CDialogTemplate MakeTemplate();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    LRESULT OnCloseProgress();
    LRESULT OnTargetState(WPARAM uidLow, int state);
    void RefreshImages();

    CStatic m_groupBox;
    CButton m_cancelButton;
    CTaskStatusList m_list;
    concurrency::event* m_dialogReady;
    std::vector<TaskRow> m_rows;
    std::atomic<bool> m_cancelRequested{false};
    std::atomic<bool> m_runFinished{false};
    bool m_cameUp = false;
    std::atomic<HWND> m_progressWindow{nullptr};
};
