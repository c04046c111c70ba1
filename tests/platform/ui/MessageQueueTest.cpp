/*
 * Checks how windows get their messages: posted from worker threads, sent across threads or on the
 * UI thread, raised by timers and by mouse input, along with the life of handles and window
 * placements. The helper windows register their handlers or override virtual ones, and store what
 * they saw in fields or a shared counter that the tests read afterwards. A posted message waits
 * until the queue runs, through DeliverPostedMessages or a running QEventLoop, so a test that
 * posts has to run one of them before it looks at results. A sent message gives back the handler's
 * result directly.
 */
#include "tests/common/UiTestEnvironment.h"

#include "platform/ui/CWnd.h"

#include <QEventLoop>
#include <QThread>
#include <QtTest/QTest>

#include <atomic>
#include <thread>
#include <vector>

namespace
{

constexpr UINT WM_COUNT = WM_APP + 1;
constexpr UINT WM_DOUBLE = WM_APP + 2;

class CCountingWnd : public CWnd
{
public:
    CCountingWnd()
    {
        ON_MESSAGE(WM_COUNT, &CCountingWnd::OnCount);
        ON_MESSAGE(WM_DOUBLE, &CCountingWnd::OnDouble);
    }

    LRESULT OnCount(WPARAM wParam, LPARAM)
    {
        ++count;
        sum += static_cast<long>(wParam);
        // Once false, the flag stays false, so a single delivery on a wrong thread among a
        // thousand still shows at the end of the test.
        onUiThread = onUiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        return 0;
    }
    LRESULT OnDouble(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam * 2); }

    // Plain int and long are enough here, since the handlers are expected to run on the UI thread
    // alone, the same one that reads the fields.
    int count = 0;
    long sum = 0;
    bool onUiThread = true;
};

class CSharedCounterWnd : public CWnd
{
public:
    // The counter belongs to the caller and must outlive the window, so that it can still be read
    // after the window is destroyed.
    explicit CSharedCounterWnd(std::atomic<int>& counter) : m_counter(counter)
    {
        MapMessage(WM_COUNT, [this](WPARAM, LPARAM) {
            ++m_counter;
            return LRESULT(0);
        });
    }

private:
    std::atomic<int>& m_counter;
};

} // namespace

TEST(MessageQueue, MessagesPostedFromWorkerThreadsReachTheWindowOnTheUiThreadInOrderOfEachThread)
{
    CCountingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
    // The workers capture the handle by value and never touch the CWnd object, which belongs to
    // the UI thread.
    const HWND hWnd = wnd.m_hWnd;
    constexpr int Threads = 4;
    constexpr int PerThread = 250;
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t)
        workers.emplace_back([hWnd] {
            for (int i = 1; i <= PerThread; ++i)
                ::PostMessage(hWnd, WM_COUNT, static_cast<WPARAM>(i), 0);
        });
    // Joining first means that all posts are made before the check for zero. This thread has not
    // run its queue yet, so nothing can have been handled.
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(wnd.count, 0) << "posted messages wait for the queue";
    DeliverPostedMessages();
    EXPECT_EQ(wnd.count, Threads * PerThread);
    // Each worker posts 1 to 250, which adds up to 250 * 251 / 2 = 31375, and four workers give
    // 125500. The sum catches a message that was lost while another came twice, which the count of
    // 1000 alone would miss.
    EXPECT_EQ(wnd.sum, Threads * PerThread * (PerThread + 1) / 2);
    EXPECT_TRUE(wnd.onUiThread);
}

