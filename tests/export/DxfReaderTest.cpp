/*
 * Feeds DXF text to DxfFileReader and checks what is accepted, what is kept and in which unit the
 * numbers are taken. Most tests build the text from code and value pairs and parse it in memory;
 * the last two go through ReadForPart with real files, including ones drawn by ezdxf. Accepted
 * input yields circles, polylines and the header text, while refused input must leave the drawing
 * or the part as it was. Since a file may name no unit, the display style in force affects the
 * result, so the fixture sets one and some cases put their own on top.
 */
#include "ExportTestSupport.h"
#include "export/DxfEntities.h"
#include "export/DxfFileReader.h"
#include "project/CMilledPart.h"

#include <gtest/gtest.h>

using namespace Dxf;

namespace
{
// Pairs written as a DXF writer would, codes right-aligned in three columns.
std::wstring Pairs(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> pairs)
{
    std::wstring text;
    for (const auto& [code, value] : pairs)
    {
        std::wstring padded(code);
        // Code 0 becomes two blanks and a 0, which means the reader has to cope with padded codes
        // in nearly every test here.
        while (padded.size() < 3)
            padded.insert(padded.begin(), L' ');
        text += padded + L"\n" + value + L"\n";
    }
    return text;
}

// Wraps the body into the smallest complete file: one ENTITIES section and the closing EOF.
std::wstring Entities(const std::wstring& body)
{
    return Pairs({{L"0", L"SECTION"}, {L"2", L"ENTITIES"}}) + body +
           Pairs({{L"0", L"ENDSEC"}, {L"0", L"EOF"}});
}

// Layer Holes, colour 1, centre (1.5, 2, 0) and radius 0.5, all in the file's unit. Several tests
// check these numbers.
const std::wstring UnitCircle = Pairs({{L"0", L"CIRCLE"},
                                       {L"8", L"Holes"},
                                       {L"62", L"1"},
                                       {L"10", L"1.5"},
                                       {L"20", L"2"},
                                       {L"30", L"0"},
                                       {L"40", L"0.5"}});

// Takes the same route as a file's contents once they are split into lines, without touching the
// disk.
bool Parse(const std::wstring& text, DxfDrawing& drawing)
{
    return DxfFileReader::ParseText(ToLines(SplitLines(text)), drawing);
}

// A wrong type or an index past the end throws, which the test framework reports as a failure of
// that test. The result refers into the drawing, so the drawing has to outlive it.
const CircleEntity& CircleAt(const DxfDrawing& drawing, size_t index)
{
    const auto* circle = dynamic_cast<const CircleEntity*>(drawing.GetEntities().at(index).get());
    if (!circle)
        throw std::runtime_error("no circle");
    return *circle;
}

const PolylineEntity& PolylineAt(const DxfDrawing& drawing, size_t index)
{
    const auto* polyline = dynamic_cast<const PolylineEntity*>(drawing.GetEntities().at(index).get());
    if (!polyline)
        throw std::runtime_error("no polyline");
    return *polyline;
}

class DxfReader : public ::testing::Test
{
protected:
    // With this style a file that names no unit is read in inches, so the expected values can be
    // the numbers in the text.
    ScopedDisplayStyle style{DimensionDisplayFormat::FractionalInches};
    TempFolder folder;
};
} // namespace

