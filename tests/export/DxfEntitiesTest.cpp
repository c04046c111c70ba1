/*
 * Tests the DXF outline model from single numbers up to whole drawings: the text each entity
 * writes, how rotation and translation move its points, and how far it reaches. A drawing is then
 * saved and loaded in two forms, an archive and a list of fields, and its text is compared before
 * and after; cut-off input must fail in a controlled way. Number text depends on the display style
 * and CreateByKind on an installed factory, so the fixture provides both for each test.
 */
#include "export/DxfEntities.h"
#include "ExportTestSupport.h"
#include "export/DxfEntityFactory.h"
#include "export/DxfNumber.h"
#include "foundation/CParseField.h"
#include "platform/core/CException.h"
#include "tests/common/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace Dxf;

namespace
{
// The schema of the project file the outline is stored in.
constexpr UINT ProjectSchema = 0x0F;

class DxfEntities : public ::testing::Test
{
protected:
    // The factory belongs to the DxfEntity class, not to one object, so it outlives a test unless
    // TearDown clears it.
    void SetUp() override { InstallDxfEntityFactory(); }
    void TearDown() override { DxfEntity::SetFactory(nullptr); }

    // A member, so it lasts for the whole test. Expected texts such as 1.0000 for one inch rely on
    // decimal inches.
    ScopedDisplayStyle style{DimensionDisplayFormat::DecimalInches};
};

// Makes a new circle on each call, so a test can change one and compare it with an untouched one.
std::shared_ptr<CircleEntity> Circle()
{
    auto circle = std::make_shared<CircleEntity>(L"0");
    circle->Color = L"1";
    circle->Center = {Inches(1), Inches(2), Inches(0)};
    circle->Radius = Inches(0.5);
    return circle;
}

// Makes a 4 by 3 outline with every optional polyline group filled in. Only the second vertex has
// a bulge, so one vertex shows how a bulge is written and the others what happens without it.
std::shared_ptr<PolylineEntity> Square(const CString& layer = L"Cut")
{
    auto polyline = std::make_shared<PolylineEntity>(layer);
    polyline->Flags = L"1";
    polyline->Linetype = L"DASHED";
    polyline->Color = L"3";
    polyline->HasThickness = true;
    polyline->Thickness = Inches(0.25);
    polyline->HasElevation = true;
    polyline->Elevation = Inches(2.5);
    const double corners[][2] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
    for (const auto& corner : corners)
        polyline->Vertices.emplace_back(layer, DxfPoint3D{Inches(corner[0]), Inches(corner[1]), Inches(0)});
    polyline->Vertices[1].Bulge = -0.5;
    return polyline;
}

void ExpectSameCircle(const DxfEntity& read, const CircleEntity& expected)
{
    // The cast gives null for another kind of entity, and the ASSERT then leaves this helper
    // before the pointer is used. It does not end the calling test.
    const auto* circle = dynamic_cast<const CircleEntity*>(&read);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->ToDxfText(), expected.ToDxfText());
    EXPECT_EQ(circle->HasThickness, expected.HasThickness);
}
} // namespace

TEST_F(DxfEntities, NumbersAreWrittenInTheDisplayUnitWithAPointWhateverTheLocale)
{
    struct Case
    {
        int style;
        double inches;
        const wchar_t* text;
    };
    // Fractional and feet-and-inches styles still write plain decimal inches, so 1200 does not
    // turn into 100 feet. Metric styles convert and use three decimals: 48 times 25.4 gives
    // 1219.200. The last value rounds to zero and must lose its minus sign.
    const Case cases[] = {
        {DimensionDisplayFormat::DecimalInches, 0.75, L"0.7500"},
        {DimensionDisplayFormat::FractionalInches, -7.8, L"-7.8000"},
        {DimensionDisplayFormat::FeetAndInches, 1200, L"1200.0000"},
        {DimensionDisplayFormat::Millimetres, 48, L"1219.200"},
        {DimensionDisplayFormat::Millimetres, 1.8, L"45.720"},
        {DimensionDisplayFormat::Centimetres, 1, L"2.540"},
        {DimensionDisplayFormat::DecimalInches, -0.00001, L"0.0000"},
    };
    // A locale that writes "1,5" and groups thousands must not reach the file.
    const char* saved = std::setlocale(LC_NUMERIC, nullptr);
    // Copied before the locale is changed, because a later setlocale call may overwrite the text
    // its pointer refers to.
    const std::string restore = saved ? saved : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    for (const auto& c : cases)
    {
        // Replaces the fixture's style for one case and ends with the loop body.
        ScopedDisplayStyle caseStyle(c.style);
        EXPECT_EQ(FormatDxfNumber(Inches(c.inches)), CString(c.text)) << c.inches;
    }
    // The locale holds for the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, restore.c_str());
}

