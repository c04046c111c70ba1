/*
 * Tests a rectangle tracker: which part a point hits, how a drag changes the rectangle, and what
 * gets drawn. The pure calculations are called directly with points and offsets. Track runs a loop
 * of its own until the mouse is released or Escape is pressed, so those tests queue their events
 * with Play before calling it. The tests start from the same 100 by 60 rectangle, and the expected
 * numbers follow from it.
 */
#include "platform/uikit/COXRectTracker.h"

#include "platform/ui/CDC.h"
#include "platform/ui/QtWnd.h"
#include "tests/common/UiTestEnvironment.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace
{

const CRect kStart(20, 20, 120, 80);

// Delivers the event at once, without the system's mouse. The button is the one that changed, and
// held lists those still down afterwards: a move has no changed button but the left one held, a
// release the reverse.
void SendMouse(QWidget* widget, QEvent::Type type, CPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at.x, at.y), widget->mapToGlobal(QPointF(at.x, at.y)), button, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

class RectTrackerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(view.CreateEx(0, nullptr, L"view", WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
        widget = pkui::GetWidget(&view);
        tracker = COXRectTracker(&kStart, COXRectTracker::solidLine | COXRectTracker::resizeOutside);
    }

    // Plays the user's hand once the tracker's loop runs.
    void Play(std::function<void()> hand) { QTimer::singleShot(0, widget, std::move(hand)); }

    CWnd view;
    QWidget* widget = nullptr;
    COXRectTracker tracker;
};

} // namespace

TEST_F(RectTrackerTest, HitTestFindsHandlesEdgesAndTheMiddle)
{
    struct Case
    {
        CPoint point;
        int hit;
    };
    // Outside handles of six pixels: the top-left one covers 14..19 on both axes.
    const Case cases[] = {
        {CPoint(15, 15), COXRectTracker::hitTopLeft},      {CPoint(123, 15), COXRectTracker::hitTopRight},
        {CPoint(123, 83), COXRectTracker::hitBottomRight}, {CPoint(15, 83), COXRectTracker::hitBottomLeft},
        {CPoint(70, 15), COXRectTracker::hitTop},          {CPoint(123, 50), COXRectTracker::hitRight},
        {CPoint(70, 83), COXRectTracker::hitBottom},       {CPoint(15, 50), COXRectTracker::hitLeft},
        {CPoint(70, 50), COXRectTracker::hitMiddle},       {CPoint(200, 150), COXRectTracker::hitNothing},
        {CPoint(40, 15), COXRectTracker::hitNothing},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(tracker.HitTest(c.point), c.hit);
    }
    // Without a resize style there are no handles to hit.
    tracker.m_nStyle = COXRectTracker::solidLine;
    EXPECT_EQ(tracker.HitTest(CPoint(15, 15)), COXRectTracker::hitNothing);
    // Inside the rectangle a point still counts as the middle, even this near the corner.
    EXPECT_EQ(tracker.HitTest(CPoint(21, 21)), COXRectTracker::hitMiddle);

    CRect trueRect;
    tracker.m_nStyle = COXRectTracker::resizeOutside;
    tracker.GetTrueRect(&trueRect);
    // Relies on the handle codes running without a gap from hitTopLeft to hitLeft.
    for (int handle = COXRectTracker::hitTopLeft; handle <= COXRectTracker::hitLeft; ++handle)
    {
        CRect both;
        const CRect handleRect = tracker.GetHandleRect(handle);
        // The union equals the true rectangle only if the handle lies wholly inside it. A handle
        // sticking out would leave traces when the area is repainted.
        both.UnionRect(&trueRect, &handleRect);
        EXPECT_EQ(both, trueRect) << "handle " << handle << " is outside the repainted area";
    }
}

TEST_F(RectTrackerTest, DraggingMovesOrSizesAndStopsAtTheLeastSize)
{
    tracker.m_sizeMin = CSize(10, 10);
    struct Case
    {
        int hit;
        CSize offset;
        BOOL invert;
        CRect expected;
    };
    // A corner or edge moves only its own sides: dragging the top by (40, 12) ignores the 40.
    // Pulling the left edge by 200 would put it at 220, so it stops at 120 - 10 = 110 to keep the
    // least width. With inverting allowed it does go to 220, past the right edge, and the
    // rectangle is not put back in order.
    const Case cases[] = {
        {COXRectTracker::hitMiddle, CSize(5, -7), FALSE, CRect(25, 13, 125, 73)},
        {COXRectTracker::hitBottomRight, CSize(30, 10), FALSE, CRect(20, 20, 150, 90)},
        {COXRectTracker::hitTop, CSize(40, 12), FALSE, CRect(20, 32, 120, 80)},
        {COXRectTracker::hitLeft, CSize(200, 0), FALSE, CRect(110, 20, 120, 80)},
        {COXRectTracker::hitTopLeft, CSize(200, 200), FALSE, CRect(110, 70, 120, 80)},
        {COXRectTracker::hitLeft, CSize(200, 0), TRUE, CRect(220, 20, 120, 80)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "hit " << c.hit);
        EXPECT_EQ(tracker.TrackedRect(kStart, c.hit, c.offset, c.invert), c.expected);
    }
}