TEST_F(DxfReader, WhatTheFileHoldsDecidesTheResult)
{
    // The entity count is compared only for accepted files; for refused ones it is a filler.
    struct Case
    {
        const char* name;
        std::wstring text;
        bool ok;
        size_t entities;
    };
    // A well-formed entity of a type the reader does not keep.
    const std::wstring lineEntity =
        Pairs({{L"0", L"LINE"}, {L"8", L"0"}, {L"10", L"0"}, {L"20", L"0"}, {L"11", L"1"}, {L"21", L"1"}});
    // An accepted file reaches its EOF pair with each section closed; a lone code after EOF does
    // no harm. Names match in either case, but a trailing blank counts: "SECTION " opens nothing,
    // so the circle after it is passed over and the file is still accepted with no entities. One
    // bad circle or vertex refuses the whole file, even after a good circle. Unkept types are
    // skipped, yet a file holding nothing else is refused, while a bare EOF is accepted as empty.
    const Case cases[] = {
        {"only EOF", Pairs({{L"0", L"EOF"}}), true, 0},
        {"EOF in lower case", Pairs({{L"0", L"eof"}}), true, 0},
        {"a circle", Entities(UnitCircle), true, 1},
        {"no EOF after the last section",
         Pairs({{L"0", L"SECTION"}, {L"2", L"ENTITIES"}}) + UnitCircle + Pairs({{L"0", L"ENDSEC"}}), false,
         0},
        {"a section never closed", Pairs({{L"0", L"SECTION"}, {L"2", L"ENTITIES"}}) + UnitCircle, false, 0},
        {"a code without its value", Entities(UnitCircle) + L"0\n", true, 1},
        {"cut inside a pair", Pairs({{L"0", L"SECTION"}, {L"2", L"ENTITIES"}}) + L"  0\n", false, 0},
        {"no lines", L"", false, 0},
        {"SECTION with a blank opens nothing",
         Pairs({{L"0", L"SECTION "}, {L"2", L"ENTITIES"}}) + UnitCircle +
             Pairs({{L"0", L"ENDSEC"}, {L"0", L"EOF"}}),
         true, 0},
        {"a lower-case circle",
         Entities(Pairs(
             {{L"0", L"circle"}, {L"8", L"0"}, {L"10", L"1"}, {L"20", L"1"}, {L"30", L"0"}, {L"40", L"1"}})),
         true, 1},
        {"lines beside a circle are skipped", Entities(lineEntity + UnitCircle + lineEntity), true, 1},
        {"a type pair last in its section", Entities(UnitCircle + Pairs({{L"0", L"CIRCLE"}})), false, 0},
        {"a radius that is no number",
         Entities(Pairs({{L"0", L"CIRCLE"},
                         {L"8", L"0"},
                         {L"10", L"1"},
                         {L"20", L"1"},
                         {L"30", L"0"},
                         {L"40", L"abc"}})),
         false, 0},
        {"a circle without a layer",
         Entities(Pairs({{L"0", L"CIRCLE"}, {L"10", L"1"}, {L"20", L"1"}, {L"30", L"0"}, {L"40", L"1"}})),
         false, 0},
        {"a circle without z",
         Entities(Pairs({{L"0", L"CIRCLE"}, {L"8", L"0"}, {L"10", L"1"}, {L"20", L"1"}, {L"40", L"1"}})),
         false, 0},
        {"a radius beyond the length range",
         Entities(Pairs({{L"0", L"CIRCLE"},
                         {L"8", L"0"},
                         {L"10", L"1"},
                         {L"20", L"1"},
                         {L"30", L"0"},
                         {L"40", L"12001"}})),
         false, 0},
        {"a vertex without its y",
         Entities(Pairs({{L"0", L"POLYLINE"},
                         {L"8", L"0"},
                         {L"0", L"VERTEX"},
                         {L"8", L"0"},
                         {L"10", L"1"},
                         {L"30", L"0"},
                         {L"0", L"SEQEND"}})),
         false, 0},
        // Nothing of such a file could be kept; attached, it would export as a plain rectangle.
        {"only lines", Entities(lineEntity + lineEntity), false, 0},
        {"garbage", L"\x7f\x01\n\n\n\xfeff\n", false, 0},
    };
    for (const auto& c : cases)
    {
        DxfDrawing drawing;
        // A marker that shows whether a refused file wrote into the drawing. The reader must not
        // store the header, or anything else, until the whole text has proved good.
        drawing.SetHeaderText(L"untouched");
        EXPECT_EQ(Parse(c.text, drawing), c.ok) << c.name;
        if (c.ok)
            EXPECT_EQ(drawing.GetEntities().size(), c.entities) << c.name;
        else
            EXPECT_EQ(drawing.GetHeaderText(), CString(L"untouched")) << c.name;
    }
}

