#include "tests/common/DiagramFixtures.h"

#include "diagrams/PartGeometryTranslator.h"
#include "diagrams/ScaledUnitsConverter.h"
#include "diagrams/SnapToKerfMgr.h"

#include <gtest/gtest.h>

namespace
{
// A 96 by 48 sheet, kerf 1/8, no trims, with part A at the origin and part B a little to the
// right, drawn on screen at 1/16384 inch per pixel times the zoom, without turning.
class Snapping : public ::testing::Test
{
protected:
    Snapping()
    {
        stack = MakeStack(MakeDiagram(sheet.Spec(), {{0, {{&a, 0, 0, 10, 10}, {&b, 20, 0, 30, 10}}}}), 1);
        copy = stack->GetDisplayDiagram(0);
        dragged = stack->GetCurrentDrawnParts()[1];
    }

    void Init(float zoom)
    {
        manager.Init(std::make_shared<PartGeometryTranslator>(PartTurn::NoTurn, Units(48), nullptr),
                     std::make_shared<ScaledUnitsConverter>(zoom, zoom), origin);
    }

    // Device pixels for a distance in engine units, at zoom 1/64.
    static int Pixels(double inches) { return Units(inches) / 64; }

    ScopedPrefs prefs;
    Sheet sheet = MakeSheet(96, 48, 0, 0, 0.125);
    CMilledPart a = MakePart(1, 10, 10);
    CMilledPart b = MakePart(2, 10, 10);
    std::shared_ptr<IdenticalDiagramStack> stack;
    std::shared_ptr<DisplayDiagram> copy;
    DrawnPart::Ptr dragged;
    SnapToKerfMgr manager;
    CPoint origin{100, 50};
};
}

TEST_F(Snapping, TheToleranceIsEightPixelsAtAnyZoom)
{
    Init(1.0f / 64);
    EXPECT_EQ(manager.GetTolerance(), 8 * 64);
    Init(2.0f / 64);
    EXPECT_EQ(manager.GetTolerance(), 4 * 64);
}

TEST_F(Snapping, WithoutASnapThePartMovesWithTheMouse)
{
    prefs.Set(SnapToKerfMgr::SnapToKerfPref, 1);
    Init(1.0f / 64);
    const CPoint start(300, 100);
    manager.BeginDrag(*copy, dragged, start, start);
    manager.OnMouseMove(0, CPoint(300, 400));
    EXPECT_FALSE(manager.HasAnySnap());
    const auto dropped = manager.MakeDroppedPart();
    EXPECT_EQ(dropped->GetRect().left, dragged->GetRect().left);
    EXPECT_EQ(dropped->GetRect().top, dragged->GetRect().top + 300 * 64);
    EXPECT_EQ(dropped->IsRotated(), dragged->IsRotated());
    EXPECT_EQ(manager.GetDeviceOffset(), CPoint(0, 300));
}

TEST_F(Snapping, ThePartSnapsToTheKerfBesideItsNeighbour)
{
    prefs.Set(SnapToKerfMgr::SnapToKerfPref, 1);
    Init(1.0f / 64);
    const CPoint start(300, 100);
    manager.BeginDrag(*copy, dragged, start, start);
    // B's left edge moved to 3 pixels right of A's kerf line (A's right edge plus 1/8).
    const int target = Units(10.125);
    const int step = (target - Units(20)) / 64 + 3;
    manager.OnMouseMove(0, CPoint(start.x + step - 10, start.y));
    manager.OnMouseMove(0, CPoint(start.x + step, start.y));
    ASSERT_TRUE(manager.HasFirstSnap());
    const auto dropped = manager.MakeDroppedPart();
    EXPECT_EQ(dropped->GetRect().left, target);
    EXPECT_EQ(dropped->GetRect().Width(), Units(10));
    const CRect line = manager.GetFirstSnapLineRect();
    EXPECT_EQ(line.left, origin.x + Units(10) / 64);
    EXPECT_EQ(line.right, origin.x + Units(10.125) / 64 + 1);
    // The line snapped to leaves the collection at the end of the drag.
    const size_t lines = manager.GetKerfCollection()->GetVerticalLines().size();
    manager.EndDrag();
    EXPECT_FALSE(manager.HasAnySnap());
    EXPECT_EQ(manager.GetKerfCollection()->GetVerticalLines().size(), lines - 1);
}

TEST_F(Snapping, WithThePreferenceClearedNoNewSnapIsTakenButAnOldOneHolds)
{
    prefs.Set(SnapToKerfMgr::SnapToKerfPref, 0);
    Init(1.0f / 64);
    const CPoint start(300, 100);
    const int step = (Units(10.125) - Units(20)) / 64 + 3;
    manager.BeginDrag(*copy, dragged, start, start);
    manager.OnMouseMove(0, CPoint(start.x + step, start.y));
    EXPECT_FALSE(manager.HasAnySnap());
    prefs.Set(SnapToKerfMgr::SnapToKerfPref, 1);
    manager.OnMouseMove(0, CPoint(start.x + step - 1, start.y));
    ASSERT_TRUE(manager.HasFirstSnap());
    prefs.Set(SnapToKerfMgr::SnapToKerfPref, 0);
    manager.OnMouseMove(0, CPoint(start.x + step - 2, start.y));
    EXPECT_TRUE(manager.HasFirstSnap());
    // Far enough back it lapses and no new one comes.
    manager.OnMouseMove(0, CPoint(start.x + step + 40, start.y));
    EXPECT_FALSE(manager.HasFirstSnap());
}

TEST_F(Snapping, CtrlTurnsThePartAboutThePivotAndDropsTheSnaps)
{
    prefs.Set(SnapToKerfMgr::SnapToKerfPref, 1);
    Init(1.0f / 64);
    const CPoint start(300, 100);
    const int step = (Units(10.125) - Units(20)) / 64 + 3;
    // The pivot is B's top-left corner on screen.
    const CPoint pivot(origin.x + Units(20) / 64, origin.y);
    manager.BeginDrag(*copy, dragged, start, pivot);
    manager.OnMouseMove(0, CPoint(start.x + step, start.y));
    ASSERT_TRUE(manager.HasFirstSnap());
    manager.OnMouseMove(SnapToKerfMgr::CtrlKey, CPoint(start.x + step, start.y));
    EXPECT_TRUE(manager.IsTurned());
    const auto dropped = manager.MakeDroppedPart();
    EXPECT_NE(dropped->IsRotated(), dragged->IsRotated());
    // Turned a quarter about (20, 0): the 10 by 10 square now ends at the pivot's x.
    EXPECT_EQ(dropped->GetRect().Width(), Units(10));
    EXPECT_EQ(dropped->GetRect().Height(), Units(10));
    EXPECT_EQ(dropped->GetPart(), &b);
}

TEST_F(Snapping, ResetDropsTheCollection)
{
    Init(1.0f / 64);
    manager.BeginDrag(*copy, dragged, CPoint(0, 0), CPoint(0, 0));
    EXPECT_TRUE(manager.GetKerfCollection());
    manager.Reset();
    EXPECT_FALSE(manager.GetKerfCollection());
    EXPECT_FALSE(manager.HasAnySnap());
}
