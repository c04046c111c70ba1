/*
 * Checks the banding of a part's four edges, where an edge is unbanded, points to the project's
 * primary or secondary banding, or carries a material of its own. The tests put edge choices into
 * a banding, standing alone or owned by a part, and read back what follows from them: counts,
 * lengths, thickness taken off the part, packed codes and stored bytes. Primary and secondary
 * edges hold no material and look it up in the project's roles, which the fixture shares. Stored
 * bodies come in two layouts, one written through an identity mapper and an older one that keeps
 * material names.
 */
#include "PartsTestSupport.h"
#include "foundation/CParseField.h"
#include "materials/CSheetGoodEx.h"
#include "project/PartBandingUse.h"

namespace
{
class PartBandingTest : public PartsTest
{
protected:
    void SetUp() override
    {
        PartsTest::SetUp();
        // The sums in the tests start from these two sizes. Left and Right run along the width, so
        // a strip there is 12 inches before any overhang.
        part.SetWidth(Inches(12));
        part.SetLength(Inches(20));
    }

    CMilledPart part;
};
} // namespace

TEST_F(PartBandingTest, EdgesAreIndexedFrontBackLeftRight)
{
    CPartBanding banding;
    auto oak = MakeBanding(L"Oak", 0);
    banding.SetEdge(BandingSide::Back, OwnEdge(oak));
    EXPECT_EQ(banding.GetEdge(BandingSide::Back).GetOwnMaterial(), oak);
    EXPECT_FALSE(banding.GetEdge(BandingSide::Front).IsBanded());
    // An index outside the four sides is ignored when set and reads back as an unbanded edge, so
    // the counts below still see Back alone.
    banding.SetEdge(7, PrimaryEdge());
    EXPECT_FALSE(banding.GetEdge(99).IsBanded());
    // Front and Back are the length edges, Left and Right the width edges.
    EXPECT_EQ(banding.CountLengthEdges(), 1);
    EXPECT_EQ(banding.CountWidthEdges(), 0);
    // The search passes over the unbanded Front and stops at Back.
    EXPECT_EQ(banding.GetFirstBandedEdge().GetOwnMaterial(), oak);
}

TEST_F(PartBandingTest, SettersKeepModeAndMaterialTogether)
{
    EdgeBandingChoice edge = OwnEdge(MakeBanding(L"Oak", 0));
    EXPECT_EQ(edge.GetMode(), EdgeBandingChoice::Other);
    // Switching to primary drops the own material, so a mode other than Other can't leave a stale
    // pointer behind.
    edge.SetPrimary();
    EXPECT_EQ(edge.GetOwnMaterial(), nullptr);
    EXPECT_TRUE(edge.IsPrimaryOrSecondary());
    // A null material turns the mode to None, so Other never stands here without a material.
    edge.SetOwnMaterial(nullptr);
    EXPECT_EQ(edge.GetMode(), EdgeBandingChoice::None);
}

TEST_F(PartBandingTest, PrimaryEdgesResolveThroughTheProjectAtEachUse)
{
    CPartBanding banding;
    banding.SetEdge(BandingSide::Left, PrimaryEdge());
    EXPECT_TRUE(banding.HasBandedEdge());
    // The edge counts as banded although the project has no primary banding yet. It resolves to
    // null then, and callers must treat its thickness as zero.
    EXPECT_EQ(banding.GetEdge(BandingSide::Left).Resolve(), nullptr);
    EXPECT_TRUE(banding.GetLengthDecrement().IsEqual(CDimension::Zero));
    auto maple = MakeBanding(L"Maple", 0.125);
    // The role is set after the edge was made, and the edge isn't touched again. The values below
    // change all the same, so nothing may be cached in the banding.
    roles.primaryBanding = maple;
    // A band on Left shortens the length, not the width, by its thickness of 0.125.
    EXPECT_TRUE(banding.GetLengthDecrement().IsEqual(Inches(0.125)));
    EXPECT_TRUE(banding.UsesMaterial(maple));
    EXPECT_TRUE(banding.UsesPrimary());
    EXPECT_FALSE(banding.UsesSecondary());
    EXPECT_TRUE(banding.UsesMode(3));
}