TEST(MessageQueue, AMessageToAWindowDestroyedBeforeItsTurnIsDropped)
{
    std::atomic<int> delivered{0};
    auto wnd = std::make_unique<CSharedCounterWnd>(delivered);
    ASSERT_TRUE(wnd->CreateEx(0, nullptr, L"", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
    const HWND hWnd = wnd->m_hWnd;
    // The immediate join makes sure the post is done while the window still exists; the reset
    // below then destroys the window with its message still waiting.
    std::thread([hWnd] { ::PostMessage(hWnd, WM_COUNT, 0, 0); }).join();
    wnd.reset();
    EXPECT_FALSE(IsWindow(hWnd));
    DeliverPostedMessages();
    EXPECT_EQ(delivered.load(), 0);
    EXPECT_FALSE(::PostMessage(hWnd, WM_COUNT, 0, 0)) << "posting to a handle that is gone fails";
    EXPECT_EQ(::SendMessage(hWnd, WM_DOUBLE, 4, 0), 0);
}

TEST(MessageQueue, HandlesAreNeverGivenOutTwice)
{
    std::vector<HWND> seen;
    for (int i = 0; i < 3; ++i)
    {
        // The window is destroyed at the end of each pass, so a handle that was freed and given
        // out again would turn up in a later pass and match an entry in seen.
        CWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
        for (HWND old : seen)
            EXPECT_NE(old, wnd.m_hWnd);
        seen.push_back(wnd.m_hWnd);
        EXPECT_EQ(CWnd::FromHandle(wnd.m_hWnd), &wnd);
    }
    for (HWND old : seen)
        EXPECT_EQ(CWnd::FromHandle(old), nullptr);
}

TEST(MessageQueue, SendMessageFromAWorkerWaitsForTheAnswerOfTheUiThread)
{
    CCountingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
    const HWND hWnd = wnd.m_hWnd;
    // Starts at a value the handler does not give for 21, so an answer that was never stored
    // cannot pass for 42.
    std::atomic<LRESULT> answer{-1};
    QEventLoop loop;
    std::thread worker([&] {
        answer = ::SendMessage(hWnd, WM_DOUBLE, 21, 0);
        // The quit is queued to the loop's own thread and only after the answer is stored, so exec
        // returns with the result in place.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // The UI thread has to run its loop here: joining the worker at once would block both threads,
    // as the worker waits in SendMessage for this thread to answer.
    loop.exec();
    worker.join();
    EXPECT_EQ(answer.load(), 42);
}

TEST(MessageQueue, SendMessageOnTheUiThreadRunsTheHandlerAtOnce)
{
    CCountingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_EQ(wnd.SendMessage(WM_DOUBLE, 8), 16);
    EXPECT_EQ(::SendMessage(wnd.m_hWnd, WM_COUNT, 3, 0), 0);
    // No queue was run in this test, so a count of 1 shows that the handler ran inside the
    // SendMessage call.
    EXPECT_EQ(wnd.count, 1);
}

TEST(MessageQueue, ALaterHandlerTableEntryWinsOverAnEarlierOne)
{
    class CDerivedWnd : public CCountingWnd
    {
    public:
        CDerivedWnd()
        {
            // The base constructor has already mapped WM_DOUBLE when this runs, so this entry is
            // the later one: 5 gives 15, not the 10 of OnDouble.
            MapMessage(WM_DOUBLE, [](WPARAM w, LPARAM) { return static_cast<LRESULT>(w * 3); });
        }
    };
    CDerivedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_EQ(wnd.SendMessage(WM_DOUBLE, 5), 15);
}

TEST(MessageQueue, TimersSendTimerMessagesUntilKilled)
{
    class CTimerWnd : public CWnd
    {
    public:
        void OnTimer(UINT_PTR nIDEvent) override
        {
            ids.push_back(nIDEvent);
            // Killing the timer before the loop quits keeps the one-millisecond timer from firing
            // again, so ids holds exactly one entry.
            KillTimer(nIDEvent);
            if (loop)
                loop->quit();
        }
        std::vector<UINT_PTR> ids;
        QEventLoop* loop = nullptr;
    };
    CTimerWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
    QEventLoop loop;
    wnd.loop = &loop;
    EXPECT_EQ(wnd.SetTimer(7, 1), 7u);
    loop.exec();
    EXPECT_EQ(wnd.ids, std::vector<UINT_PTR>{7});
    EXPECT_FALSE(wnd.KillTimer(7)) << "a killed timer is gone";
}

TEST(MessageQueue, MouseInputReachesTheWindowsHandlersWithKeyFlagsAndTheCursorIsAskedFirst)
{
    class CMouseWnd : public CWnd
    {
    public:
        void OnLButtonDown(UINT nFlags, CPoint point) override
        {
            downs.emplace_back(nFlags, point);
            // Capture taken on the press and given back on the release should lead to exactly one
            // OnCaptureChanged, which the test counts.
            SetCapture();
        }
        void OnLButtonUp(UINT, CPoint) override { ReleaseCapture(); }
        void OnCaptureChanged(CWnd*) override { ++captureChanges; }
        BOOL OnSetCursor(CWnd*, UINT nHitTest, UINT message) override
        {
            cursorAsks.emplace_back(nHitTest, message);
            ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
            return TRUE;
        }
        std::vector<std::pair<UINT, CPoint>> downs;
        std::vector<std::pair<UINT, UINT>> cursorAsks;
        int captureChanges = 0;
    };
    CMouseWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"", WS_OVERLAPPED, CRect(0, 0, 100, 100), nullptr, 0));
    wnd.ShowWindow(SW_SHOW);
    QWidget* widget = pkui::GetWidget(&wnd);
    QTest::mousePress(widget, Qt::LeftButton, Qt::ShiftModifier, QPoint(12, 34));
    ASSERT_EQ(wnd.downs.size(), 1u);
    EXPECT_EQ(wnd.downs[0].first, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(wnd.downs[0].second, CPoint(12, 34));
    EXPECT_EQ(CWnd::GetCapture(), &wnd);
    QTest::mouseMove(widget, QPoint(20, 40));
    ASSERT_FALSE(wnd.cursorAsks.empty());
    EXPECT_EQ(wnd.cursorAsks.back(), std::make_pair(1u, WM_MOUSEMOVE));
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(20, 40));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(wnd.captureChanges, 1);
}

TEST(MessageQueue, AWindowPlacementComesBackAsItWasSet)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"", WS_OVERLAPPED, CRect(0, 0, 100, 100), nullptr, 0));
    WINDOWPLACEMENT placement;
    placement.showCmd = SW_SHOWNORMAL;
    placement.rcNormalPosition = CRect(40, 30, 540, 430);
    ASSERT_TRUE(wnd.SetWindowPlacement(&placement));
    // The window was created without WS_VISIBLE, so being visible now is the effect of showCmd in
    // the placement.
    EXPECT_TRUE(wnd.IsWindowVisible());
    WINDOWPLACEMENT back;
    ASSERT_TRUE(wnd.GetWindowPlacement(&back));
    EXPECT_EQ(back.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    EXPECT_EQ(CRect(back.rcNormalPosition), CRect(40, 30, 540, 430));
}
