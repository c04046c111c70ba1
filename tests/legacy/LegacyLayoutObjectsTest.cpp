// The old layout trees, pick-list items and aggregates read one by one from their stored forms.
#include "tests/common/FoundationTestSupport.h"
#include "tests/common/LegacyLayoutFiles.h"

#include "legacy/CLayoutPLI.h"
#include "legacy/CLocalOptimizer.h"
#include "legacy/CNonMilledPLI.h"
#include "legacy/CPLAggregate.h"
#include "legacy/CRoughLumberPLI.h"
#include "legacy/CTopLevelLayout.h"
#include "legacy/LayoutReadContext.h"
#include "materials/CDimLumber.h"
#include "materials/CRoughLumber.h"
#include "materials/CSheetGoodEx.h"
#include "materials/NMCategory.h"
#include "platform/core/CException.h"
#include "project/CMilledPart.h"

#include <gtest/gtest.h>

using namespace legacy_layout_files;
using archive_bytes::FilePath;
using archive_bytes::Load;

namespace
{
constexpr UINT CurrentSchema = 15;

// The saw-setup record of nodes stored before the record had a version.
Builder OldSawSetup()
{
    return Builder().Dim(0.125).Dim(0).UInt(0).UInt(0);
}

// Before schema 6 a length is one word in 1/128 inch.
constexpr uint32_t OldLength(double inches)
{
    return static_cast<uint32_t>(inches * 128);
}

template <class T>
void Read(T& object, const Bytes& bytes, UINT schema, bool* allUsed = nullptr)
{
    Load(
        bytes, schema, [&](ArchiveWrapper& ar) { object.Serialize(ar.GetArchive()); }, allUsed);
}

template <class T>
void ExpectBadSchema(const Bytes& bytes, UINT schema, const char* what)
{
    try
    {
        T object;
        Read(object, bytes, schema);
        ADD_FAILURE() << what << ": no error";
    }
    catch (CArchiveException& e)
    {
        EXPECT_EQ(e.m_cause, CArchiveException::badSchema) << what;
        EXPECT_EQ(e.m_strFileName, CString(FilePath)) << what;
    }
}

// Parts numbered 1 and 2 for the readers to resolve.
class LegacyLayoutWithParts : public ::testing::Test
{
protected:
    LegacyLayoutWithParts()
    {
        for (int number : {1, 2})
        {
            auto part = std::make_unique<CMilledPart>();
            owned.push_back(std::move(part));
            parts.emplace_back(number, owned.back().get());
            milled.push_back(owned.back().get());
        }
    }
    std::vector<std::unique_ptr<CMilledPart>> owned;
    legacy::LayoutReadContext::NumberedParts parts;
    std::vector<CMilledPart*> milled;
};
} // namespace

TEST(LegacyLayouts, NodeFormsReadTheirOriginAndOrientation)
{
    struct Case
    {
        const char* what;
        Bytes bytes;
        UINT schema;
        POINT origin;
        int orientation;
    } cases[] = {
        {"schema 8, version 0, origin in 1/256 inch",
         Builder().Int(0).Dim(47).Dim(95).Append(OldSawSetup()).Int(10).Int(20).Int(5).Int(0).Int(0).Int(0),
         8, POINT{640, 1280}, 1},
        {"schema 8, version 1",
         Builder().Int(1).Dim(47).Dim(95).Int(0).Int(10).Int(20).Int(0).Int(0).Int(0).Int(0), 8,
         POINT{10, 20}, 2},
        {"schema 7",
         Builder()
             .Dim(47)
             .Dim(95)
             .Append(OldSawSetup())
             .Int(10)
             .Int(20)
             .Int(0)
             .Int(0)
             .Int(0)
             .Int(5)
             .Int(0)
             .Int(0)
             .Int(0)
             .Int(0)
             .Int(0)
             .Int(0),
         7, POINT{10, 20}, 1},
    };
    for (Case& c : cases)
    {
        legacy::CLayout node;
        bool allUsed = false;
        Read(node, c.bytes, c.schema, &allUsed);
        EXPECT_TRUE(allUsed) << c.what;
        EXPECT_EQ(node.GetOrigin().x, c.origin.x) << c.what;
        EXPECT_EQ(node.GetOrigin().y, c.origin.y) << c.what;
        EXPECT_EQ(node.GetCutInfo().orientation, c.orientation) << c.what;
        EXPECT_TRUE(node.GetWidth().IsEqual(CDimension::FromInches(47))) << c.what;
    }
    ExpectBadSchema<legacy::CLayout>(Builder().Int(2).Dim(47).Dim(95), 8, "node version 2");
}