TEST_F(PartBandingTest, EdgeBandingLengthCountsOverhangAndCopies)
{
    part.SetCopies(3);
    part.GetOwnBanding().SetEdge(BandingSide::Left,
                                 OwnEdge(MakeBanding(L"Oak", 0, 0.5, L"", BandingInfo::Feet)));
    // The strip overhangs by 0.5 at both ends: 12 + 2 * 0.5 = 13 inches for one copy, and 13 * 3
    // copies = 39.
    EXPECT_DOUBLE_EQ(part.GetBanding().GetEdgeBandingLength(part, BandingSide::Left), 39.0);
    // The banding is sold in feet, so 39 / 12 = 3.25.
    EXPECT_DOUBLE_EQ(part.GetBanding().GetEdgeBandingLengthInUnit(part, BandingSide::Left), 3.25);
    // The cut length is that of a single strip and leaves the copies out.
    EXPECT_TRUE(part.GetBanding().GetEdgeCutLength(part, BandingSide::Left).IsEqual(Inches(13)));
    EXPECT_DOUBLE_EQ(part.GetBanding().GetEdgeBandingLength(part, BandingSide::Front), 0.0);
    const auto entries = part.GetBandingEdgeLengths();
    ASSERT_EQ(entries.size(), 1u);
    // The entry keeps copies and strip length apart, so a caller has to multiply them itself to
    // get 39.
    EXPECT_EQ(entries[0].copies, 3);
    EXPECT_TRUE(entries[0].length.IsEqual(Inches(13)));
}

TEST_F(PartBandingTest, UnresolvedEdgesCountWithTheDefaultBanding)
{
    // No secondary banding is set in the project, so this edge resolves to nothing. Its length is
    // still reported, under the default banding, while the list of used materials leaves it out.
    part.GetOwnBanding().SetEdge(BandingSide::Front, SecondaryEdge());
    const auto entries = part.GetBandingEdgeLengths();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].material, GetDefaultBanding());
    EXPECT_TRUE(part.GetBanding().GetUsedMaterials().empty());
}

TEST_F(PartBandingTest, PairCountsKeepAnAlreadyChosenSide)
{
    auto oak = MakeBanding(L"Oak", 0);
    const EdgeBandingChoice byDefault = OwnEdge(MakeBanding(L"Default", 0));
    CPartBanding banding;
    banding.SetEdge(BandingSide::Back, OwnEdge(oak));
    // One edge is wanted and Back is already the one, so it keeps both its side and its oak; the
    // passed choice isn't used.
    banding.SetLengthEdgeCount(1, byDefault);
    EXPECT_EQ(banding.GetEdge(BandingSide::Back).GetOwnMaterial(), oak);
    EXPECT_FALSE(banding.GetEdge(BandingSide::Front).IsBanded());

    banding.SetEdge(BandingSide::Front, OwnEdge(oak));
    // With both edges banded there is no single chosen side to keep. Front stays and takes the
    // passed choice, and Back is cleared.
    banding.SetLengthEdgeCount(1, byDefault);
    EXPECT_TRUE(banding.GetEdge(BandingSide::Front).SameAs(byDefault));
    EXPECT_FALSE(banding.GetEdge(BandingSide::Back).IsBanded());

    banding.SetWidthEdgeCount(2, byDefault);
    EXPECT_EQ(banding.CountWidthEdges(), 2);
    // A count of 3 is out of range for a pair of edges and changes nothing, so Left still has the
    // earlier choice and not Primary.
    banding.SetWidthEdgeCount(3, PrimaryEdge());
    EXPECT_TRUE(banding.GetEdge(BandingSide::Left).SameAs(byDefault));
    banding.SetWidthEdgeCount(0, byDefault);
    EXPECT_EQ(banding.CountWidthEdges(), 0);
}

