/*
 * Checks the DXF text made from part rectangles, imported outlines and whole sheet diagrams. The
 * helpers build a sheet record and the expected group code and value lines; the tests compose text
 * with DxfFileWriter, or ask a part geometry for its entities, and compare it exactly or search
 * it. The fixture sets a decimal inch display before each test, because the numbers are written in
 * the display style in force. The last test feeds the composed text to the reader, which ties the
 * two sides together.
 */
#include "ExportTestSupport.h"
#include "diagrams/LayoutGeometry.h"
#include "export/DxfEntities.h"
#include "export/DxfFileReader.h"
#include "export/DxfFileWriter.h"
#include "export/DxfPartGeometry.h"
#include "project/CMilledPart.h"

#include <gtest/gtest.h>

using namespace Dxf;

namespace
{
// Turns off the optional content but leaves the default layer names and colours, which is why the
// tests using it still expect layer Parts and colour 7.
DxfSettings AllOff()
{
    DxfSettings settings;
    settings.UseImportedPartsDxf = false;
    settings.PreserveImportedHeader = false;
    settings.IncludeLabels = false;
    settings.IncludeSummary = false;
    settings.IncludeSubstrate = false;
    return settings;
}

// Takes the corners as left, bottom, right, top, so y grows upwards: Rect(0, 0, 10, 20) is 10 wide
// and 20 high. DimensionRect in the tests below is filled in another order, with top before right
// and bottom.
PartGeometryRecord Rect(double left, double bottom, double right, double top, const wchar_t* label)
{
    PartGeometryRecord record;
    record.Left = Inches(left);
    record.Top = Inches(top);
    record.Right = Inches(right);
    record.Bottom = Inches(bottom);
    record.Label = label;
    return record;
}

// A 96 x 48 sheet with the given parts. The seven caption lines and the quantity caption matter to
// the summary tests, which count the lines written.
LayoutGeometryDTO Sheet(std::vector<PartGeometryRecord> parts)
{
    LayoutGeometryDTO dto;
    dto.KindCode = L"SG";
    dto.MaterialName = L"Birch Plywood";
    dto.Thickness = Inches(0.75);
    dto.Width = Inches(96);
    dto.Height = Inches(48);
    dto.Count = 2;
    dto.CaptionLines = {L"Birch 3/4 x 48 x 96", L"Grain: along", L"Vendor: Acme", L"Bin: 4", L"Trim: 0",
                        L"Kerf: 1/8",           L"Padding: 0"};
    dto.QuantityCaption = L"Qty this diag.: 2";
    dto.PartGeometries = std::move(parts);
    return dto;
}

// Builds the expected text of one closed polyline. The coordinates come in as finished text, so a
// change in number formatting shows up as a mismatch instead of being repeated here. In DXF, 66
// with 1 announces the vertices that follow and 70 with 1 closes the figure, so the first corner
// is not written again at the end.
std::wstring RectangleText(const wchar_t* layer, const wchar_t* color, const wchar_t* x0, const wchar_t* y0,
                           const wchar_t* x1, const wchar_t* y1)
{
    std::wstring text = std::wstring(L"0\nPOLYLINE\n8\n") + layer + L"\n6\nCONTINUOUS\n62\n" + color +
                        L"\n66\n1\n10\n" + x0 + L"\n20\n" + y0 + L"\n30\n0.0000\n70\n1\n";
    // The corners run from left bottom over right bottom and right top to left top; the comparison
    // is exact, so the order counts.
    const std::pair<const wchar_t*, const wchar_t*> corners[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (const auto& [x, y] : corners)
        text += std::wstring(L"0\nVERTEX\n8\n") + layer + L"\n10\n" + x + L"\n20\n" + y + L"\n30\n0.0000\n";
    return text + L"0\nSEQEND\n";
}

// The smallest header the writer gives: only the drawing units, where 1 stands for inches and 4
// for millimetres.
const std::wstring InchHeader = L"0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n1\n0\nENDSEC\n";

// The y values of the TEXT entities on a layer, in order.
std::vector<std::wstring> TextYs(const std::wstring& text, const std::wstring& layer)
{
    const auto lines = SplitLines(text);
    std::vector<std::wstring> ys;
    // DXF text is pairs of a code line and a value line, so the step is two. From the 0 of a TEXT
    // entity the layer value is 3 lines on and the y value 7 lines on (0, TEXT, 8, layer, 10, x,
    // 20, y). The bound keeps that last read inside the text.
    for (size_t i = 0; i + 7 < lines.size(); i += 2)
        if (lines[i] == L"0" && lines[i + 1] == L"TEXT" && lines[i + 3] == layer)
            ys.push_back(lines[i + 7]);
    return ys;
}

// Makes a new circle on each call, so no two outlines in the tests start out sharing an entity.
std::shared_ptr<CircleEntity> Hole(double x, double y, const wchar_t* layer = L"Holes")
{
    auto circle = std::make_shared<CircleEntity>(layer);
    circle->Center = {Inches(x), Inches(y), Inches(0)};
    circle->Radius = Inches(0.25);
    return circle;
}

class DxfWriter : public ::testing::Test
{
protected:
    // Gives four decimals by default, hence expected values such as 1.0000. A test may put another
    // style on top in its own scope, and that one is undone first.
    ScopedDisplayStyle style{DimensionDisplayFormat::DecimalInches};
    TempFolder folder;
};
} // namespace

TEST_F(DxfWriter, APartRectangleIsAClosedPolylineFromTheLeftBottomCorner)
{
    DxfSettings settings;
    settings.PartsLayer = L"Parts";
    settings.PartsColor = L"7";
    // The rectangle is left 1, top 5, right 4, bottom 2. The part's y is therefore 2, the bottom
    // edge, and the polyline starts at (1, 2).
    const SimplePartGeometry part({Inches(1), Inches(5), Inches(4), Inches(2)}, L"A");
    EXPECT_EQ(part.GetDxfEntities(settings).str(),
              RectangleText(L"Parts", L"7", L"1.0000", L"2.0000", L"4.0000", L"5.0000"));
    EXPECT_TRUE(part.GetDxfHeader().IsEmpty());
    EXPECT_TRUE(part.GetX().IsEqual(Inches(1)));
    EXPECT_TRUE(part.GetY().IsEqual(Inches(2)));

    // A colour that is no colour number would make the file unreadable; the pair is left out.
    for (const wchar_t* color : {L"", L"abc", L"257", L"-1"})
    {
        settings.PartsColor = color;
        EXPECT_EQ(part.GetDxfEntities(settings).Find(L"62\n"), -1) << color;
    }
    // 256 is the highest colour number accepted; 257 in the list above is already left out.
    settings.PartsColor = L"256";
    EXPECT_NE(part.GetDxfEntities(settings).Find(L"62\n256\n"), -1);
    // A layer name with a line break would shift every later pair.
    settings.PartsLayer = L"two\nlines";
    // The whole name is dropped, not cut at the break, and the entity goes to layer 0, which every
    // DXF drawing has.
    EXPECT_EQ(part.GetDxfEntities(settings).Find(L"two"), -1);
    EXPECT_NE(part.GetDxfEntities(settings).Find(L"8\n0\n"), -1);
}

TEST_F(DxfWriter, AnOutlinedPartWritesItsOutlineOnlyWhenAsked)
{
    DxfDrawing outline;
    outline.SetHeaderText(L"9\n$ACADVER\n1\nAC1009\n");
    outline.AddEntity(Hole(1, 1));
    const DimensionRect rect{Inches(1), Inches(5), Inches(4), Inches(2)};
    const DxfPartGeometry part(rect, L"A", outline);
    DxfSettings settings;
    settings.UseImportedPartsDxf = false;
    // With imported outlines off the part falls back to the same rectangle a plain part writes.
    // Its header is still available, as the next check shows; whether it is used is up to the file
    // writer.
    EXPECT_EQ(part.GetDxfEntities(settings), SimplePartGeometry(rect, L"A").GetDxfEntities(settings));
    EXPECT_EQ(part.GetDxfHeader(), outline.GetHeaderText());
    settings.UseImportedPartsDxf = true;
    // The outline comes out in its own coordinates: the circle stays at (1, 1) although the part
    // lies at (1, 2). Moving it into place is the work of MakePartGeometry, before the geometry is
    // built.
    EXPECT_EQ(part.GetDxfEntities(settings), outline.GetEntitiesText());
    // The geometry holds a copy: the part's outline does not move with it.
    EXPECT_NE(&part.GetOutline().GetEntities()[0], &outline.GetEntities()[0]);
}

TEST_F(DxfWriter, WithEverythingOffOnlyTheUnitsAndThePartsAreWritten)
{
    const LayoutGeometryDTO dto = Sheet({Rect(0, 0, 10, 20, L"A"), Rect(11, 0, 21, 5, L"B")});
    const DxfSettings settings = AllOff();
    // The last argument only decides whether the quantity line joins the summary, so it has no
    // effect here with the summary off.
    const std::wstring text = DxfFileWriter(dto, {}, settings, true).Compose().str();
    // Comparing the whole text also fixes the order: header, then the parts in the order of the
    // sheet, then the end marks.
    EXPECT_EQ(text, InchHeader + L"0\nSECTION\n2\nENTITIES\n" +
                        RectangleText(L"Parts", L"7", L"0.0000", L"0.0000", L"10.0000", L"20.0000") +
                        RectangleText(L"Parts", L"7", L"11.0000", L"0.0000", L"21.0000", L"5.0000") +
                        L"0\nENDSEC\n0\nEOF\n");
}

TEST_F(DxfWriter, OnlyTheFirstImportedHeaderIsKeptAndItsUnitsGiveWayToOurs)
{
    CMilledPart first;
    first.SetWidth(Inches(4));
    first.SetLength(Inches(4));
    DxfDrawing a;
    // These units are millimetres, in conflict with the inch display of the test, so the result
    // shows which of the two wins.
    a.SetHeaderText(L"9\n$INSUNITS\n70\n4\n9\n$ACADVER\n1\nAC1009\n");
    a.AddEntity(Hole(1, 1));
    first.SetDxfOutline(a);
    // The copy takes over size and outline; the outline is replaced below so that the two parts
    // carry different headers.
    CMilledPart second = first;
    DxfDrawing b;
    b.SetHeaderText(L"9\n$FIRST\n1\nno\n");
    b.AddEntity(Hole(2, 2));
    second.SetDxfOutline(b);

    // The record keeps a pointer to the part, so both parts must outlive the sheet built from
    // them.
    auto record = [](const CMilledPart& part) {
        PartGeometryRecord r = Rect(0, 0, 4, 4, L"P");
        r.Part = &part;
        r.UsesOutline = true;
        return r;
    };
    // The plain rectangle comes first on purpose: it has no header, and the writer must go on to
    // the first part that has one.
    LayoutGeometryDTO dto = Sheet({Rect(10, 10, 12, 12, L"plain"), record(first), record(second)});
    DxfSettings settings = AllOff();
    settings.UseImportedPartsDxf = true;
    settings.PreserveImportedHeader = true;
    const std::wstring text = DxfFileWriter(dto, {}, settings, false).Compose().str();
    // Our units come first with value 1, the imported $INSUNITS with its 4 is gone, and the
    // remaining imported variable follows. On failure the start of the text is printed.
    EXPECT_TRUE(
        text.starts_with(L"0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n1\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n"))
        << ToUtf8(CString(text.substr(0, 120)));
    EXPECT_EQ(text.find(L"$FIRST"), std::wstring::npos);

    // PreserveImportedHeader stays on here. Without the imported outlines their header is not
    // taken either, and the circles give way to rectangles.
    settings.UseImportedPartsDxf = false;
    const std::wstring off = DxfFileWriter(dto, {}, settings, false).Compose().str();
    EXPECT_TRUE(off.starts_with(InchHeader));
    EXPECT_EQ(off.find(L"CIRCLE"), std::wstring::npos);
}

TEST_F(DxfWriter, LabelsAndSummaryLieWhereTheyBelong)
{
    const LayoutGeometryDTO dto = Sheet({Rect(10, 4, 20, 8, L"A1")});
    DxfSettings settings;
    const std::vector<CString> projectTexts = {L"Kitchen", L"Smith", L"12 Main St", L"May 1"};
    const std::wstring hidden = DxfFileWriter(dto, projectTexts, settings, true).Compose().str();
    // The label stands half an inch in from the left bottom corner of the part: (10, 4) gives
    // (10.5, 4.5).
    EXPECT_EQ(TextYs(hidden, L"Labels"), std::vector<std::wstring>{L"4.5000"});
    EXPECT_NE(hidden.find(L"0\nTEXT\n8\nLabels\n10\n10.5000\n20\n4.5000\n30\n0.0000\n40\n1.8000\n1\nA1\n"),
              std::wstring::npos);
    const auto ys = TextYs(hidden, L"Summary");
    // Eleven lines: three from the four project texts, since the first two share a line, then the
    // seven captions and the quantity.
    ASSERT_EQ(ys.size(), 11u);
    // The summary lies below the sheet, whose bottom edge is y = 0. The lines are 2.6 apart, so
    // the eleventh is ten steps down: -7.8 - 26 = -33.8.
    EXPECT_EQ(ys.front(), L"-7.8000");
    EXPECT_EQ(ys.back(), L"-33.8000");
    EXPECT_NE(hidden.find(L"1\nKitchen   Smith\n"), std::wstring::npos);
    EXPECT_NE(hidden.find(L"1\nQty this diag.: 2\n"), std::wstring::npos);
    // With false the quantity line is dropped and the other ten remain.
    const std::wstring shown = DxfFileWriter(dto, projectTexts, settings, false).Compose().str();
    EXPECT_EQ(TextYs(shown, L"Summary").size(), 10u);
    EXPECT_EQ(shown.find(L"Qty this diag."), std::wstring::npos);

    // A project text with a line break stays one TEXT value.
    const std::wstring address =
        DxfFileWriter(dto, {L"Kitchen", L"Smith", L"12 Main St\r\nSpringfield", L""}, settings, false)
            .Compose()
            .str();
    // The carriage return and the line feed each become a space, which is why two spaces stand
    // between the words. A break left in the value would put every later code and value pair out
    // of step.
    EXPECT_NE(address.find(L"\n1\n12 Main St  Springfield\n"), std::wstring::npos);

    // The same sheet in millimetres: -7.8 inches becomes -198.12 and the text height 1.8 becomes
    // 45.72. The units in the header must change along with the numbers, or a reader would scale
    // them wrongly.
    ScopedDisplayStyle millimetres(DimensionDisplayFormat::Millimetres);
    const std::wstring metric = DxfFileWriter(dto, projectTexts, settings, false).Compose().str();
    EXPECT_EQ(TextYs(metric, L"Summary").front(), L"-198.120");
    EXPECT_NE(metric.find(L"40\n45.720\n"), std::wstring::npos);
    EXPECT_TRUE(metric.starts_with(L"0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n"));
}

TEST_F(DxfWriter, ADiagramWithoutPartsStillHasItsStockAndSummary)
{
    const LayoutGeometryDTO dto = Sheet({});
    const std::wstring text =
        DxfFileWriter(dto, {L"a", L"b", L"", L""}, DxfSettings(), false).Compose().str();
    // The stock rectangle is taken from the width and height of the sheet, not from its parts, so
    // it is there even when nothing is placed.
    EXPECT_NE(text.find(RectangleText(L"Substrate", L"162", L"0.0000", L"0.0000", L"96.0000", L"48.0000")),
              std::wstring::npos);
    // An empty project text still gives its line.
    EXPECT_EQ(TextYs(text, L"Summary").size(), 10u);
    EXPECT_TRUE(text.ends_with(L"0\nENDSEC\n0\nEOF\n"));
}

TEST_F(DxfWriter, AnOutlineIsTurnedAndMovedToItsPlace)
{
    CMilledPart part;
    part.SetWidth(Inches(4));
    part.SetLength(Inches(10));
    DxfDrawing outline;
    outline.AddEntity(Hole(10, 3));
    part.SetDxfOutline(outline);
    struct Case
    {
        int turn;
        double allowance;
        double x, y;
    };
    // Spans: A the final-cut length (10), B the width (4); then moved to (left + a, bottom + a).
    const Case cases[] = {{DxfRotation::None, 0, 110, 23},
                          {DxfRotation::Clockwise, 0, 103, 20},
                          {DxfRotation::CounterClockwise, 0.5, 101.5, 30.5}};
    for (const auto& c : cases)
    {
        PartGeometryRecord record = Rect(100, 20, 110, 24, L"P");
        record.Part = &part;
        record.UsesOutline = true;
        record.OutlineTurn = c.turn;
        record.Allowance = Inches(c.allowance);
        const auto geometry = MakePartGeometry(record);
        // The cast gives null for a plain rectangle geometry, so the check below also proves that
        // the outline was chosen.
        const auto* placed = dynamic_cast<const DxfPartGeometry*>(geometry.get());
        ASSERT_NE(placed, nullptr);
        const auto* circle = dynamic_cast<const CircleEntity*>(placed->GetOutline().GetEntities()[0].get());
        ASSERT_NE(circle, nullptr);
        EXPECT_TRUE(circle->Center.x.IsEqual(Inches(c.x))) << c.turn << " " << circle->Center.x.GetInches();
        EXPECT_TRUE(circle->Center.y.IsEqual(Inches(c.y))) << c.turn << " " << circle->Center.y.GetInches();
    }
    // The part's own outline stays where it was.
    const auto* own = dynamic_cast<const CircleEntity*>(part.GetDxfOutline().GetEntities()[0].get());
    // All three cases used this one part, so a turn made in place would have spoiled the later
    // cases too.
    EXPECT_TRUE(own->Center.x.IsEqual(Inches(10)));
    PartGeometryRecord plain = Rect(0, 0, 1, 1, L"P");
    plain.Part = &part;
    // Having a part is not enough: without UsesOutline the record gives a plain rectangle, even
    // though this part has an outline.
    EXPECT_EQ(dynamic_cast<const DxfPartGeometry*>(MakePartGeometry(plain).get()), nullptr);
}

TEST_F(DxfWriter, WhatWeWriteWeReadBack)
{
    CMilledPart part;
    part.SetWidth(Inches(4));
    part.SetLength(Inches(4));
    DxfDrawing outline;
    outline.AddEntity(Hole(1, 1));
    part.SetDxfOutline(outline);
    PartGeometryRecord record = Rect(0, 0, 4, 4, L"P");
    record.Part = &part;
    record.UsesOutline = true;
    const LayoutGeometryDTO dto = Sheet({record, Rect(5, 5, 9, 9, L"Q")});
    const std::wstring text =
        DxfFileWriter(dto, {L"a", L"b", L"c", L"d"}, DxfSettings(), true).Compose().str();
    DxfDrawing read;
    // Switched only after the text was composed, so the file is in inches while the reader runs
    // under a millimetre display.
    ScopedDisplayStyle millimetres(DimensionDisplayFormat::Millimetres);
    ASSERT_TRUE(DxfFileReader::ParseText(ToLines(SplitLines(text)), read));
    // The circle, the stock and the plain part's rectangle; texts are not kept.
    ASSERT_EQ(read.GetEntities().size(), 3u);
    // The header says inches, so a millimetre display does not scale the numbers.
    const auto* polyline = dynamic_cast<const PolylineEntity*>(read.GetEntities()[0].get());
    ASSERT_NE(polyline, nullptr);
    EXPECT_TRUE(polyline->Vertices[2].Position.x.IsEqual(Inches(96)));
    EXPECT_NE(dynamic_cast<const CircleEntity*>(read.GetEntities()[1].get()), nullptr);
}