TEST_F(DxfReader, TheHeaderIsKeptAsTextAndTheLaterEntitiesSectionWins)
{
    // The first ENTITIES section holds one circle and the second holds two. The expected count is
    // 2, not 3, so the later section replaces the earlier one instead of adding to it.
    const std::wstring text = Pairs({{L"0", L"SECTION"},
                                     {L"2", L"HEADER"},
                                     {L"9", L"$ACADVER"},
                                     {L"1", L"AC1009"},
                                     {L"0", L"ENDSEC"},
                                     {L"0", L"SECTION"},
                                     {L"2", L"ENTITIES"}}) +
                              UnitCircle +
                              Pairs({{L"0", L"ENDSEC"}, {L"0", L"SECTION"}, {L"2", L"ENTITIES"}}) +
                              UnitCircle + UnitCircle + Pairs({{L"0", L"ENDSEC"}, {L"0", L"EOF"}});
    DxfDrawing drawing;
    ASSERT_TRUE(Parse(text, drawing));
    // The kept text starts after the section's name and stops before ENDSEC. Codes lose their
    // padding, so "  9" comes back as "9", and each line ends in a single line feed.
    EXPECT_EQ(drawing.GetHeaderText(), CString(L"9\n$ACADVER\n1\nAC1009\n"));
    EXPECT_EQ(drawing.GetEntities().size(), 2u);
    const CircleEntity& circle = CircleAt(drawing, 0);
    EXPECT_EQ(circle.Layer, CString(L"Holes"));
    EXPECT_EQ(circle.Color, CString(L"1"));
    EXPECT_TRUE(circle.Center.x.IsEqual(Inches(1.5)));
    EXPECT_TRUE(circle.Radius.IsEqual(Inches(0.5)));
    // The circle has no group 39, and a missing thickness has to be told apart from a given one.
    EXPECT_FALSE(circle.HasThickness);
}

TEST_F(DxfReader, ABadThicknessIsDroppedNotFatal)
{
    DxfDrawing drawing;
    // Group 39 is the optional thickness, so "thick" costs only that value and the circle is kept.
    // A radius that is no number refuses the whole file instead.
    ASSERT_TRUE(Parse(Entities(Pairs({{L"0", L"CIRCLE"},
                                      {L"8", L"0"},
                                      {L"39", L"thick"},
                                      {L"10", L"1"},
                                      {L"20", L"1"},
                                      {L"30", L"0"},
                                      {L"40", L"1"}})),
                      drawing));
    EXPECT_FALSE(CircleAt(drawing, 0).HasThickness);
}

TEST_F(DxfReader, APolylineKeepsOnlyItsOwnGroupsAndEndsAtItsSeqend)
{
    // Vertex flags and z are the vertices' own; a lower-case seqend still ends the polyline, so
    // the circle after it is read.
    const std::wstring polyline = Pairs({{L"0", L"POLYLINE"},
                                         {L"8", L"Cut"},
                                         {L"66", L"1"},
                                         {L"0", L"VERTEX"},
                                         {L"8", L"Cut"},
                                         {L"10", L"0"},
                                         {L"20", L"0"},
                                         {L"30", L"2.5"},
                                         {L"70", L"32"},
                                         {L"42", L"0.4142"},
                                         {L"0", L"VERTEX"},
                                         {L"8", L"Cut"},
                                         {L"10", L"4"},
                                         {L"20", L"0"},
                                         {L"30", L"2.5"},
                                         {L"0", L"seqend"},
                                         {L"8", L"Cut"}});
    DxfDrawing drawing;
    ASSERT_TRUE(Parse(Entities(polyline + UnitCircle), drawing));
    ASSERT_EQ(drawing.GetEntities().size(), 2u);
    const PolylineEntity& read = PolylineAt(drawing, 0);
    // The 2.5 and the 32 stand after VERTEX and so belong to the vertices. If they reached the
    // polyline, it would gain an elevation and flags that the file does not give it.
    EXPECT_FALSE(read.HasElevation);
    EXPECT_TRUE(read.Flags.IsEmpty());
    ASSERT_EQ(read.Vertices.size(), 2u);
    // A bulge is a ratio, the tangent of a quarter of the arc's angle, so it is not converted as a
    // length would be. 0.4142 stands for an arc of about 90 degrees.
    EXPECT_DOUBLE_EQ(read.Vertices[0].Bulge, 0.4142);
    EXPECT_TRUE(read.Vertices[1].Position.x.IsEqual(Inches(4)));
    EXPECT_TRUE(read.Vertices[1].Position.z.IsEqual(Inches(2.5)));
    // Throws if the reader missed the lower-case seqend and took the circle for part of the
    // polyline.
    EXPECT_NO_THROW(CircleAt(drawing, 1));

    // A polyline that lost its seqend stops at the next entity instead of swallowing it.
    const std::wstring open = Pairs({{L"0", L"POLYLINE"},
                                     {L"8", L"Cut"},
                                     {L"30", L"1"},
                                     {L"70", L"1"},
                                     {L"0", L"VERTEX"},
                                     {L"8", L"Cut"},
                                     {L"10", L"0"},
                                     {L"20", L"0"},
                                     {L"30", L"0"}});
    DxfDrawing second;
    ASSERT_TRUE(Parse(Entities(open + UnitCircle), second));
    ASSERT_EQ(second.GetEntities().size(), 2u);
    // Here groups 30 and 70 come before the first VERTEX, so they are the polyline's own and must
    // be kept, the reverse of the case above.
    EXPECT_TRUE(PolylineAt(second, 0).HasElevation);
    EXPECT_EQ(PolylineAt(second, 0).Flags, CString(L"1"));
}