TEST_F(PartBandingTest, ApplyToBandedEdgesNeverBandsANewEdge)
{
    CPartBanding banding;
    banding.SetEdge(BandingSide::Right, PrimaryEdge());
    const EdgeBandingChoice oak = OwnEdge(MakeBanding(L"Oak", 0));
    // The choice replaces what banded edges hold. The other three stay bare, which the total of 1
    // confirms.
    banding.ApplyToBandedEdges(oak);
    EXPECT_TRUE(banding.GetEdge(BandingSide::Right).SameAs(oak));
    EXPECT_EQ(banding.CountLengthEdges() + banding.CountWidthEdges(), 1);
}

TEST_F(PartBandingTest, PackedCodeIsBackFrontLeftRight)
{
    CPartBanding banding;
    banding.SetEdge(BandingSide::Back, PrimaryEdge());
    banding.SetEdge(BandingSide::Front, OwnEdge(MakeBanding(L"Oak", 0)));
    banding.SetEdge(BandingSide::Right, SecondaryEdge());
    // The code has one base-4 digit for each edge, Back being the highest. Primary is 1, an own
    // material 3, unbanded 0 and secondary 2, so 1 * 64 + 3 * 16 + 0 * 4 + 2 = 114.
    EXPECT_EQ(banding.GetPackedCode(), 114);
}

TEST_F(PartBandingTest, ConsumedPartAndDecrementComparison)
{
    part.SetWidth(Inches(0.25));
    part.GetOwnBanding().SetEdge(BandingSide::Front, OwnEdge(MakeBanding(L"Thick", 0.125)));
    // One band leaves 0.25 - 0.125 = 0.125 of the width. The second one below leaves exactly zero,
    // and zero already counts as consumed.
    EXPECT_FALSE(part.BandingConsumesPart());
    part.GetOwnBanding().SetEdge(BandingSide::Back, OwnEdge(MakeBanding(L"Thick", 0.125)));
    EXPECT_TRUE(part.BandingConsumesPart());
    EXPECT_TRUE(part.GetFinalCutWidth().IsEqual(CDimension::Zero));

    CPartBanding other = part.GetBanding();
    EXPECT_TRUE(other.Matches(part.GetBanding()));
    // Another material of equal thickness makes the bandings differ, yet both still take 2 * 0.125
    // off the width, so the cut sizes stay valid.
    other.SetEdge(BandingSide::Back, OwnEdge(MakeBanding(L"Same", 0.125)));
    EXPECT_TRUE(other.Differs(part.GetBanding()));
    EXPECT_FALSE(other.ThicknessDecrementsDiffer(part.GetBanding()));
}