TEST_F(DxfEntities, ACircleWritesItsGroupsInOrder)
{
    EXPECT_EQ(Circle()->ToDxfText(),
              CString(L"0\nCIRCLE\n8\n0\n62\n1\n10\n1.0000\n20\n2.0000\n30\n0.0000\n40\n0.5000\n"));
    auto thick = Circle();
    // Without a colour, group 62 is left out entirely; the thickness appears as group 39 ahead of
    // the centre.
    thick->Color.Empty();
    thick->HasThickness = true;
    thick->Thickness = Inches(0.125);
    EXPECT_EQ(thick->ToDxfText(),
              CString(L"0\nCIRCLE\n8\n0\n39\n0.1250\n10\n1.0000\n20\n2.0000\n30\n0.0000\n40\n0.5000\n"));
}

TEST_F(DxfEntities, APolylineWritesItsOwnGroupsThenItsVerticesAndSeqend)
{
    PolylineEntity bare(L"L");
    // Even without vertices the polyline announces them with group 66 and closes with SEQEND,
    // while its unset flags, line type and colour are left out.
    EXPECT_EQ(bare.ToDxfText(), CString(L"0\nPOLYLINE\n8\nL\n66\n1\n0\nSEQEND\n"));

    auto square = Square();
    // A vertex never writes a colour or thickness of its own.
    square->Vertices[0].Color = L"5";
    square->Vertices[0].HasThickness = true;
    const std::wstring text = square->ToDxfText().str();
    // Cuts the text at the first vertex to look at the polyline's own groups. The elevation goes
    // out as group 30 with no 10 or 20 before it, and the flags come last as group 70.
    EXPECT_EQ(text.substr(0, text.find(L"0\nVERTEX")),
              L"0\nPOLYLINE\n8\nCut\n6\nDASHED\n62\n3\n66\n1\n39\n0.2500\n30\n2.5000\n70\n1\n");
    // 47 characters cover the whole first vertex plus the 0 line that opens the next record. The
    // colour and thickness set above would show up inside this stretch if they were written.
    EXPECT_EQ(text.substr(text.find(L"0\nVERTEX"), 47),
              L"0\nVERTEX\n8\nCut\n10\n0.0000\n20\n0.0000\n30\n0.0000\n0\n");
    // The bulge follows the position as group 42 and is written as -0.5, not with the four
    // decimals of a length. The first vertex, whose bulge is zero, has no such group.
    EXPECT_NE(text.find(L"10\n4.0000\n20\n0.0000\n30\n0.0000\n42\n-0.5\n"), std::wstring::npos);
    EXPECT_TRUE(text.ends_with(L"0\nSEQEND\n"));
}

TEST_F(DxfEntities, RotationsAndTranslationsMoveOnlyThePoints)
{
    struct Case
    {
        int mode;
        double first;
        double second;
        double x, y, expectedX, expectedY;
    };
    // Span A is the second length, span B the first.
    const Case cases[] = {{DxfRotation::None, 4, 10, 10, 3, 10, 3},
                          {DxfRotation::Clockwise, 4, 10, 10, 3, 3, 0},
                          {DxfRotation::CounterClockwise, 4, 10, 10, 3, 1, 10}};
    // Clockwise turns (x, y) into (y, A - x): with A = 10 the point (10, 3) goes to (3, 0).
    // Counter-clockwise gives (B - y, x): with B = 4 it goes to (1, 10). Z and the radius keep
    // their values in every mode.
    for (const auto& c : cases)
    {
        CircleEntity circle(L"0");
        circle.Center = {Inches(c.x), Inches(c.y), Inches(7)};
        circle.Radius = Inches(1);
        circle.Rotate(DxfRotation(c.mode, Inches(c.first), Inches(c.second)));
        EXPECT_TRUE(circle.Center.x.IsEqual(Inches(c.expectedX))) << c.mode;
        EXPECT_TRUE(circle.Center.y.IsEqual(Inches(c.expectedY))) << c.mode;
        EXPECT_TRUE(circle.Center.z.IsEqual(Inches(7)));
        EXPECT_TRUE(circle.Radius.IsEqual(Inches(1)));
    }
    auto square = Square();
    square->Translate({Inches(10), Inches(-1)});
    // The third corner starts at (4, 3), so moving it by (10, -1) gives (14, 2). The elevation is
    // not a point and stays.
    EXPECT_TRUE(square->Vertices[2].Position.x.IsEqual(Inches(14)));
    EXPECT_TRUE(square->Vertices[2].Position.y.IsEqual(Inches(2)));
    EXPECT_TRUE(square->Elevation.IsEqual(Inches(2.5)));
    // A translation past the largest length clamps.
    square->Translate({CDimension::Max, CDimension()});
    // The corner was already at x = 14, so adding the largest length would run past the range; the
    // result has to stop at MaxValue instead of wrapping to a negative number.
    EXPECT_EQ(square->Vertices[2].Position.x.GetFixedValue(), CDimension::MaxValue);
}

