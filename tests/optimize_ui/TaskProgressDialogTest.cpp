// The concurrency layer comes before Qt, whose keyword macros clash with oneTBB.
#include "platform/concurrency/event.h"

#include "tests/common/TestPictures.h"
#include "tests/common/UiTestEnvironment.h"

#include "optimize_bom/ui/CTaskProgressDialog.h"
#include "platform/concurrency/task_group.h"
#include "platform/core/Prompt.h"

#include <QImage>
#include <QPixmap>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace
{
using TaskRow = CTaskProgressDialog::TaskRow;

// A message the tests' worker sends to read a row's state on the UI thread, in turn with the
// engine's posts.
constexpr UINT WM_PROBE_ROW = WM_APP + 40;

// The identities run from 11 to 13 in row order, so target - 11 gives a row's index; the test that
// probes rows during a run relies on this.
std::vector<TaskRow> ThreeTargets()
{
    return {{L"3/4\"  Birch Plywood", 11, TaskRow::Waiting},
            {L"1/2\"  MDF", 12, TaskRow::Waiting},
            {L"3/4\"  Red Oak", 13, TaskRow::Waiting}};
}

// Adds one message to the real dialog, so that a worker can ask for a row's state instead of
// reading the rows from its own thread.
class CProbedDialog : public CTaskProgressDialog
{
public:
    CProbedDialog(concurrency::event* ready, std::vector<TaskRow> rows)
        : CTaskProgressDialog(ready, std::move(rows))
    {
        // Runs where the window handles its messages, which is also where the rows change. at()
        // checks the index the worker sent.
        MapMessage(WM_PROBE_ROW, [this](WPARAM row, LPARAM) { return LRESULT(GetRows().at(row).state); });
    }
    // From the worker: the row's state once every earlier post has been handled.
    int ProbeRow(size_t row) const
    {
        // Blocks the worker until the handler has answered, so it may be called only while the
        // window exists and its thread handles messages, as it does during RunModal.
        return static_cast<int>(::SendMessage(GetProgressWindow(), WM_PROBE_ROW, row, 0));
    }
};

// A dialog whose window cannot be made.
class CUnshowableDialog : public CTaskProgressDialog
{
public:
    using CTaskProgressDialog::CTaskProgressDialog;

protected:
    // With no window RunModal answers false, which is the path on which the run is given up.
    BOOL CreateDialogWindow(CWnd*, bool) override { return FALSE; }
};

// Collects the image index of each row in row order. The images use the same numbers as the row
// states (0 waiting, 1 started, 2 done), so the result can be compared with a list of states.
std::vector<int> ListImages(CTaskProgressDialog& dialog)
{
    std::vector<int> images;
    for (int i = 0; i < dialog.GetList().GetItemCount(); ++i)
        images.push_back(dialog.GetList().GetItemImage(i));
    return images;
}

// Uses the progress as the optimization run does: the work starts on a worker once the dialog is
// up (or given up on), and the worker says when it has finished, whatever the work did.
template <class Work>
bool RunLikeTheOptimization(IOptimizationProgress& progress, const IOptimizationProgress::Rows& rows,
                            Work work, bool& workRan)
{
    // Holds the worker back until the dialog is up or has failed. The worker is started before
    // RunModal because that call does not return until the run has ended.
    concurrency::event ready;
    std::atomic<bool> abandoned{false};
    concurrency::task_group group;
    group.run([&] {
        ready.wait();
        if (!abandoned.load())
        {
            workRan = true;
            try
            {
                // An exception is swallowed here so that it cannot skip the RunFinished call
                // below.
                work();
            }
            catch (...)
            {
            }
        }
        // Reached after finished, throwing and skipped work alike. The modal loop waits for this
        // call, so a path around it would leave RunModal blocked.
        progress.RunFinished();
    });
    const bool shown = progress.RunModal(rows, ready);
    // Must come before ready.set(): the worker reads the flag as soon as it is released, and would
    // otherwise start work for a dialog that never came up.
    if (!shown)
        abandoned.store(true);
    // A dialog that came up has set the event already, and a second set changes nothing. After a
    // failure this is the call that frees the worker; without it group.wait() would not return.
    ready.set();
    // The worker refers to this function's locals and to the caller's work, so it has to end
    // before they go away.
    group.wait();
    return shown;
}

// Waits for a condition a worker needs, without hanging a failing test for ever.
template <class Condition>
bool WaitFor(Condition condition)
{
    // A steady clock keeps the limit at 20 seconds even when the system time is changed meanwhile.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition())
    {
        // Checked only after the condition has failed, so a condition that already holds succeeds
        // whatever the time.
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
} // namespace

TEST(TaskProgressDialog, ShowsOneWaitingRowPerTargetWithTheTextsAndIsSavedAsAPicture)
{
    concurrency::event ready;
    CTaskProgressDialog dialog(&ready, ThreeTargets());
    ASSERT_TRUE(dialog.Create(CTaskProgressDialog::TemplateId));
    // A timeout of 0 only polls; the answer 0 means that the event was set by the time Create
    // returned.
    EXPECT_EQ(ready.wait(0), 0u) << "the dialog tells the run that it is up";
    dialog.ShowWindow(SW_SHOW);

    CString text;
    dialog.GetWindowText(text);
    EXPECT_EQ(text, L"Layout Optimization Progress...");
    dialog.GetDlgItem(CTaskProgressDialog::IDC_TASK_GROUP)->GetWindowText(text);
    EXPECT_EQ(text, L"Optimization Tasks");
    dialog.GetDlgItem(IDCANCEL)->GetWindowText(text);
    EXPECT_EQ(text, L"Cancel");
    CTaskStatusList& list = dialog.GetList();
    EXPECT_EQ(list.GetColumnHeading(0), L"Status");
    EXPECT_EQ(list.GetColumnHeading(1), L"Task");
    ASSERT_EQ(list.GetItemCount(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(list.GetItemText(i, 0).IsEmpty());
        EXPECT_EQ(list.GetItemText(i, 1), ThreeTargets()[static_cast<size_t>(i)].text);
    }
    // Image 0 stands for a waiting row.
    EXPECT_EQ(ListImages(dialog), (std::vector<int>{0, 0, 0}));

    // Every control lies inside the dialog; only the group box holds another (the list).
    CRect client;
    dialog.GetClientRect(&client);
    std::vector<CRect> placed;
    // The order matters: placed[0] becomes the Cancel button and placed[1] the list, and the group
    // box comes last because it is compared with both.
    for (const UINT id : {UINT(IDCANCEL), CTaskProgressDialog::IDC_TASK_LIST,
                          CTaskProgressDialog::IDC_ANIMATION, CTaskProgressDialog::IDC_TASK_GROUP})
    {
        CRect r;
        dialog.GetDlgItem(static_cast<int>(id))->GetWindowRect(&r);
        dialog.ScreenToClient(&r);
        CRect inside;
        // Cutting the control down to the client area must take nothing away, so the intersection
        // equals the control itself.
        EXPECT_TRUE(inside.IntersectRect(&r, &client) && inside == r) << "control " << id << " is cut off";
        if (id == CTaskProgressDialog::IDC_TASK_GROUP)
        {
            CRect held;
            EXPECT_TRUE(held.IntersectRect(&r, &placed[1]) && held == placed[1])
                << "the group box holds the list";
            EXPECT_FALSE(inside.IntersectRect(&r, &placed[0])) << "the Cancel button is outside the group";
        }
        else
            for (const CRect& other : placed)
                EXPECT_FALSE(inside.IntersectRect(&r, &other)) << "control " << id << " overlaps";
        placed.push_back(r);
    }

    // Leaves the rows at done, started and waiting, so that the picture shows all three.
    dialog.SendMessage(CTaskProgressDialog::WM_TARGET_STARTED, 11, 0);
    dialog.SendMessage(CTaskProgressDialog::WM_TARGET_DONE, 11, 0);
    dialog.SendMessage(CTaskProgressDialog::WM_TARGET_STARTED, 12, 0);
    const QImage picture = pkui::GetWidget(&dialog)->grab().toImage();
    EXPECT_TRUE(picture.save(PicturePath("task-progress-dialog.png")));
    dialog.DestroyWindow();
}

TEST(TaskProgressDialog, RowsFollowTheStartAndEndOfTheirTargetsOnly)
{
    std::vector<TaskRow> rows = ThreeTargets();
    // This identity is 4294967310, whose low 32 bits are 14. A match on those bits alone would
    // turn this row when target 14 starts.
    rows.push_back({L"1\"  Walnut", (uint64_t(1) << 32) | 14, TaskRow::Waiting});
    concurrency::event ready;
    CTaskProgressDialog dialog(&ready, rows);
    ASSERT_TRUE(dialog.Create(CTaskProgressDialog::TemplateId));
    // One message for the dialog and the state each of the four rows must have after it.
    struct Step
    {
        UINT message;
        WPARAM target;
        std::vector<int> states;
    };
    // The steps build on one another, so their order is fixed: the first turns 0, 0, 0, 0 into 0,
    // 1, 0, 0, and the third moves that same row on to 2.
    const std::vector<Step> steps = {
        {CTaskProgressDialog::WM_TARGET_STARTED, 12, {0, 1, 0, 0}},
        {CTaskProgressDialog::WM_TARGET_STARTED, 13, {0, 1, 1, 0}},
        {CTaskProgressDialog::WM_TARGET_DONE, 12, {0, 2, 1, 0}},
        {CTaskProgressDialog::WM_TARGET_DONE, 99, {0, 2, 1, 0}},    // no row of that target
        {CTaskProgressDialog::WM_TARGET_STARTED, 14, {0, 2, 1, 0}}, // only identities with high bits 0 match
        {CTaskProgressDialog::WM_TARGET_DONE, 13, {0, 2, 2, 0}},
    };
    for (const Step& step : steps)
    {
        // The answer is 1 even for a target without a row, such as 99.
        EXPECT_EQ(dialog.SendMessage(step.message, step.target, 0), 1);
        std::vector<int> states;
        for (const TaskRow& row : dialog.GetRows())
            states.push_back(row.state);
        EXPECT_EQ(states, step.states) << step.message << " " << step.target;
        EXPECT_EQ(ListImages(dialog), step.states) << "the images show the states";
    }
    dialog.DestroyWindow();
}

TEST(TaskProgressDialog, CancelDisablesTheDialogAndRaisesTheFlagButLeavesItOpen)
{
    concurrency::event ready;
    CTaskProgressDialog dialog(&ready, ThreeTargets());
    // Created without a modal loop: each message below is sent and handled before the next check
    // runs.
    ASSERT_TRUE(dialog.Create(CTaskProgressDialog::TemplateId));
    dialog.SendMessage(WM_COMMAND, IDOK);
    EXPECT_TRUE(dialog.IsWindow()) << "Enter does nothing";
    EXPECT_FALSE(dialog.IsCancelRequested());

    dialog.SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_TRUE(dialog.IsCancelRequested());
    EXPECT_TRUE(dialog.IsWindow()) << "the dialog waits for the run";
    EXPECT_FALSE(dialog.IsWindowEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(IDCANCEL)->IsWindowEnabled());
    // Sent when a cancel is already pending, so this also shows that a second request does not
    // destroy the window.
    dialog.SendMessage(WM_CLOSE);
    EXPECT_TRUE(dialog.IsWindow()) << "the close box acts as Cancel";
    dialog.DestroyWindow();
}

TEST(TaskProgressDialog, RowsTurnAsTargetsRunAndTheDialogClosesWhenTheRunEnds)
{
    // Catches prompts raised during the run; the empty list at the end shows that there were none.
    CScriptedPromptProvider prompts;
    CPromptProviderScope scope(&prompts);
    // Built without an event or rows, since RunModal is given both.
    CProbedDialog dialog(nullptr, {});
    std::vector<int> seen;
    bool ranAfterTheDialogWasUp = false;
    bool ran = false;
    const bool shown = RunLikeTheOptimization(
        dialog, ThreeTargets(),
        [&] {
            ranAfterTheDialogWasUp = dialog.GetProgressWindow() != nullptr;
            // The middle target is settled without the engine and stays waiting.
            for (const uint32_t target : {11u, 13u})
            {
                dialog.OnTargetStarted(target);
                // Probing after each call catches the state in between: row 0 reads 1 and then 2,
                // and target 13 does the same in row 13 - 11 = 2.
                seen.push_back(dialog.ProbeRow(target - 11));
                dialog.OnTargetFinished(target);
                seen.push_back(dialog.ProbeRow(target - 11));
            }
        },
        ran);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(ranAfterTheDialogWasUp);
    EXPECT_FALSE(dialog.IsCancelRequested());
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 1, 2}));
    std::vector<int> states;
    for (const TaskRow& row : dialog.GetRows())
        states.push_back(row.state);
    // Row 1 is still 0, as target 12 was never reported; the end of the run does not mark leftover
    // rows as done.
    EXPECT_EQ(states, (std::vector<int>{2, 0, 2}));
    EXPECT_FALSE(dialog.IsWindow()) << "the modal loop ended by itself";
    EXPECT_TRUE(prompts.GetQuestions().empty());
}

