/*
 * Checks the label text and edge marks the annotators produce for a drawn part. Label tests set
 * display preferences, then compare ComposeLabel with text built from the part's own formatted
 * values. Drawing tests give an annotator a painter that draws nothing and stores what it is asked
 * for, so labels, marks and rectangles can be read back. gtest builds the fixture anew for each
 * test, so changes to its part do not carry over.
 */
#include "tests/common/DiagramFixtures.h"

#include "diagrams/PartAnnotator.h"
#include "materials/SimpleBanding.h"
#include "project/CComponent.h"
#include "project/CSubAssembly.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr int ShowPartIds = 2027;
constexpr int IncludeComponentId = 2117;
constexpr int ShowDimensions = 2029;
constexpr int ActualDimensions = 2030;
constexpr int WidthFirst = 2007;
constexpr int ShowInfoOnLayout = 2019;
constexpr int HighlightEdges = 2018;
constexpr int ShowSubAssemblies = 2109;
constexpr int ShowDescriptions = 2108;

// Records what the annotator has it draw; padding and outline as the screen (4, 1) or a
// thumbnail (0, 1) painter give them.
class RecordingPainter : public IPartAnnotationPainter
{
public:
    RecordingPainter(int padding, bool showLabels, bool banding)
        : m_padding(padding), m_labels(showLabels), m_banding(banding)
    {
    }

    bool ShowsBanding() const override { return m_banding; }
    int GetLabelPadding() const override { return m_padding; }
    int GetPartOutlineWidth() const override { return 1; }
    bool ShowsPartLabels() const override { return m_labels; }
    // Packs edge and mode into one number so a whole run compares as a plain vector: edge 3 with
    // mode 2 is stored as 32. Modes must stay below 10 to remain distinct.
    void DrawEdgeMark(const RECT&, int edge, int mode) override { marks.push_back(edge * 10 + mode); }
    void DrawPartLabel(const RECT&, const CString& text) override { labels.push_back(text); }
    void DrawFancyLabel(const DrawnPart&, const RECT& rect, const RECT&) override
    {
        fancyRects.emplace_back(rect);
    }

    std::vector<int> marks;
    std::vector<CString> labels;
    std::vector<CRect> fancyRects;

private:
    int m_padding;
    bool m_labels;
    bool m_banding;
};

class Labels : public ::testing::Test
{
protected:
    // Clears the nine preferences first, so a test depends neither on their defaults nor on an
    // earlier call. A new preference that affects labels has to join the first list too.
    void Only(std::initializer_list<int> shown)
    {
        for (int id : {ShowPartIds, IncludeComponentId, ShowDimensions, ActualDimensions, WidthFirst,
                       ShowInfoOnLayout, HighlightEdges, ShowSubAssemblies, ShowDescriptions})
            prefs.Set(id, 0);
        for (int id : shown)
            prefs.Set(id, 1);
    }

    ScopedPrefs prefs;
    CMilledPart part = MakePart(12, 10, 30);
};
}

TEST_F(Labels, ATurnedPartWithComponentDimensionsAndDescription)
{
    Only({ShowPartIds, IncludeComponentId, ShowDimensions, ActualDimensions, WidthFirst, ShowDescriptions});
    part.SetComponent(std::make_shared<CComponent>(CString(L"K2")));
    part.SetDescription(L"Shelf");
    // The third argument marks the part as turned, which the label shows as the leading [R].
    const DrawnPart drawn(&part, CRect(), true);
    const CString id = part.GetPartID().Format();
    const CString width = part.GetFinalCutWidth().Format();
    const CString length = part.GetFinalCutLength().Format();
    EXPECT_EQ(PlainPartAnnotator::ComposeLabel(drawn),
              L"[R] K2-" + id + L": " + width + L" x " + length + L"\nShelf");
    prefs.Set(WidthFirst, 0);
    EXPECT_EQ(PlainPartAnnotator::ComposeLabel(drawn),
              L"[R] K2-" + id + L": " + length + L" x " + width + L"\nShelf");
    prefs.Set(IncludeComponentId, 0);
    EXPECT_EQ(PlainPartAnnotator::ComposeLabel(drawn),
              L"[R] " + id + L": " + length + L" x " + width + L"\nShelf");
}

TEST_F(Labels, ADescriptionWithoutASubAssemblyHasNoSeparator)
{
    Only({ShowPartIds, ShowSubAssemblies, ShowDescriptions});
    part.SetDescription(L"Door");
    const CString id = part.GetPartID().Format();
    // The colon and space follow the ID even with no dimensions after them, and the description
    // starts a new line.
    EXPECT_EQ(PlainPartAnnotator::ComposeLabel(DrawnPart(&part, CRect(), false)), id + L": \nDoor");
    part.SetSubAssembly(std::make_shared<CSubAssembly>(CString(L"Base")));
    EXPECT_EQ(PlainPartAnnotator::ComposeLabel(DrawnPart(&part, CRect(), false)), id + L": \nBase: Door");
}