TEST_F(DxfEntities, ExtentsOfEachKind)
{
    // A circle reaches its centre plus its radius: 1 + 0.5 in x and 2 + 0.5 in y.
    EXPECT_TRUE(Circle()->GetMaxX().IsEqual(Inches(1.5)));
    EXPECT_TRUE(Circle()->GetMaxY().IsEqual(Inches(2.5)));
    EXPECT_TRUE(Square()->GetMaxX().IsEqual(Inches(4)));
    EXPECT_TRUE(Square()->GetMaxY().IsEqual(Inches(3)));
    // The extent never drops below zero: a single vertex at (-3, -2) gives 0 for both, not its own
    // coordinates.
    PolylineEntity negative(L"0");
    negative.Vertices.emplace_back(L"0", DxfPoint3D{Inches(-3), Inches(-2), Inches(0)});
    EXPECT_EQ(negative.GetMaxX().GetFixedValue(), 0);
    EXPECT_EQ(negative.GetMaxY().GetFixedValue(), 0);
    EXPECT_EQ(UnknownEntity().GetMaxX().GetFixedValue(), 0);
    EXPECT_FALSE(UnknownEntity().IsKept());
    EXPECT_TRUE(UnknownEntity().ToDxfText().IsEmpty());
}

TEST_F(DxfEntities, ADrawingGoesThroughTheArchiveAndTheFieldRecordUnchanged)
{
    DxfDrawing drawing;
    drawing.SetHeaderText(L"9\n$ACADVER\n1\nAC1009\n");
    drawing.AddEntity(Circle());
    drawing.AddEntity(Square());
    drawing.SetPartSize(Inches(12), Inches(30));

    // The same Serialize call stores here and loads below, so its reads and writes have to stay in
    // the same order.
    const auto bytes = archive_bytes::Store([&](ArchiveWrapper& ar) { drawing.Serialize(ar); });
    DxfDrawing loaded;
    bool allUsed = false;
    archive_bytes::Load(
        bytes, ProjectSchema, [&](ArchiveWrapper& ar) { loaded.Serialize(ar); }, &allUsed);
    // Shows that loading used up every stored byte; leftovers would mean that reading and writing
    // disagree about the layout.
    EXPECT_TRUE(allUsed);
    EXPECT_EQ(loaded.GetHeaderText(), drawing.GetHeaderText());
    EXPECT_EQ(loaded.GetEntitiesText(), drawing.GetEntitiesText());
    EXPECT_TRUE(loaded.GetPartWidth().IsEqual(Inches(12)));
    EXPECT_TRUE(loaded.GetPartLength().IsEqual(Inches(30)));
    ExpectSameCircle(*loaded.GetEntities()[0], *Circle());

    std::vector<CParseField> fields;
    drawing.StoreValues(fields);
    DxfDrawing fromFields;
    size_t position = 0;
    ASSERT_TRUE(fromFields.LoadValues(fields, position));
    // LoadValues moves the position past what it has read. Ending at the size of the list shows
    // that it takes exactly as many fields as StoreValues added.
    EXPECT_EQ(position, fields.size());
    // The record form has no place for a bulge; everything else comes back.
    auto straight = Square();
    straight->Vertices[1].Bulge = 0.0;
    ASSERT_EQ(fromFields.GetEntities().size(), 2u);
    EXPECT_EQ(fromFields.GetEntities()[1]->ToDxfText(), straight->ToDxfText());
    EXPECT_EQ(fromFields.GetHeaderText(), drawing.GetHeaderText());

    // Every shorter record fails without a crash.
    for (size_t keep = 0; keep < fields.size(); ++keep)
    {
        // Takes the first fields only, from none at all up to one short of the full record. The
        // cast gives the signed offset that iterator arithmetic expects.
        std::vector<CParseField> cut(fields.begin(), fields.begin() + static_cast<long>(keep));
        DxfDrawing partial;
        size_t at = 0;
        EXPECT_FALSE(partial.LoadValues(cut, at)) << keep;
    }
}

