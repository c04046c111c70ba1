// The concurrency layer comes before Qt, whose keyword macros clash with oneTBB.
#include "platform/concurrency/event.h"

#include "tests/common/UiTestEnvironment.h"

#include "../foundation/FoundationTestSupport.h"
#include "optimize/ui/CTaskProgressDialog.h"
#include "optimize/ui/CTooBigDlg.h"
#include "optimize/ui/IOptimizationRunSource.h"
#include "optimize/ui/OptimizationRun.h"
#include "platform/core/Prompt.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace
{
using TaskRow = CTaskProgressDialog::TaskRow;

// Targets 21 and 22; the work reports both, or is cancelled by the user after the first, or fails.
class FakeRunSource : public IOptimizationRunSource
{
public:
    enum class Work
    {
        Both,
        CancelAfterFirst,
        Fail
    };

    // Keeps the mask it was given, so the test can see that the caller's value arrives unchanged.
    std::vector<TaskRow> CollectRunTargets(int kindMask) override
    {
        collectedKinds = kindMask;
        return rows;
    }
    void OptimizeRunTargets(OptProgressDlgBase& dialog) override
    {
        workerThread = std::this_thread::get_id();
        dialog.OnTargetStarted(21);
        // Thrown after target 21 was started and before it was finished, so the run has to deal
        // with an exception from the middle of a target.
        if (work == Work::Fail)
            throw std::runtime_error("no stock for Birch");
        dialog.OnTargetFinished(21);
        if (work == Work::CancelAfterFirst)
        {
            // The command is posted and not sent, since this code runs on the worker while the
            // window belongs to the UI thread. Posting returns at once and the UI thread handles
            // the cancel in its own time.
            auto& window = dynamic_cast<CTaskProgressDialog&>(dialog);
            ::PostMessage(window.GetProgressWindow(), WM_COMMAND, IDCANCEL, 0);
            // The wait ends after 20 seconds at the latest. If the cancel got lost, the work would
            // go on to target 22 and the test would fail on the result instead of hanging.
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!dialog.IsCancelRequested() && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (dialog.IsCancelRequested())
            return;
        dialog.OnTargetStarted(22);
        dialog.OnTargetFinished(22);
    }
    void FinishRun(bool completed) override
    {
        finishThread = std::this_thread::get_id();
        // Each call is appended, so a run finished twice would show as two entries and not pass as
        // one.
        finished.push_back(completed);
    }

    std::vector<TaskRow> rows = {{L"3/4\"  Birch", 21, TaskRow::Waiting},
                                 {L"1/2\"  MDF", 22, TaskRow::Waiting}};
    Work work = Work::Both;
    int collectedKinds = 0;
    // A default thread id stands for no thread, which is how the test recognizes work that was
    // never started.
    std::thread::id workerThread;
    std::thread::id finishThread;
    std::vector<bool> finished;
};

QString PicturePath(const char* name)
{
    return QString::fromLatin1(PK_TEST_BINARY_DIR) + QLatin1Char('/') + QString::fromLatin1(name);
}
} // namespace

TEST(OptimizationRun, EachEndingOfARunIsFinishedOnTheUiThreadWithItsAnswer)
{
    struct Case
    {
        const char* what;
        bool targets;
        FakeRunSource::Work work;
        bool result;
        size_t prompts;
    };
    // An empty run counts as completed and is still finished once. A cancelled run returns false
    // without a prompt, and a failed one returns false after exactly one.
    const std::vector<Case> cases = {
        {"nothing to do", false, FakeRunSource::Work::Both, true, 0},
        {"completed", true, FakeRunSource::Work::Both, true, 0},
        {"cancelled", true, FakeRunSource::Work::CancelAfterFirst, false, 0},
        {"failed", true, FakeRunSource::Work::Fail, false, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new provider for each case keeps the prompt counts from adding up.
        CScriptedPromptProvider prompts;
        CPromptProviderScope scope(&prompts);
        FakeRunSource source;
        source.work = c.work;
        if (!c.targets)
            source.rows.clear();
        // The call comes back only after the run was finished, so the fields of the source can be
        // checked right away.
        EXPECT_EQ(RunOptimizationTargets(source, 5), c.result);
        EXPECT_EQ(source.collectedKinds, 5);
        EXPECT_EQ(source.finished, std::vector<bool>{c.result});
        EXPECT_EQ(source.finishThread, std::this_thread::get_id())
            << "results are committed on the UI thread";
        if (c.targets)
        {
            EXPECT_NE(source.workerThread, std::this_thread::get_id()) << "the targets run on a worker";
        }
        else
        {
            EXPECT_EQ(source.workerThread, std::thread::id()) << "no dialog, no task";
        }
        EXPECT_EQ(prompts.GetQuestions().size(), c.prompts);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no dialog is left open";
    }
}

TEST(SkippedPartsWarning, OkWithTheBoxTickedSilencesTheWarningAndEscapeDoesNot)
{
    // The pointer is kept because the test sets and reads the switch directly.
    auto* prefs = new FakePrefs;
    UserPrefsBase::SetInstance(prefs);
    struct Case
    {
        bool tick;
        bool pressOk;
        bool warningsAfter;
    };
    // Only the tick together with OK turns the warning off; the tick with Escape and OK without
    // the tick both leave it on.
    for (const Case& c : {Case{true, true, false}, Case{true, false, true}, Case{false, true, true}})
    {
        // Set again each time, since the first case turns it off.
        prefs->switches[PrefId::AlertSkippedParts] = true;
        CTooBigDlg dialog;
        // Queued before DoModal blocks, so the steps run inside the dialog's event loop.
        QTimer::singleShot(0, [&] {
            if (c.tick)
                dialog.CheckDlgButton(CTooBigDlg::IDC_DONT_SHOW, BST_CHECKED);
            // Only the first case meets this condition, so the picture is taken once.
            if (c.tick && c.pressOk)
            {
                EXPECT_TRUE(pkui::GetWidget(&dialog)->grab().toImage().save(
                    PicturePath("skipped-parts-warning.png")));
            }
            CString message;
            dialog.GetDlgItemText(CTooBigDlg::IDC_MESSAGE, message);
            // A result of 0 means the message begins with this text; text after it is left open.
            EXPECT_EQ(message.Find(L"One or more parts could not be placed"), 0);
            if (c.pressOk)
                dialog.SendMessage(WM_COMMAND, IDOK);
            else
                QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
        });
        EXPECT_EQ(dialog.DoModal(), c.pressOk ? IDOK : IDCANCEL);
        EXPECT_EQ(prefs->switches[PrefId::AlertSkippedParts], c.warningsAfter) << c.tick << c.pressOk;
    }
    UserPrefsBase::SetInstance(nullptr);
}
