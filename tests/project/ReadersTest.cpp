/*
 * Checks the stored form of part data: outlines, user fields, skipped-part reasons, glue-up specs
 * and the old bodies of banding and labor parts. The tests store an object to bytes, compare them
 * with a hand-built layout or read them back, and then feed in damaged or shortened bytes that
 * must be refused. Outlines need an entity class to hold, so the Readers fixture registers
 * TestEntity with the entity factory for the length of each test. Without that factory an outline
 * with entities could not be read back from bytes or fields.
 */
#include "PartsTestSupport.h"
#include "foundation/CParseField.h"
#include "project/CSkippedPartInfo.h"
#include "project/DxfDrawing.h"
#include "project/GluedUpPanelSpec.h"
#include "project/PanelGlueupPart.h"
#include "project/PartUserFieldMaps.h"

#include <functional>

namespace
{
// An outline entity that stores one length, enough to carry an outline through files and fields.
class TestEntity : public Dxf::DxfEntity
{
public:
    static constexpr int Kind = 1;

    // Makes a separate object with the same radius, which is what lets a copied part have an
    // outline of its own.
    std::shared_ptr<DxfEntity> Clone() const override { return std::make_shared<TestEntity>(*this); }
    int GetKind() const override { return Kind; }
    void Serialize(ArchiveWrapper& ar) override { radius.Serialize(ar); }
    void StoreValues(std::vector<CParseField>& fields) const override
    {
        CParseField field;
        radius.GetField(field, CParseField::NumberFlag);
        fields.push_back(field);
    }
    bool LoadValues(const std::vector<CParseField>& fields, size_t& position) override
    {
        // The bounds check has to come first, since a short field list is a normal failing input
        // here. The position moves on only after a successful read, so on failure it still points
        // at the field that was refused.
        if (position >= fields.size() || !radius.SetFromField(fields[position], true, false))
            return false;
        ++position;
        return true;
    }

    CDimension radius;
};

class Readers : public PartsTest
{
protected:
    void SetUp() override
    {
        PartsTest::SetUp();
        // A kind other than 1 gets a null pointer, which is how the damaged-file test produces an
        // entity the reader cannot make.
        Dxf::DxfEntity::SetFactory([](int kind) -> std::shared_ptr<Dxf::DxfEntity> {
            return kind == TestEntity::Kind ? std::make_shared<TestEntity>() : nullptr;
        });
    }
    void TearDown() override
    {
        // The factory is a global setting, so it is cleared before the base fixture finishes and
        // does not leak into tests that follow.
        Dxf::DxfEntity::SetFactory(nullptr);
        PartsTest::TearDown();
    }

    static DxfDrawing Outline()
    {
        DxfDrawing drawing;
        drawing.SetHeaderText(L"9\n$ACADVER\n");
        auto entity = std::make_shared<TestEntity>();
        entity->radius = Inches(0.5);
        drawing.AddEntity(entity);
        return drawing;
    }

    // Every shorter prefix of a good body fails with an archive error and never crashes.
    static void ExpectEveryTruncationFails(const std::vector<BYTE>& bytes,
                                           const std::function<void(ArchiveWrapper&)>& read)
    {
        // Cuts run from 0 to one byte less than the full size. A body of 12 bytes is read 12
        // times, with 0 to 11 bytes present; the complete body is left out because it would load.
        for (size_t cut = 0; cut < bytes.size(); ++cut)
        {
            const std::vector<BYTE> truncated(bytes.begin(), bytes.begin() + static_cast<long>(cut));
            EXPECT_THROW(LoadBytes(truncated, read), CArchiveException) << cut << " of " << bytes.size();
        }
    }
};
} // namespace