TEST_F(RectTrackerTest, TrackFollowsTheMouseUntilReleaseAndEscapePutsItBack)
{
    // Queued before Track, because Track keeps control until the release arrives.
    Play([this] {
        SendMouse(widget, QEvent::MouseMove, CPoint(80, 60), Qt::NoButton, Qt::LeftButton);
        SendMouse(widget, QEvent::MouseButtonRelease, CPoint(90, 70), Qt::LeftButton, Qt::NoButton);
    });
    EXPECT_TRUE(tracker.Track(&view, CPoint(70, 50)));
    // Pressed at (70, 50) and released at (90, 70), so the whole rectangle moves by 20 both ways.
    // The move on the way to (80, 60) must not be added on top.
    EXPECT_EQ(tracker.m_rect, CRect(40, 40, 140, 100));

    const CRect before = tracker.m_rect;
    Play([this] {
        SendMouse(widget, QEvent::MouseMove, CPoint(200, 150), Qt::NoButton, Qt::LeftButton);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &escape);
    });
    // The rectangle now ends at (140, 100), so this press lands on its bottom-right handle and
    // starts a resize, which Escape then undoes.
    EXPECT_FALSE(tracker.Track(&view, CPoint(141, 101)));
    EXPECT_EQ(tracker.m_rect, before);

    // A press on nothing starts no drag at all.
    EXPECT_FALSE(tracker.Track(&view, CPoint(250, 190)));
}

TEST_F(RectTrackerTest, AMoveStaysInsideTheClipWindow)
{
    Play([this] {
        // Only a release is sent, with no move before it, so the final position must be taken from
        // the release itself.
        SendMouse(widget, QEvent::MouseButtonRelease, CPoint(-100, 500), Qt::LeftButton, Qt::NoButton);
    });
    EXPECT_TRUE(tracker.Track(&view, CPoint(70, 50), FALSE, &view));
    // The offset of (-170, 450) would carry the rectangle far out of the 300 by 200 view. It stops
    // at the left and bottom edges and keeps its size of 100 by 60.
    EXPECT_EQ(tracker.m_rect, CRect(0, 140, 100, 200));
}

namespace
{

// Draws a tracker the way a view does, in its paint handler.
class TrackerView : public CWnd
{
public:
    explicit TrackerView(const COXRectTracker& t) : tracker(t)
    {
        CreateEx(0, nullptr, L"tracker view", WS_VISIBLE, CRect(0, 0, 200, 120), nullptr, 0);
    }
    void OnPaint() override
    {
        CPaintDC dc(this);
        // A plain white ground first, so that a pixel of another colour can only come from the
        // tracker.
        dc.FillSolidRect(0, 0, 200, 120, RGB(255, 255, 255));
        tracker.Draw(&dc);
    }
    // A reference and not a copy, so the tracker must outlive this view.
    const COXRectTracker& tracker;
};

} // namespace

TEST_F(RectTrackerTest, DrawShowsTheBorderAndTheHandlesOnly)
{
    TrackerView painted(tracker);
    const QImage image = pkui::GetWidget(&painted)->grab().toImage();
    const QColor ink(GetRValue(GetSysColor(COLOR_WINDOWTEXT)), GetGValue(GetSysColor(COLOR_WINDOWTEXT)),
                     GetBValue(GetSysColor(COLOR_WINDOWTEXT)));
    // Handles reach six pixels outwards, from 14 to 19 here and from 120 or 80 at the far corner.
    // The border is sampled at x = 50, away from the handles.
    EXPECT_EQ(image.pixelColor(16, 16), ink) << "top-left handle";
    EXPECT_EQ(image.pixelColor(121, 81), ink) << "bottom-right handle";
    EXPECT_EQ(image.pixelColor(50, 20), ink) << "top border";
    EXPECT_EQ(image.pixelColor(70, 50), QColor(255, 255, 255)) << "the middle stays clear";
    EXPECT_EQ(image.pixelColor(180, 110), QColor(255, 255, 255)) << "outside stays clear";
}