TEST_F(PartBandingTest, CurrentBodyWritesOwnMaterialsThroughTheMapper)
{
    auto oak = MakeBanding(L"Oak", 0.0625);
    CPartBanding banding;
    banding.SetEdge(BandingSide::Front, OwnEdge(oak));
    banding.SetEdge(BandingSide::Back, OwnEdge(oak));
    banding.SetEdge(BandingSide::Right, PrimaryEdge());
    banding.SetEdge(BandingSide::Left, OwnEdge(GetDefaultBanding()));
    const auto bytes = StoreMapped([&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
        banding.SerializeBody(ar, mapper);
    });
    // Back first, its material in full; Front refers to it; Left is the default; Right Primary.
    const Bytes head = MapperPreamble().Int(2).Int(2).Int(3).Bool(false).UInt64(FileNumber());
    // The oak's own body lies between head and tail and isn't compared here, hence the check of
    // the two ends.
    ASSERT_GT(bytes.size(), head.data.size());
    EXPECT_TRUE(std::equal(head.data.begin(), head.data.end(), bytes.begin()));
    // A known material is a true flag and its file number. The Primary edge ends after its mode,
    // with no material behind it.
    const Bytes tail = Bytes()
                           .Int(2)
                           .Int(3)
                           .Bool(true)
                           .UInt64(FileNumber())
                           .Int(2)
                           .Int(3)
                           .Bool(true)
                           .UInt64(FileNumberOfDefault(GetDefaultBanding()))
                           .Int(2)
                           .Int(1);
    // Comparing backwards lines up the ends, whatever the length of the oak's body.
    EXPECT_TRUE(std::equal(tail.data.rbegin(), tail.data.rend(), bytes.rbegin()));

    CPartBanding read;
    LoadMapped(bytes, [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
        read.SerializeBody(ar, mapper);
    });
    // The shared file number must give one object for both edges, not two equal ones.
    EXPECT_EQ(read.GetEdge(BandingSide::Front).GetOwnMaterial(),
              read.GetEdge(BandingSide::Back).GetOwnMaterial());
    EXPECT_EQ(read.GetEdge(BandingSide::Front).GetOwnMaterial()->GetName(), CString(L"Oak"));
    EXPECT_EQ(read.GetEdge(BandingSide::Left).GetOwnMaterial(), GetDefaultBanding());
    EXPECT_TRUE(read.GetEdge(BandingSide::Right).IsPrimary());
    // Front and Back both take from the width: 2 * 0.0625 = 0.125.
    EXPECT_TRUE(read.GetWidthDecrement().IsEqual(Inches(0.125)));
}

TEST_F(PartBandingTest, BodiesWithWrongVersionsFail)
{
    CPartBanding banding;
    // The first two bodies have a wrong banding version, the last two a good one followed by a
    // wrong edge version. Each stops at the bad number, so the version has to be checked before
    // more is read.
    for (const Bytes& body : {Bytes().Int(0), Bytes().Int(3), Bytes().Int(2).Int(0), Bytes().Int(2).Int(3)})
        EXPECT_BAD_SCHEMA(LoadMapped(MapperPreamble().Append(body).data,
                                     [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
                                         banding.SerializeBody(ar, mapper);
                                     }));
    // The older layout has version 1 for the banding as well as for an edge, so 2 fails in either
    // place.
    for (const Bytes& body : {Bytes().Int(2), Bytes().Int(1).Int(2)})
        EXPECT_BAD_SCHEMA(LoadBytes(body.data, [&](ArchiveWrapper& ar) { banding.SerializeOldBody(ar); }));
}

TEST_F(PartBandingTest, OldBodyRoundTripsNamesAndModes)
{
    CPartBanding banding;
    banding.SetEdge(BandingSide::Left, OwnEdge(MakeBanding(L"Cherry", 0)));
    banding.SetEdge(BandingSide::Front, SecondaryEdge());
    const auto bytes = StoreBytes([&](ArchiveWrapper& ar) { banding.SerializeOldBody(ar); });
    // After the banding version come Back, Front, Left and Right, each with a version, a name and
    // a mode. The name is empty unless the edge has its own material.
    EXPECT_EQ(bytes, Bytes()
                         .Int(1)
                         .Int(1)
                         .Str(L"")
                         .Int(0)
                         .Int(1)
                         .Str(L"")
                         .Int(2)
                         .Int(1)
                         .Str(L"Cherry")
                         .Int(3)
                         .Int(1)
                         .Str(L"")
                         .Int(0)
                         .data);
    CPartBanding read;
    LoadBytes(bytes, [&](ArchiveWrapper& ar) { read.SerializeOldBody(ar); });
    EXPECT_EQ(read.GetEdge(BandingSide::Left).GetOwnMaterial()->GetName(), CString(L"Cherry"));
    EXPECT_TRUE(read.GetEdge(BandingSide::Front).IsSecondary());
    EXPECT_FALSE(read.GetEdge(BandingSide::Back).IsBanded());
}