TEST_F(LegacyLayoutWithParts, CutsOfOneLeafCountTrimCutsOnly)
{
    const legacy::LayoutReadContext context(parts, 1);
    struct Case
    {
        const char* what;
        double nodeWidth;
        int cuts;
        double length;
    } cases[] = {{"leaf fills the node", 12, 0, 0.0}, {"leaf narrower than the node", 20, 1, 24.0}};
    for (const Case& c : cases)
    {
        ClassTags tags;
        Builder b;
        Node node{c.nodeWidth, 24, 0, 0, 1, std::make_shared<Leaf>(), nullptr, nullptr};
        TopLevel layout;
        layout.root = node;
        layout.version = 4;
        WriteTopLevel(b, tags, layout);
        legacy::CTopLevelLayout read;
        bool allUsed = false;
        Read(read, b, CurrentSchema, &allUsed);
        EXPECT_TRUE(allUsed) << c.what;
        // No stock attached: both trims are zero.
        EXPECT_EQ(read.GetCutCount(false), c.cuts) << c.what;
        EXPECT_NEAR(read.GetCutLength(false), c.length, 1e-9) << c.what;
        ASSERT_EQ(read.GetPlacedParts().size(), 1u) << c.what;
        EXPECT_EQ(read.GetPlacedParts()[0]->part, milled[0]) << c.what;
        EXPECT_EQ(read.GetParts(), (std::vector<CMilledPart*>{milled[0]})) << c.what;
    }
}

TEST_F(LegacyLayoutWithParts, AlternativesAreKeyedByTheirOwnStyle)
{
    const legacy::LayoutReadContext context(parts, 1);
    auto alternative = [](int partNumber) {
        auto t = std::make_shared<TopLevel>();
        t->root = Node{12, 24, 0, 0, 1, std::make_shared<Leaf>(Leaf{partNumber}), nullptr, nullptr};
        t->style = 2;
        return t;
    };
    TopLevel layout;
    layout.root = Node{12, 24, 0, 0, 1, std::make_shared<Leaf>(), nullptr, nullptr};
    layout.alternatives = {{3, alternative(1)}, {4, alternative(2)}, {0, nullptr}};
    ClassTags tags;
    Builder b;
    WriteTopLevel(b, tags, layout);
    legacy::CTopLevelLayout read;
    Read(read, b, CurrentSchema);
    EXPECT_EQ(read.GetAlternatives().size(), 2u);
    EXPECT_FALSE(read.HasLayoutForStyle(0));
    EXPECT_FALSE(read.HasLayoutForStyle(3));
    ASSERT_TRUE(read.HasLayoutForStyle(2));
    EXPECT_EQ(read.GetLayoutForStyle(2)->GetParts(), (std::vector<CMilledPart*>{milled[1]}));
    EXPECT_EQ(read.GetLayoutForStyle(1), nullptr);
}

TEST_F(LegacyLayoutWithParts, UnknownPartsAndLaterBodiesAreRefused)
{
    const legacy::LayoutReadContext context(parts, 1);
    TopLevel unknown;
    unknown.root = Node{12, 24, 0, 0, 1, std::make_shared<Leaf>(Leaf{7}), nullptr, nullptr};
    TopLevel later;
    later.root = Node{12, 24, 0, 0, 1, std::make_shared<Leaf>(), nullptr, nullptr};
    later.version = 5;
    for (const auto& [what, layout] :
         {std::pair{"unknown part", unknown}, std::pair{"body version 5", later}})
    {
        ClassTags tags;
        Builder b;
        WriteTopLevel(b, tags, layout);
        ExpectBadSchema<legacy::CTopLevelLayout>(b, CurrentSchema, what);
    }
}

