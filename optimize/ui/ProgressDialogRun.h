#pragma once

#include <functional>

class CTaskProgressDialog;
namespace concurrency
{
class event;
}

// How a run behind the progress dialog ended.
struct ProgressDialogOutcome
{
    // The user cancelled, or the dialog could not come up.
    bool cancelled = false;
    // The task ended with an exception.
    bool failed = false;
    // The dialog could not be shown; the task did not run.
    bool dialogFailed = false;

    // Results may be committed only after a run that neither failed nor was cancelled.
    bool Completed() const { return !cancelled && !failed; }
};

// Shows the dialog modally while the task runs on a worker thread. The task starts once the
// dialog is up (it sets the event), and the modal loop ends when the task returns or throws; a
// dialog that cannot come up cancels the run without starting the task. Returns after the task
// has finished, on the calling (UI) thread, where the caller commits results. A failure of
// either kind is told to the user.
ProgressDialogOutcome RunWithProgressDialog(CTaskProgressDialog& dialog, concurrency::event& dialogReady,
                                            const std::function<void()>& task);