TEST_F(PartBandingTest, CodedFieldRebuildsTheEdges)
{
    CPartBanding banding;
    banding.SetEdge(BandingSide::Back, PrimaryEdge());
    banding.SetEdge(BandingSide::Front, OwnEdge(MakeBanding(L"Oak", 0)));
    banding.SetEdge(BandingSide::Right, SecondaryEdge());
    CParseField field;
    EXPECT_TRUE(banding.FormatField(field, part, CParseField::TextFlag | CPartBanding::CodedFlag));
    EXPECT_DOUBLE_EQ(field.m_number, 114);
    // Four names, each closed by a line break, in the order of the packed code. Primary and
    // secondary edges leave theirs empty.
    EXPECT_EQ(field.m_text2, CString(L"\nOak\n\n\n"));
    // One width edge (Right) and two length edges (Back and Front) are banded.
    EXPECT_EQ(field.m_text, CString(L"1W-2L"));

    CPartBanding read;
    CParseField coded;
    // Number and names are enough to rebuild the edges; the readable text isn't passed on.
    coded.m_flags = CPartBanding::CodedFlag;
    coded.m_number = field.m_number;
    coded.m_text2 = field.m_text2;
    ASSERT_TRUE(read.SetFromField(coded, part));
    EXPECT_TRUE(read.GetEdge(BandingSide::Back).IsPrimary());
    EXPECT_EQ(read.GetEdge(BandingSide::Front).GetOwnMaterial()->GetName(), CString(L"Oak"));
    EXPECT_TRUE(read.GetEdge(BandingSide::Right).IsSecondary());
    EXPECT_FALSE(read.GetEdge(BandingSide::Left).IsBanded());

    // Four base-4 digits reach 255 at most, so 300 can't be a code. The field after it lacks the
    // coded flag and is refused too.
    coded.m_number = 300;
    EXPECT_FALSE(read.SetFromField(coded, part));
    EXPECT_FALSE(read.SetFromField(CParseField(), part));
}

TEST_F(PartBandingTest, EdgeLetters)
{
    EXPECT_EQ(GetEdgeLetter(0) + GetEdgeLetter(1) + GetEdgeLetter(2) + GetEdgeLetter(3), CString(L"FBLR"));
    EXPECT_TRUE(GetEdgeLetter(4).IsEmpty());
}

TEST_F(PartBandingTest, BandingUseRowShowsTheSidesOfItsMaterial)
{
    auto oak = MakeBanding(L"Oak", 0);
    part.GetOwnBanding().SetEdge(BandingSide::Front, OwnEdge(oak));
    part.GetOwnBanding().SetEdge(BandingSide::Left, OwnEdge(oak));
    part.GetOwnBanding().SetEdge(BandingSide::Right, PrimaryEdge());
    part.SetCopies(2);
    PartBandingUse oakRow(&part, oak);
    EXPECT_EQ(oakRow.GetEdgeLetters(), CString(L"FL"));
    EXPECT_EQ(oakRow.FormatTotalCopies(), CString(L"2"));
    // The project has no primary banding, so the Right edge falls under the default banding and
    // shows in that row.
    PartBandingUse defaultRow(&part, GetDefaultBanding());
    EXPECT_EQ(defaultRow.GetEdgeLetters(), CString(L"R"));

    auto mapper = std::make_shared<IdentityMapper>(nullptr);
    PartBandingUse other(&part, oak);
    // Both rows go through one mapper and must end up with the same copy of the oak. The part
    // pointer is left as it was.
    oakRow.RemapMaterial(mapper);
    other.RemapMaterial(mapper);
    EXPECT_NE(oakRow.GetMaterial(), oak);
    EXPECT_EQ(oakRow.GetMaterial(), other.GetMaterial());
    EXPECT_EQ(oakRow.GetPart(), &part);
    // Built-in materials map to themselves, and a null material stays null.
    defaultRow.RemapMaterial(mapper);
    EXPECT_EQ(defaultRow.GetMaterial(), GetDefaultBanding());
    PartBandingUse empty(&part, nullptr);
    empty.RemapMaterial(mapper);
    EXPECT_EQ(empty.GetMaterial(), nullptr);
}