TEST_F(LegacyLayoutWithParts, SheetItemLinksItsRepeatedLayouts)
{
    const legacy::LayoutReadContext context(parts, 1);
    SheetItem item;
    TopLevel first = ThreePartSheet();
    first.id = 1;
    TopLevel second = ThreePartSheet();
    second.id = 2;
    second.duplicateId = 1;
    item.layouts = {first, second};
    item.partNumbers = {2, 1};
    ClassTags tags;
    Builder b;
    WriteSheetItem(b, tags, item);
    legacy::CSGPLI read;
    bool allUsed = false;
    Read(read, b, CurrentSchema, &allUsed);
    EXPECT_TRUE(allUsed);
    ASSERT_EQ(read.GetLayouts().size(), 2u);
    EXPECT_EQ(read.GetLayouts()[0]->GetDuplicateOf(), nullptr);
    EXPECT_EQ(read.GetLayouts()[1]->GetDuplicateOf(), read.GetLayouts()[0].get());
    EXPECT_EQ(read.GetParts(), (std::vector<CMilledPart*>{milled[1], milled[0]}));
    EXPECT_TRUE(read.GetStockRow()->GetThickness().IsEqual(CDimension::FromInches(0.75)));

    ExpectBadSchema<legacy::CDimLumberPLI>(Builder().Int(3), CurrentSchema,
                                           "dimensioned-lumber item version 3");
    ExpectBadSchema<legacy::CSGPLI>(Builder().Int(0), CurrentSchema, "sheet item version 0");
}

TEST(LegacyPickListItems, OtherItemFormsBuildTheirMaterials)
{
    legacy::CNonMilledPLI old;
    Read(old, Builder().Double(4).Str(L"Hinge").Str(L"Hardware").Str(L"Each").Money(37500), 10);
    ASSERT_TRUE(old.GetMaterial());
    EXPECT_DOUBLE_EQ(old.GetAmount(), 4.0);
    EXPECT_EQ(old.GetMaterial()->GetName(), CString(L"Hinge"));
    EXPECT_EQ(old.GetMaterial()->GetCategory()->GetName(), CString(L"Hardware"));
    EXPECT_EQ(old.GetMaterial()->GetUnits(), CString(L"Each"));
    EXPECT_NEAR(old.GetMaterial()->GetUnitCost().GetAmount(), 3.75, 1e-9);

    CNonMilledMaterial material(L"Oak Edge");
    const Bytes body = archive_bytes::Store([&](ArchiveWrapper& ar) { material.SerializeLegacyBody(ar); });
    legacy::CNonMilledPLI flagged;
    Read(flagged, Builder().Int(3).Double(1).UInt(4).Append(body).Bool(true).Bool(true), CurrentSchema);
    // The banding flag wins over the unspecified one.
    EXPECT_EQ(flagged.GetMaterial()->GetCategory()->GetName(), CString(L"[Edge-Banding]"));

    ExpectBadSchema<legacy::CNonMilledPLI>(Builder().Int(3).Double(1).UInt(6), CurrentSchema, "type code 6");
    ExpectBadSchema<legacy::CNonMilledPLI>(Builder().Int(4), CurrentSchema, "other-item version 4");
}