TEST_F(DxfReader, NumbersAreInTheFileUnitOrTheDisplayUnitWhenItNamesNone)
{
    struct Case
    {
        int style;
        const wchar_t* insUnits;
        // What the number 10 in the file should come to in inches.
        double expectedInches;
    };
    // Without a unit in the file the display style decides, so 10 is 10 inches, 10 mm or 10 cm. A
    // unit in the file goes before the style: 4 is millimetres, 1 inches and 2 feet, which makes
    // 10 feet 120 inches. Code 99 is no known unit, so the display style decides again and 10
    // becomes 10 / 25.4, about 0.3937 inch.
    const Case cases[] = {
        {DimensionDisplayFormat::FractionalInches, nullptr, 10},
        {DimensionDisplayFormat::Millimetres, nullptr, 10 / 25.4},
        {DimensionDisplayFormat::Centimetres, nullptr, 10 / 2.54},
        {DimensionDisplayFormat::FractionalInches, L"4", 10 / 25.4},
        {DimensionDisplayFormat::Millimetres, L"1", 10},
        {DimensionDisplayFormat::DecimalInches, L"2", 120},
        {DimensionDisplayFormat::Millimetres, L"99", 10 / 25.4},
    };
    for (const auto& c : cases)
    {
        // Covers the fixture's style for this pass only.
        ScopedDisplayStyle caseStyle(c.style);
        std::wstring text;
        // With no unit to name, the file has no HEADER section at all, rather than one with an
        // empty value.
        if (c.insUnits)
            text = Pairs({{L"0", L"SECTION"},
                          {L"2", L"HEADER"},
                          {L"9", L"$INSUNITS"},
                          {L"70", c.insUnits},
                          {L"0", L"ENDSEC"}});
        text += Entities(Pairs(
            {{L"0", L"CIRCLE"}, {L"8", L"0"}, {L"10", L"0"}, {L"20", L"0"}, {L"30", L"0"}, {L"40", L"10"}}));
        DxfDrawing drawing;
        ASSERT_TRUE(Parse(text, drawing));
        EXPECT_NEAR(CircleAt(drawing, 0).Radius.GetInches(), c.expectedInches, 1e-4) << c.style;
    }
}