TEST(TaskProgressDialog, CancelDuringTheRunRaisesTheFlagTheEnginePollsAndTheDialogStillCloses)
{
    CTaskProgressDialog dialog;
    bool sawCancel = false;
    bool ran = false;
    const bool shown = RunLikeTheOptimization(
        dialog, ThreeTargets(),
        [&] {
            // The user presses Cancel while the first target runs.
            dialog.OnTargetStarted(11);
            ::PostMessage(dialog.GetProgressWindow(), WM_COMMAND, IDCANCEL, 0);
            // The Cancel was posted, so the worker carries on before the UI thread has handled it
            // and has to poll for the flag.
            sawCancel = WaitFor([&] { return dialog.IsCancelRequested(); });
        },
        ran);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(sawCancel);
    EXPECT_TRUE(dialog.IsCancelRequested());
    // Cancel by itself leaves the window open; the RunFinished call after the work closes it.
    EXPECT_FALSE(dialog.IsWindow());
}

TEST(TaskProgressDialog, WorkThatThrowsStillEndsTheModalLoop)
{
    CTaskProgressDialog dialog;
    bool ran = false;
    const bool shown = RunLikeTheOptimization(
        dialog, ThreeTargets(),
        [&] {
            dialog.OnTargetStarted(11);
            // Caught on the worker in RunLikeTheOptimization, which then still reports the end of
            // the run.
            throw std::runtime_error("out of stock rows");
        },
        ran);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(dialog.IsWindow());
}

TEST(TaskProgressDialog, ADialogThatCannotComeUpAnswersFalseAndTheWorkNeverStarts)
{
    CUnshowableDialog dialog;
    bool ran = false;
    EXPECT_FALSE(RunLikeTheOptimization(
        dialog, ThreeTargets(), [] {}, ran));
    EXPECT_FALSE(ran);
    // Nobody pressed Cancel here: the failed RunModal raises the flag itself.
    EXPECT_TRUE(dialog.IsCancelRequested()) << "targets already running stop";
}
