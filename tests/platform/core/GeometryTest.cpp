/*
 * Checks points, sizes and rectangles, MulDiv, and the archive form of the three types. A
 * rectangle includes its left and top edges but not its right and bottom ones, and the tests for
 * containment, intersection and empty rectangles all follow from that.
 */
#include "platform/core/Geometry.h"

#include "platform/core/CArchive.h"
#include "platform/core/CFile.h"

#include <climits>
#include <gtest/gtest.h>
#include <vector>

TEST(Geometry, PointsInsideIncludeTheLeftAndTopEdgesOnly)
{
    const CRect r(10, 20, 30, 40);
    struct Case
    {
        int x, y;
        bool inside;
    };
    const Case cases[] = {{10, 20, true}, {29, 39, true}, {30, 20, false}, {10, 40, false}, {9, 25, false}};
    for (const Case& c : cases)
        EXPECT_EQ(r.PtInRect(CPoint(c.x, c.y)) != FALSE, c.inside) << c.x << "," << c.y;
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 20);
    EXPECT_EQ(r.CenterPoint(), CPoint(20, 30));
    // Zero width leaves no point inside, not even the corner.
    EXPECT_FALSE(CRect(5, 5, 5, 9).PtInRect(CPoint(5, 5)));
}

TEST(Geometry, IntersectionIsTrueOnlyForACommonArea)
{
    // Starts non-empty, so that the null result for touching edges below shows the target was
    // really overwritten.
    CRect out(1, 1, 2, 2);
    EXPECT_TRUE(out.IntersectRect(CRect(0, 0, 10, 10), CRect(5, 5, 15, 15)));
    EXPECT_EQ(out, CRect(5, 5, 10, 10));
    EXPECT_FALSE(out.IntersectRect(CRect(0, 0, 10, 10), CRect(10, 0, 20, 10))); // edges touch
    EXPECT_TRUE(out.IsRectNull());
    // An empty rectangle adds nothing to a union. Otherwise the corner at 0,0 would stretch the
    // result to (0, 0, 4, 5).
    EXPECT_TRUE(out.UnionRect(CRect(), CRect(2, 3, 4, 5)));
    EXPECT_EQ(out, CRect(2, 3, 4, 5));
    EXPECT_EQ(CRect(0, 0, 1, 1) | CRect(5, 5, 6, 6), CRect(0, 0, 6, 6));
    EXPECT_EQ(CRect(0, 0, 4, 4) & CRect(2, 2, 6, 6), CRect(2, 2, 4, 4));
}

TEST(Geometry, RectangleArithmetic)
{
    CRect r(0, 0, 10, 10);
    // Two arguments move both opposite sides, so the width shrinks by 2 and the height by 4.
    r.DeflateRect(1, 2);
    EXPECT_EQ(r, CRect(1, 2, 9, 8));
    // Four arguments are left, top, right and bottom: 1-1, 2-2, 9+3, 8+4.
    r.InflateRect(1, 2, 3, 4);
    EXPECT_EQ(r, CRect(0, 0, 12, 12));
    r.OffsetRect(5, -5);
    EXPECT_EQ(r, CRect(5, -5, 17, 7));
    r.MoveToXY(0, 0);
    EXPECT_EQ(r, CRect(0, 0, 12, 12));
    CRect flipped(10, 10, 0, 0);
    EXPECT_TRUE(flipped.IsRectEmpty());
    flipped.NormalizeRect();
    EXPECT_EQ(flipped, CRect(0, 0, 10, 10));
    EXPECT_EQ(CPoint(3, 4) - CPoint(1, 1), CSize(2, 3));
    EXPECT_EQ(CPoint(3, 4) + CSize(1, 1), CPoint(4, 5));
}

TEST(Geometry, MulDivRoundsToNearestAndRefusesZero)
{
    struct Case
    {
        int number, numerator, denominator, result;
    };
    // Halves round away from zero: 7*3/2 = 10.5 gives 11, and -10.5 gives -11. A zero denominator
    // or a result beyond int gives -1. In the last case only the product is too large for int, so
    // it has to be computed in a wider type.
    const Case cases[] = {
        {5, 1, 2, 3},        {-5, 1, 2, -3},
        {7, 3, 2, 11},       {-7, 3, 2, -11},
        {4, 1, 3, 1},        {5, 1, 3, 2},
        {10, 1, -4, -3},     {1, 1, 0, -1},
        {INT_MAX, 2, 1, -1}, {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result)
            << c.number << "*" << c.numerator << "/" << c.denominator;
}

TEST(Geometry, ArchiveFormIsTheFieldsInOrder)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << CRect(1, -2, 3, 4) << CPoint(5, 6) << CSize(7, 8);
        ar.Close();
    }
    const std::vector<BYTE>& bytes = file.GetData();
    // Four, two and two fields of four bytes each. The second field, -2, is stored low byte first
    // as FE FF FF FF.
    ASSERT_EQ(bytes.size(), 32u);
    EXPECT_EQ(bytes[4], 0xFE);
    EXPECT_EQ(bytes[7], 0xFF);
    // Storing left the position at the end, so loading has to go back first.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CRect r;
    CPoint p;
    CSize s;
    ar >> r >> p >> s;
    EXPECT_EQ(r, CRect(1, -2, 3, 4));
    EXPECT_EQ(p, CPoint(5, 6));
    EXPECT_EQ(s, CSize(7, 8));
}