TEST_F(DxfReader, EveryCutOfAFileIsReadOrRefusedWithoutACrash)
{
    const std::wstring polyline = Pairs({{L"0", L"POLYLINE"},
                                         {L"8", L"Cut"},
                                         {L"0", L"VERTEX"},
                                         {L"8", L"Cut"},
                                         {L"10", L"0"},
                                         {L"20", L"0"},
                                         {L"30", L"0"},
                                         {L"0", L"SEQEND"}});
    // The header, a circle and a polyline are all present, so the cuts fall inside each kind of
    // structure the reader handles.
    const auto lines = SplitLines(
        Pairs(
            {{L"0", L"SECTION"}, {L"2", L"HEADER"}, {L"9", L"$INSUNITS"}, {L"70", L"1"}, {L"0", L"ENDSEC"}}) +
        Entities(UnitCircle + polyline));
    // Starts with no lines and stops one short of the full text. The EOF value is the last line,
    // so each shorter version lacks it and has to be refused, wherever the cut falls.
    for (size_t keep = 0; keep < lines.size(); ++keep)
    {
        DxfDrawing drawing;
        const std::vector<std::wstring> cut(lines.begin(), lines.begin() + static_cast<long>(keep));
        EXPECT_FALSE(DxfFileReader::ParseText(ToLines(cut), drawing)) << keep;
        // Nothing read before the cut may be left in the drawing.
        EXPECT_TRUE(drawing.IsEmpty());
    }
    DxfDrawing whole;
    // The uncut text is accepted, which shows that the refusals above came from the cuts and not
    // from the content.
    EXPECT_TRUE(DxfFileReader::ParseText(ToLines(lines), whole));
    EXPECT_EQ(whole.GetEntities().size(), 2u);
}

TEST_F(DxfReader, AFileIsAttachedToThePartWithItsFinalCutSize)
{
    CMilledPart part;
    part.SetWidth(Inches(12));
    part.SetLength(Inches(30));
    // An empty path means that the part has no outline, which is a valid choice: the call succeeds
    // and the outline stays empty. A path to a file that does not exist fails.
    EXPECT_TRUE(DxfFileReader::ReadForPart(CString(), part));
    EXPECT_TRUE(part.GetDxfOutline().IsEmpty());
    EXPECT_FALSE(DxfFileReader::ReadForPart(folder.File("missing.dxf"), part));

    WriteBytes(folder.Native("outline.dxf"), ToUtf8(CString(Entities(UnitCircle))));
    ASSERT_TRUE(DxfFileReader::ReadForPart(folder.File("outline.dxf"), part));
    EXPECT_EQ(part.GetDxfOutline().GetEntities().size(), 1u);
    // The outline's size comes from the part and not from the drawing, whose only circle is 1 inch
    // across.
    EXPECT_TRUE(part.GetDxfOutline().GetPartWidth().IsEqual(part.GetFinalCutWidth()));
    EXPECT_TRUE(part.GetDxfOutline().GetPartLength().IsEqual(part.GetFinalCutLength()));
    EXPECT_TRUE(part.DxfMatchesFinalCutSize());

    // A broken file leaves the outline the part had.
    WriteBytes(folder.Native("broken.dxf"), "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n");
    // The section is never closed, so reading fails. The single entity counted next is the circle
    // attached before.
    EXPECT_FALSE(DxfFileReader::ReadForPart(folder.File("broken.dxf"), part));
    EXPECT_EQ(part.GetDxfOutline().GetEntities().size(), 1u);
}