TEST_F(Labels, NothingToShowDrawsNothing)
{
    // Descriptions are on but the part has none, so the composed label is empty and the painter
    // must not be called.
    Only({ShowDescriptions});
    RecordingPainter painter(4, true, true);
    PlainPartAnnotator annotator(&painter);
    annotator.Annotate(DrawnPart(&part, CRect(0, 0, 50, 50), false), CRect(0, 0, 50, 50));
    EXPECT_TRUE(painter.labels.empty());
    // A drawn part whose part is gone gets no label either.
    Only({ShowPartIds});
    annotator.Annotate(DrawnPart(nullptr, CRect(0, 0, 50, 50), false), CRect(0, 0, 50, 50));
    EXPECT_TRUE(painter.labels.empty());
    // The annotator was built before the preferences changed, so this label also shows that they
    // are read at each call. A single entry confirms that the two earlier calls added nothing.
    annotator.Annotate(DrawnPart(&part, CRect(0, 0, 50, 50), false), CRect(0, 0, 50, 50));
    EXPECT_EQ(painter.labels, (std::vector<CString>{part.GetPartID().Format() + L": "}));
}

TEST_F(Labels, BandingInfoNeedsBothPreferences)
{
    Only({ShowInfoOnLayout});
    BandEdgeByRole(part, BandingSide::Front, EdgeBandingChoice::Primary);
    // The front edge is banded, yet the label stays empty until edge highlighting is on as well.
    EXPECT_TRUE(PlainPartAnnotator::ComposeLabel(DrawnPart(&part, CRect(), false)).IsEmpty());
    Only({ShowInfoOnLayout, HighlightEdges});
    const CString summary = part.GetBanding().FormatSummary(part, false);
    ASSERT_FALSE(summary.IsEmpty());
    EXPECT_EQ(PlainPartAnnotator::ComposeLabel(DrawnPart(&part, CRect(), false)), L"(" + summary + L") ");
}

TEST_F(Labels, FancyMarksTheBandedEdgesTurnedWithThePart)
{
    // The marks come from the part's banding and the painter, so they must appear with all nine
    // preferences off.
    Only({});
    BandEdgeByRole(part, BandingSide::Front, EdgeBandingChoice::Primary);
    BandEdgeByRole(part, BandingSide::Right, EdgeBandingChoice::Secondary);
    RecordingPainter painter(4, true, true);
    FancyPartAnnotator annotator(&painter);
    annotator.Annotate(DrawnPart(&part, CRect(0, 0, 100, 50), false), CRect(0, 0, 100, 50));
    // Front maps to edge 0 and right to edge 3; the mode is 1 for primary and 2 for secondary
    // banding.
    EXPECT_EQ(painter.marks, (std::vector<int>{0 * 10 + 1, 3 * 10 + 2}));
    ASSERT_EQ(painter.fancyRects.size(), 1u);
    // All four sides move in by 6, although just two edges are banded.
    EXPECT_TRUE(painter.fancyRects[0].EqualRect(CRect(6, 6, 94, 44)));
    painter.marks.clear();
    annotator.Annotate(DrawnPart(&part, CRect(0, 0, 100, 50), true), CRect(0, 0, 100, 50));
    // Turned: edge 0 shows the right edge, edge 2 the front.
    EXPECT_EQ(painter.marks, (std::vector<int>{0 * 10 + 2, 2 * 10 + 1}));
}

TEST_F(Labels, ThumbnailsDrawNoMarksButStillInsetByOne)
{
    BandEdge(part, BandingSide::Back, std::make_shared<SimpleBanding>(CString(L"Tape")));
    RecordingPainter thumbnail(0, false, false);
    FancyPartAnnotator annotator(&thumbnail);
    annotator.Annotate(DrawnPart(&part, CRect(0, 0, 40, 40), false), CRect(0, 0, 40, 40));
    EXPECT_TRUE(thumbnail.marks.empty());
    ASSERT_EQ(thumbnail.fancyRects.size(), 1u);
    EXPECT_TRUE(thumbnail.fancyRects[0].EqualRect(CRect(1, 1, 39, 39)));
}

TEST_F(Labels, ANarrowPartCollapsesToItsMiddleLine)
{
    RecordingPainter painter(4, true, false);
    // DrawBandingMarks changes this rectangle in place. It is 4 wide, so left and right meet at
    // 12, halfway between 10 and 14, while top and bottom move in by 1.
    CRect rect(10, 0, 14, 40);
    FancyPartAnnotator(&painter).DrawBandingMarks(DrawnPart(&part, rect, false), rect);
    EXPECT_EQ(rect.left, 12);
    EXPECT_EQ(rect.right, 12);
    EXPECT_EQ(rect.top, 1);
    EXPECT_EQ(rect.bottom, 39);
}

TEST(PartAnnotator, CreateMakesTheStyleAsked)
{
    RecordingPainter painter(4, true, true);
    // The cast gives null for an unrelated class, so it checks the concrete type. The painter
    // lives on the stack; the annotators borrow it and must not delete it.
    EXPECT_TRUE(std::dynamic_pointer_cast<FancyPartAnnotator>(PartAnnotator::Create(&painter, true)));
    EXPECT_TRUE(std::dynamic_pointer_cast<PlainPartAnnotator>(PartAnnotator::Create(&painter, false)));
}
