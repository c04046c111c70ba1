#include "DiagramFixtures.h"

#include "diagrams/PartAnnotator.h"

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
    void DrawEdgeMark(const RECT&, int edge, int mode) override { marks.push_back(edge * 10 + mode); }
    void DrawPartLabel(const RECT&, const CString& text) override { labels.push_back(text); }
    void DrawFancyLabel(const DrawnPart&, const RECT& rect, const RECT&) override { fancyRects.emplace_back(rect); }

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
    void Only(std::initializer_list<int> shown)
    {
        for (int id : {ShowPartIds, IncludeComponentId, ShowDimensions, ActualDimensions, WidthFirst, ShowInfoOnLayout,
                       HighlightEdges, ShowSubAssemblies, ShowDescriptions})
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
    part.idText = L"0012";
    part.componentId = L"K2";
    part.finalWidth = CDimension::FromInches(10);
    part.finalLength = CDimension::FromInches(30);
    part.description = L"Shelf";
    const DrawnPart drawn(&part, CRect(), true);
    const CString expected = CString(L"[R] K2-0012: ") + part.finalWidth.Format() + L" x " + part.finalLength.Format() +
                             L"\nShelf";
    EXPECT_EQ(PlainPartAnnotator::ComposeLabel(drawn), expected);
    prefs.Set(WidthFirst, 0);
    EXPECT_EQ(PlainPartAnnotator::ComposeLabel(drawn),
              CString(L"[R] K2-0012: ") + part.finalLength.Format() + L" x " + part.finalWidth.Format() + L"\nShelf");
}

TEST_F(Labels, ADescriptionWithoutASubAssemblyHasNoSeparator)
{
    Only({ShowPartIds, ShowSubAssemblies, ShowDescriptions});
    part.idText = L"7";
    part.description = L"Door";
    EXPECT_EQ(PlainPartAnnotator::ComposeLabel(DrawnPart(&part, CRect(), false)), CString(L"7: \nDoor"));
    part.subAssembly = L"Base";
    EXPECT_EQ(PlainPartAnnotator::ComposeLabel(DrawnPart(&part, CRect(), false)), CString(L"7: \nBase: Door"));
}

TEST_F(Labels, NothingToShowDrawsNothing)
{
    Only({ShowDescriptions});
    RecordingPainter painter(4, true, true);
    PlainPartAnnotator annotator(&painter);
    annotator.Annotate(DrawnPart(&part, CRect(0, 0, 50, 50), false), CRect(0, 0, 50, 50));
    EXPECT_TRUE(painter.labels.empty());
    // A drawn part whose part is gone gets no label either.
    Only({ShowPartIds});
    annotator.Annotate(DrawnPart(nullptr, CRect(0, 0, 50, 50), false), CRect(0, 0, 50, 50));
    EXPECT_TRUE(painter.labels.empty());
    part.idText = L"3";
    annotator.Annotate(DrawnPart(&part, CRect(0, 0, 50, 50), false), CRect(0, 0, 50, 50));
    EXPECT_EQ(painter.labels, (std::vector<CString>{L"3: "}));
}

TEST_F(Labels, BandingInfoNeedsBothPreferences)
{
    Only({ShowInfoOnLayout});
    part.bandingModes[0] = 1;
    part.bandingSummary = L"P";
    EXPECT_TRUE(PlainPartAnnotator::ComposeLabel(DrawnPart(&part, CRect(), false)).IsEmpty());
    Only({ShowInfoOnLayout, HighlightEdges});
    EXPECT_EQ(PlainPartAnnotator::ComposeLabel(DrawnPart(&part, CRect(), false)), CString(L"(P) "));
}

TEST_F(Labels, FancyMarksTheBandedEdgesTurnedWithThePart)
{
    Only({});
    part.bandingModes[0] = 1; // front
    part.bandingModes[3] = 2; // right
    RecordingPainter painter(4, true, true);
    FancyPartAnnotator annotator(&painter);
    annotator.Annotate(DrawnPart(&part, CRect(0, 0, 100, 50), false), CRect(0, 0, 100, 50));
    EXPECT_EQ(painter.marks, (std::vector<int>{0 * 10 + 1, 3 * 10 + 2}));
    ASSERT_EQ(painter.fancyRects.size(), 1u);
    EXPECT_TRUE(painter.fancyRects[0].EqualRect(CRect(6, 6, 94, 44)));
    painter.marks.clear();
    annotator.Annotate(DrawnPart(&part, CRect(0, 0, 100, 50), true), CRect(0, 0, 100, 50));
    // Turned: edge 0 shows the right edge, edge 2 the front.
    EXPECT_EQ(painter.marks, (std::vector<int>{0 * 10 + 2, 2 * 10 + 1}));
}

TEST_F(Labels, ThumbnailsDrawNoMarksButStillInsetByOne)
{
    part.bandingModes[1] = 3;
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
    EXPECT_TRUE(std::dynamic_pointer_cast<FancyPartAnnotator>(PartAnnotator::Create(&painter, true)));
    EXPECT_TRUE(std::dynamic_pointer_cast<PlainPartAnnotator>(PartAnnotator::Create(&painter, false)));
}
