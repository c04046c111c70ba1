/*
 * Runs a task on a worker while the calling thread sits in the dialog's modal loop. The event
 * releases the worker, atomic flags carry the state between the two threads, and the final wait
 * joins them before the outcome is read.
 */
#include "optimize/ui/ProgressDialogRun.h"

#include "optimize/ui/CTaskProgressDialog.h"
#include "platform/concurrency/event.h"
#include "platform/concurrency/task_group.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextEncoding.h"

#include <atomic>
#include <exception>
#include <stdexcept>

namespace
{
constexpr LPCTSTR DialogFailedText =
    L"The optimization progress window could not be opened, so the layout optimization did not run.";
constexpr LPCTSTR TaskFailedText = L"The layout optimization stopped because of an error.";

// An exception without text, or one not derived from std::exception, leaves the general sentence
// alone.
CString FailureText(const std::exception_ptr& failure)
{
    CString text = TaskFailedText;
    try
    {
        std::rethrow_exception(failure);
    }
    catch (const std::exception& e)
    {
        if (e.what() && *e.what())
            text += CString(L"\n\n") + FromUtf8(e.what());
    }
    catch (...)
    {
    }
    return text;
}
} // namespace

ProgressDialogOutcome RunWithProgressDialog(CTaskProgressDialog& dialog, concurrency::event& dialogReady,
                                            const std::function<void()>& task)
{
    ProgressDialogOutcome outcome;
    std::atomic<bool> dialogFailed{false};
    std::atomic<bool> taskEnded{false};
    std::exception_ptr failure;
    dialogReady.reset();
    concurrency::task_group group;
    group.run([&] {
        dialogReady.wait();
        if (!dialogFailed.load(std::memory_order_acquire))
        {
            try
            {
                task();
            }
            catch (...)
            {
                failure = std::current_exception();
            }
        }
        // Set before the close is posted, so a loop ended by that post finds it true and requests
        // no cancel.
        taskEnded.store(true, std::memory_order_release);
        // Whatever the task did, the modal loop ends now.
        dialog.PostCloseProgress();
    });
    const INT_PTR result = dialog.DoModal();
    if (result == -1 || !dialog.GetProgressWindow())
    {
        // The flag is set before the event, so the released worker sees it and skips the task; if
        // nothing set the event, the wait below would never end.
        dialogFailed.store(true, std::memory_order_release);
        dialog.RequestCancel();
        dialogReady.set();
    }
    else if (!taskEnded.load(std::memory_order_acquire))
        // The window went before the run ended: the run stops as soon as the engine looks.
        dialog.RequestCancel();
    // The worker uses these locals by reference, so it must end before they are read or destroyed.
    group.wait();

    outcome.dialogFailed = dialogFailed.load();
    outcome.cancelled = dialog.IsCancelRequested();
    outcome.failed = failure != nullptr;
    if (outcome.dialogFailed)
        AfxMessageBox(DialogFailedText, MB_OK | MB_ICONEXCLAMATION);
    else if (outcome.failed)
        AfxMessageBox(FailureText(failure), MB_OK | MB_ICONEXCLAMATION);
    return outcome;
}