TEST_F(DxfEntities, CorruptArchivesRaiseArchiveErrors)
{
    DxfDrawing drawing;
    drawing.AddEntity(Circle());
    drawing.AddEntity(Square());
    const auto bytes = archive_bytes::Store([&](ArchiveWrapper& ar) { drawing.Serialize(ar); });
    // Cuts the archive after every possible byte count, so the data ends at each point a read can
    // reach. Here any CException will do, while the two hand-built archives further down must
    // raise CArchiveException.
    for (size_t keep = 0; keep < bytes.size(); ++keep)
    {
        const archive_bytes::Bytes cut(bytes.begin(), bytes.begin() + static_cast<long>(keep));
        DxfDrawing loaded;
        EXPECT_THROW(
            archive_bytes::Load(cut, ProjectSchema, [&](ArchiveWrapper& ar) { loaded.Serialize(ar); }),
            CException)
            << keep;
    }
    // A vertex kind at the top level is no entity a drawing holds.
    const archive_bytes::Bytes vertexKind = archive_bytes::Builder().Int(1).Str(L"").Int(1).UInt(VertexKind);
    // The bytes begin with the same 1 that a readable version has, so loading gets past the
    // version and has to fail on the entity kind.
    DxfDrawing loaded;
    EXPECT_THROW(
        archive_bytes::Load(vertexKind, ProjectSchema, [&](ArchiveWrapper& ar) { loaded.Serialize(ar); }),
        CArchiveException);
    // A version from the future.
    const archive_bytes::Bytes future = archive_bytes::Builder().Int(2);
    // The archive holds nothing but this version number, one above the 1 used before.
    EXPECT_THROW(
        archive_bytes::Load(future, ProjectSchema, [&](ArchiveWrapper& ar) { loaded.Serialize(ar); }),
        CArchiveException);
}

TEST_F(DxfEntities, ACloneIsIndependentOfItsSource)
{
    DxfDrawing drawing;
    drawing.AddEntity(Circle());
    drawing.AddEntity(Square());
    DxfDrawing clone = drawing.Clone();
    // Only the clone is turned and moved. If it shared its entities with the source, the source's
    // text would change as well.
    clone.RotateAll(DxfRotation(DxfRotation::Clockwise, Inches(4), Inches(10)));
    clone.TranslateAll({Inches(5), Inches(5)});
    // The expected text is put together from new entities, not from the source itself. The text of
    // an empty drawing in front stands for whatever the drawing writes before its entities.
    EXPECT_EQ(drawing.GetEntitiesText(),
              DxfDrawing().GetEntitiesText() + Circle()->ToDxfText() + Square()->ToDxfText());
    EXPECT_NE(clone.GetEntitiesText(), drawing.GetEntitiesText());
}

TEST_F(DxfEntities, TheFactoryMakesCirclesAndPolylinesOnly)
{
    // The returned pointer is a temporary that lives to the end of the statement, so get() is
    // still valid during the cast.
    EXPECT_NE(dynamic_cast<CircleEntity*>(DxfEntity::CreateByKind(CircleKind).get()), nullptr);
    EXPECT_NE(dynamic_cast<PolylineEntity*>(DxfEntity::CreateByKind(PolylineKind).get()), nullptr);
    // Kinds the factory does not make give null instead of an exception. VertexKind is among them:
    // a vertex lives inside a polyline and is not an entity of its own in a drawing.
    for (int kind : {0, 2, VertexKind, 5, -1})
        EXPECT_EQ(DxfEntity::CreateByKind(kind), nullptr) << kind;
}