TEST(LegacyAggregates, ItemsAndMaterialsAsTheSchemaStoresThem)
{
    // Schema 13: no own version, object-list items, the material made from the stored name.
    {
        ClassTags tags;
        Builder b;
        WriteSheetAggregate(b, tags, L"Birch Plywood", {});
        legacy::CSGAggregate read;
        // The class record is the writer's; the body starts after it.
        const Bytes body(b.data.begin() + 2 + 2 + 2 + 12, b.data.end());
        bool allUsed = false;
        Read(read, body, 13, &allUsed);
        EXPECT_TRUE(allUsed);
        ASSERT_TRUE(read.GetMaterial());
        EXPECT_EQ(read.GetMaterial()->GetName(), CString(L"Birch Plywood"));
        EXPECT_TRUE(read.GetItems().empty());
    }
    // A base of schema 10 stores one amount for both.
    {
        legacy::CPLAggregate base;
        Read(base, Builder().Money(12500), 10);
        EXPECT_EQ(base.GetFirstAmount().m_cur.int64, base.GetSecondAmount().m_cur.int64);
    }
    // Without a document a rough-lumber aggregate keeps its items, each with the material.
    {
        ClassTags tags;
        Builder b;
        WriteRoughAggregate(b, tags, L"Red Oak", 5.5, {});
        const Bytes body(b.data.begin() + 2 + 2 + 2 + 21, b.data.end());
        legacy::CRoughLumberAggregate read;
        Read(read, body, 13);
        ASSERT_EQ(read.GetItems().size(), 1u);
        EXPECT_EQ(read.GetItems()[0]->GetMaterial(), read.GetMaterial());
        EXPECT_DOUBLE_EQ(read.GetItems()[0]->GetAmount(), 5.5);
    }
    ExpectBadSchema<legacy::CLaborAggregate>(Builder().Money(0).Int(1), 8, "labor aggregate version 1");
    ExpectBadSchema<legacy::CSGAggregate>(Builder().Int(0).Money(0).Money(0).Int(3), 14,
                                          "aggregate version 3");
}

TEST_F(LegacyLayoutWithParts, OldestLayoutsHoldTheirLeafInTheNodeAndTakeADefaultSetting)
{
    const Bytes bytes = Builder()
                            .UInt(OldLength(47))
                            .UInt(OldLength(95))
                            .UInt(OldLength(0.125))
                            .UInt(0)
                            .UInt(0)
                            .UInt(0)
                            .Int(0)
                            .Int(0)
                            .Int(2)
                            .Int(0)
                            .Int(0)
                            .Int(1)
                            .Int(0)
                            .Int(0)
                            .Int(Fixed(24))
                            .Int(Fixed(12))
                            .Int(0)
                            .Int(0)
                            .UInt(0);
    for (int packing : {1, 2})
    {
        const legacy::LayoutReadContext context(parts, packing);
        legacy::CTopLevelLayout read;
        bool allUsed = false;
        Read(read, bytes, 5, &allUsed);
        EXPECT_TRUE(allUsed);
        EXPECT_EQ(read.GetFlag(), 1);
        EXPECT_EQ(read.GetExtraCopies(), 0);
        ASSERT_TRUE(read.GetLocalOptimizer());
        EXPECT_EQ(read.GetLocalOptimizer()->GetFlag(), packing == 1);
        // No alternatives stored: the layout stands for its own style.
        EXPECT_TRUE(read.HasLayoutForStyle(0));
        ASSERT_EQ(read.GetPlacedParts().size(), 1u);
        EXPECT_EQ(read.GetPlacedParts()[0]->part, milled[1]);
        EXPECT_EQ(read.GetPlacedParts()[0]->rect.right, Fixed(24));
    }
    // Without a document the leaf is not made and no setting is given.
    legacy::CTopLevelLayout alone;
    Read(alone, bytes, 5);
    EXPECT_TRUE(alone.GetPlacedParts().empty());
    EXPECT_FALSE(alone.GetLocalOptimizer());
}

TEST(LegacyAggregates, BoardItemsWithoutADocumentAreDropped)
{
    ClassTags tags;
    Builder b;
    WriteBoardAggregate(b, tags, L"Poplar", {}, {});
    // The class record is the writer's; the body starts after it.
    const Bytes body(b.data.begin() + 6 + 19, b.data.end());
    legacy::CDimLumberAggregate read;
    bool allUsed = false;
    Read(read, body, 13, &allUsed);
    EXPECT_TRUE(allUsed);
    EXPECT_TRUE(read.GetItems().empty());
    EXPECT_EQ(read.GetMaterial()->GetName(), CString(L"Poplar"));
}