// Outlines drawn by an outside CAD library read into the geometry they were drawn with.
TEST_F(DxfReader, OutlinesDrawnWithEzdxfReadAsDrawn)
{
    // Draws with ezdxf from three arguments: DXF version, unit code and target path. In the format
    // xyseb the last number of each point is the bulge. The line, the arc and the light polyline
    // are there to be passed over; R12 has no light polylines, so they are added for later
    // versions only. A unit of 0 sets no $INSUNITS.
    const std::string script = R"PY(
import sys, ezdxf
version, units, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
doc = ezdxf.new(version)
if units:
    doc.header['$INSUNITS'] = units
msp = doc.modelspace()
msp.add_circle((1, 2), 0.5, dxfattribs={'layer': 'Holes', 'color': 1})
msp.add_polyline2d([(0, 0, 0, 0, -0.5), (4, 0, 0, 0, 0), (4, 3, 0, 0, 0.25), (0, 3, 0, 0, 0)],
                   format='xyseb', close=True, dxfattribs={'layer': 'Cut', 'linetype': 'DASHED'})
msp.add_line((0, 0), (1, 1))
msp.add_arc((0, 0), 1, 0, 90)
if version != 'R12':
    msp.add_lwpolyline([(0, 0), (1, 0), (1, 1)])
doc.saveas(path)
)PY";
    struct Case
    {
        const char* version;
        const char* units;
        int style;
        // The factor from a number in the drawing to inches, applied to the coordinates and the
        // radius below.
        double inchesPerUnit;
    };
    // The two R12 cases name no unit and follow the display style. Each R2000 case pairs its unit
    // with a style of the other system, so a reader that preferred the style would be off by a
    // factor of 25.4.
    const Case cases[] = {{"R12", "0", DimensionDisplayFormat::FractionalInches, 1.0},
                          {"R12", "0", DimensionDisplayFormat::Millimetres, 1 / 25.4},
                          {"R2000", "1", DimensionDisplayFormat::Millimetres, 1.0},
                          {"R2000", "4", DimensionDisplayFormat::FractionalInches, 1 / 25.4}};
    for (const auto& c : cases)
    {
        const std::string path = folder.Native(std::string("drawn-") + c.version + c.units + ".dxf");
        const auto run = RunPython(folder, script, {c.version, c.units, path});
        // Checked first, so that a missing ezdxf shows up with Python's own output and not as a
        // reading error.
        ASSERT_EQ(run.status, 0) << run.output;
        // Set just before reading, because the style bears on how the numbers are taken and not on
        // what the script draws.
        ScopedDisplayStyle caseStyle(c.style);
        CMilledPart part;
        part.SetWidth(Inches(4));
        part.SetLength(Inches(3));
        ASSERT_TRUE(DxfFileReader::ReadForPart(FromUtf8(path), part)) << c.version << c.units;
        const DxfDrawing& outline = part.GetDxfOutline();
        // Later checks use positions 0 and 1, so the count has to be right before going on. The
        // kept entities stay in the order in which they were drawn.
        ASSERT_EQ(outline.GetEntities().size(), 2u) << "lines, arcs and light polylines are not kept";
        const CircleEntity& circle = CircleAt(outline, 0);
        EXPECT_EQ(circle.Layer, CString(L"Holes"));
        EXPECT_EQ(circle.Color, CString(L"1"));
        // In the millimetre cases the x of 1 becomes 1 / 25.4, about 0.0394 inch; the tolerance
        // leaves room for rounding in the conversion.
        EXPECT_NEAR(circle.Center.x.GetInches(), 1 * c.inchesPerUnit, 1e-4);
        EXPECT_NEAR(circle.Center.y.GetInches(), 2 * c.inchesPerUnit, 1e-4);
        EXPECT_NEAR(circle.Radius.GetInches(), 0.5 * c.inchesPerUnit, 1e-4);
        const PolylineEntity& polyline = PolylineAt(outline, 1);
        EXPECT_EQ(polyline.Layer, CString(L"Cut"));
        EXPECT_EQ(polyline.Linetype, CString(L"DASHED"));
        // The script closes the polyline, which DXF writes as flag 1, kept here as text.
        EXPECT_EQ(polyline.Flags, CString(L"1"));
        ASSERT_EQ(polyline.Vertices.size(), 4u);
        // Each row is x, y and bulge. The two coordinates are scaled to inches, while the bulge
        // must come back unchanged, sign included.
        const double corners[][3] = {{0, 0, -0.5}, {4, 0, 0}, {4, 3, 0.25}, {0, 3, 0}};
        for (size_t i = 0; i < 4; ++i)
        {
            EXPECT_NEAR(polyline.Vertices[i].Position.x.GetInches(), corners[i][0] * c.inchesPerUnit, 1e-4);
            EXPECT_NEAR(polyline.Vertices[i].Position.y.GetInches(), corners[i][1] * c.inchesPerUnit, 1e-4);
            EXPECT_DOUBLE_EQ(polyline.Vertices[i].Bulge, corners[i][2]);
        }
    }
}