TEST_F(Readers, OutlineRoundTripsThroughTheFileAndTheFields)
{
    CMilledPart part;
    part.SetWidth(Inches(10));
    part.SetLength(Inches(20));
    part.SetDxfOutline(Outline());
    // Outline() sets no size of its own, so these values show that the part passed its length of
    // 20 and width of 10 to the outline.
    EXPECT_TRUE(part.GetDxfOutline().GetPartLength().IsEqual(Inches(20)));
    EXPECT_TRUE(part.GetDxfOutline().GetPartWidth().IsEqual(Inches(10)));

    DxfDrawing drawing = part.GetDxfOutline();
    const auto bytes = StoreBytes([&](ArchiveWrapper& ar) { drawing.Serialize(ar); });
    // After a leading 1 come the header text, the entity count, the entity's kind and its radius
    // of 0.5. Another 1 follows, then the part length of 20 before the width of 10.
    EXPECT_EQ(bytes,
              Bytes().Int(1).Str(L"9\n$ACADVER\n").Int(1).UInt(1).Dim(0.5).Int(1).Dim(20).Dim(10).data);
    DxfDrawing read;
    LoadBytes(bytes, [&](ArchiveWrapper& ar) { read.Serialize(ar); });
    ASSERT_EQ(read.GetEntities().size(), 1u);
    // The cast to a reference throws if the factory made some other class, so this line checks the
    // type as well as the radius.
    EXPECT_TRUE(dynamic_cast<TestEntity&>(*read.GetEntities()[0]).radius.IsEqual(Inches(0.5)));
    EXPECT_EQ(read.GetHeaderText(), drawing.GetHeaderText());

    std::vector<CParseField> fields;
    part.WriteExtraFields(fields);
    CMilledPart pasted;
    size_t position = 0;
    ASSERT_TRUE(pasted.ReadExtraFields(fields, position));
    // Reading must use up exactly the fields that were written, or a caller reading on from this
    // position would start in the wrong place.
    EXPECT_EQ(position, fields.size());
    EXPECT_EQ(pasted.GetDxfOutline().GetEntities().size(), 1u);
    EXPECT_TRUE(pasted.GetDxfOutline().GetPartLength().IsEqual(Inches(20)));

    // With the last field gone the list is too short, and the read must report failure. The
    // position is reset because the successful read left it at the end.
    fields.pop_back();
    position = 0;
    EXPECT_FALSE(CMilledPart().ReadExtraFields(fields, position));
}

TEST_F(Readers, CopyOfAPartClonesItsOutline)
{
    CMilledPart part;
    part.SetDxfOutline(Outline());
    const CMilledPart copy(part);
    ASSERT_EQ(copy.GetDxfOutline().GetEntities().size(), 1u);
    // Comparing shared pointers compares addresses: two parts sharing one entity would fail here
    // even though their radii are equal.
    EXPECT_NE(copy.GetDxfOutline().GetEntities()[0], part.GetDxfOutline().GetEntities()[0]);
}

TEST_F(Readers, OutlineOfAnUnknownKindIsADamagedFile)
{
    // The entity count is 1 but its kind is 3, for which the factory returns null.
    const auto bytes = Bytes().Int(1).Str(L"").Int(1).UInt(3).Dim(1).Int(1).Dim(0).Dim(0).data;
    DxfDrawing read;
    EXPECT_BAD_SCHEMA(LoadBytes(bytes, [&](ArchiveWrapper& ar) { read.Serialize(ar); }));
    // A count of -1 must be refused as such, not taken for an empty list or turned into a huge
    // unsigned size.
    const auto negative = Bytes().Int(1).Str(L"").Int(-1).data;
    EXPECT_BAD_SCHEMA(LoadBytes(negative, [&](ArchiveWrapper& ar) { read.Serialize(ar); }));
}

