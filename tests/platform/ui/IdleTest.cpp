#include "tests/common/UiTestEnvironment.h"

#include "platform/ui/CWinApp.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

namespace
{

constexpr int QuietMilliseconds = 300;
// The pass that an event asks for, and one spare; a pass that woke the loop for itself would
// run hundreds of times in the quiet time.
constexpr int MostPassesPerEvent = 2;

void RunLoopQuietly()
{
    QEventLoop loop;
    QTimer::singleShot(QuietMilliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

// The idle pass of a real program touches widgets (tool bar states), which makes Qt post
// repaints and the style animate the change; neither counts as something having happened.
TEST(IdleProcessing, TheIdlePassStopsWhenNothingHappensAndRunsAgainAfterAnEvent)
{
    CWinApp app;
    QWidget window;
    window.resize(100, 100);
    window.show();
    constexpr int AnimationMilliseconds = 100;
    QVariantAnimation animation;
    animation.setDuration(AnimationMilliseconds);
    animation.setStartValue(0);
    animation.setEndValue(1);
    int passes = 0;
    app.AddIdleHandler(&window, [&] {
        ++passes;
        window.update();
        animation.start();
    });

    RunLoopQuietly();
    EXPECT_GE(passes, 1) << "the queue emptied, so the idle pass ran";
    EXPECT_LE(passes, MostPassesPerEvent) << "the idle pass kept waking the loop for itself";

    const int beforeKey = passes;
    QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
    RunLoopQuietly();
    EXPECT_GE(passes, beforeKey + 1) << "a key press is followed by an idle pass";
    EXPECT_LE(passes, beforeKey + MostPassesPerEvent);

    app.RemoveIdleHandler(&window);
}