TEST_F(Readers, TruncatedBodiesFailWithTheArchiveError)
{
    DxfDrawing drawing = Outline();
    // The read lambdas build a fresh object for each cut, so nothing left from an earlier partial
    // read can influence the next one.
    ExpectEveryTruncationFails(StoreBytes([&](ArchiveWrapper& ar) { drawing.Serialize(ar); }),
                               [](ArchiveWrapper& ar) { DxfDrawing().Serialize(ar); });

    GluedUpPanelSpec spec;
    spec.SetFinishedWidth(Inches(20));
    ExpectEveryTruncationFails(StoreBytes([&](ArchiveWrapper& ar) { spec.Serialize(ar); }),
                               [](ArchiveWrapper& ar) { GluedUpPanelSpec().Serialize(ar); });

    PartUserFieldMaps fields;
    // One text and one length are set so that the cuts fall inside entries of both maps, not just
    // in the counts.
    fields.texts[62] = L"note";
    fields.lengths[63] = Inches(2);
    ExpectEveryTruncationFails(StoreBytes([&](ArchiveWrapper& ar) { fields.Serialize(ar); }),
                               [](ArchiveWrapper& ar) { PartUserFieldMaps().Serialize(ar); });

    CSkippedPartInfo skipped(CSkippedPartInfo::Banding);
    ExpectEveryTruncationFails(StoreBytes([&](ArchiveWrapper& ar) { skipped.Serialize(ar); }),
                               [](ArchiveWrapper& ar) { CSkippedPartInfo().Serialize(ar); });

    CPartBanding banding;
    banding.SetEdge(BandingSide::Left, SecondaryEdge());
    ExpectEveryTruncationFails(StoreBytes([&](ArchiveWrapper& ar) { banding.SerializeOldBody(ar); }),
                               [](ArchiveWrapper& ar) { CPartBanding().SerializeOldBody(ar); });

    CLaborPart labor;
    ExpectEveryTruncationFails(StoreBytes([&](ArchiveWrapper& ar) { labor.SerializeOldBody(ar); }),
                               [](ArchiveWrapper& ar) { CLaborPart().SerializeOldBody(ar); });
}

TEST_F(Readers, UserFieldsRoundTripAndReplaceByFieldId)
{
    PartUserFieldMaps fields;
    fields.texts[66] = L"b";
    fields.texts[62] = L"a";
    fields.lengths[64] = Inches(3);
    const auto bytes = StoreBytes([&](ArchiveWrapper& ar) { fields.Serialize(ar); });
    // The leading 1 is followed by the counts, two texts and one length. The texts come out in the
    // order of their IDs, 62 before 66, although 66 was added first, and the lengths follow the
    // texts.
    EXPECT_EQ(bytes, Bytes().Int(1).Int(2).Int(1).UInt(62).Str(L"a").UInt(66).Str(L"b").UInt(64).Dim(3).data);
    PartUserFieldMaps read;
    // The target starts with entries of its own to show that reading merges: 62 is in the file and
    // is replaced, while 65 is not and stays.
    read.texts[62] = L"old";
    read.texts[65] = L"kept";
    LoadBytes(bytes, [&](ArchiveWrapper& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.texts.at(62), CString(L"a"));
    EXPECT_EQ(read.texts.at(65), CString(L"kept"));
    EXPECT_TRUE(read.lengths.at(64).IsEqual(Inches(3)));
    auto wrong = bytes;
    // This byte belongs to the leading 1 of the block, and a 2 there must be refused.
    wrong[0] = 2;
    EXPECT_BAD_SCHEMA(LoadBytes(wrong, [&](ArchiveWrapper& ar) { read.Serialize(ar); }));
}

TEST_F(Readers, SkippedPartInfoBody)
{
    CSkippedPartInfo info(CSkippedPartInfo::NoInventory);
    const auto bytes = StoreBytes([&](ArchiveWrapper& ar) { info.Serialize(ar); });
    // The body is a 0 followed by the reason, 7 for NoInventory. The same reason behind a leading
    // 1 is refused below.
    EXPECT_EQ(bytes, Bytes().Int(0).Int(7).data);
    CSkippedPartInfo read;
    EXPECT_BAD_SCHEMA(LoadBytes(Bytes().Int(1).Int(7).data, [&](ArchiveWrapper& ar) { read.Serialize(ar); }));
}
