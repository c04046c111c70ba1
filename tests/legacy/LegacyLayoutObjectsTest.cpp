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

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>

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
    // 47 inches become 47 x 128 = 6016 and 0.125 becomes 16. The cast cuts off any part finer than
    // 1/128.
    return static_cast<uint32_t>(inches * 128);
}

// Feeds the bytes to the object's own Serialize through an archive of the given schema. A caller
// passing allUsed can then check that no bytes were left over, which would betray a field read too
// few.
template <class T>
void Read(T& object, const Bytes& bytes, UINT schema, bool* allUsed = nullptr)
{
    Load(
        bytes, schema, [&](ArchiveWrapper& ar) { object.Serialize(ar.GetArchive()); }, allUsed);
}

// Wants a CArchiveException with both the badSchema cause and the file's name. The cause matters
// because the test bytes often stop right after the bad value: a reader that went on would fail
// too, but for running out of data. Any other kind of exception escapes and fails the test.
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
    // Parts 1 and 2 land at milled[0] and milled[1], so an expected milled[1] below means stored
    // part number 2.
    LegacyLayoutWithParts()
    {
        for (int number : {1, 2})
        {
            auto part = std::make_unique<CMilledPart>();
            part->GetPartID().SetNumber(number);
            owned.push_back(std::move(part));
            parts.emplace_back(number, owned.back().get());
            milled.push_back(owned.back().get());
        }
    }
    // Read while a context of the parts is in force.
    static std::unique_ptr<legacy::CTopLevelLayout> ReadLayout(const TopLevel& layout)
    {
        ClassTags tags;
        Builder b;
        WriteTopLevel(b, tags, layout);
        auto read = std::make_unique<legacy::CTopLevelLayout>();
        Read(*read, b, CurrentSchema);
        return read;
    }

    // Owns the parts; the two lists after it keep plain pointers. Those stay valid while this
    // vector grows, since only the unique_ptrs move, not the parts.
    std::vector<std::unique_ptr<CMilledPart>> owned;
    legacy::LayoutReadContext::NumberedParts parts;
    std::vector<CMilledPart*> milled;
};

std::shared_ptr<Leaf> PartLeaf(int number)
{
    auto leaf = std::make_shared<Leaf>();
    leaf->partNumber = number;
    return leaf;
}

// One stock piece of the given style holding the numbered parts, one below the other.
TopLevel Holding(std::vector<int> numbers, int style = 0)
{
    TopLevel layout;
    layout.style = style;
    std::shared_ptr<Node> rest;
    // Built from the last part back to the second, as each remainder must exist before the node
    // that holds it. For {1, 2, 1} the first pass makes a node 23 wide at offset 24, the next one
    // 35 wide at offset 12 around it, and the root is 47 wide at 0. The list must not be empty,
    // because the root takes numbers[0].
    for (size_t i = numbers.size(); i-- > 1;)
        rest = std::make_shared<Node>(Node{47.0 - 12.0 * static_cast<double>(i), 95, 0,
                                           12.0 * static_cast<double>(i), 1, PartLeaf(numbers[i]), nullptr,
                                           rest});
    layout.root = Node{47, 95, 0, 0, 1, PartLeaf(numbers[0]), nullptr, rest};
    return layout;
}

// The first cut direction and the preferred style are parameters because layouts take them from
// their material: ApplyRipStyle goes by the first, AddAlternative by the second.
std::shared_ptr<CSheetGoodEx> Birch(int firstCut, int preferredStyle = 0)
{
    auto birch = std::make_shared<CSheetGoodEx>(L"Birch Plywood");
    CSawSetupEx sawSetup;
    sawSetup.SetFirstCutDirection(firstCut);
    sawSetup.SetGeometryStyle(preferredStyle);
    birch->SetSawSetup(sawSetup);
    return birch;
}

// Compares placed parts in order, and std::equal with both ends given also tells lists of
// different length apart. p != q asks for distinct objects at the same place, so a layout with
// parts compared with itself, or a copy that shares its placed parts, gives false.
bool SamePlacement(const legacy::CTopLevelLayout& a, const legacy::CTopLevelLayout& b)
{
    const auto& x = a.GetPlacedParts();
    const auto& y = b.GetPlacedParts();
    return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const auto* p, const auto* q) {
        return p != q && p->part == q->part && p->rotated == q->rotated && p->rect.left == q->rect.left &&
               p->rect.top == q->rect.top && p->rect.right == q->rect.right &&
               p->rect.bottom == q->rect.bottom;
    });
}
} // namespace

TEST(LegacyLayouts, NodeFormsReadTheirOriginAndOrientation)
{
    // The origin of the version 0 form is scaled by 64 on reading: 10 and 20 become 640 and 1280.
    // The other two forms give it back as stored. The expected orientation is 1 for the two forms
    // holding a 5 and 2 for the one without.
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
        // Using every byte shows that the form's fields were counted right; a field missed at the
        // end would leave the other checks untouched.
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
    // Leaves are stored with a part number only. The context turns numbers into the fixture's
    // parts while it lives, so it must be made before the read.
    const legacy::LayoutReadContext context(parts, 1);
    // The leaf is 12 by 24. In a node 12 wide nothing is cut; in one 20 wide the 8 left over are
    // parted by one cut as long as the leaf, 24.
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
    // On reading, the stored keys 3 and 4 give way to the alternatives' own style, 2, where the
    // second replaces the first. The null one stays under 0, so two entries are left. The count is
    // taken before any look-up, as a look-up of a missing style adds an empty entry.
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
    // The ids are only links in the stored form: duplicateId 1 in the second layout must come back
    // as a pointer to the first. The first layout sets none and gets a null pointer.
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
    // At schema 10 the item has no version and no material object; name, category, units and cost
    // follow the amount and the material is built from them. Money counts ten-thousandths, so
    // 37500 is 3.75.
    Read(old, Builder().Double(4).Str(L"Hinge").Str(L"Hardware").Str(L"Each").Money(37500), 10);
    ASSERT_TRUE(old.GetMaterial());
    EXPECT_DOUBLE_EQ(old.GetAmount(), 4.0);
    EXPECT_EQ(old.GetMaterial()->GetName(), CString(L"Hinge"));
    EXPECT_EQ(old.GetMaterial()->GetCategory()->GetName(), CString(L"Hardware"));
    EXPECT_EQ(old.GetMaterial()->GetUnits(), CString(L"Each"));
    EXPECT_NEAR(old.GetMaterial()->GetUnitCost().GetAmount(), 3.75, 1e-9);

    CNonMilledMaterial material(L"Oak Edge");
    // The material writes its own old body, which is then put in as item version 3, amount 1 and
    // type code 4, with the two flags after it.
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
        // Only one Money is stored, and the two amounts must agree to the last unit, hence the raw
        // 64-bit values.
        EXPECT_EQ(base.GetFirstAmount().m_cur.int64, base.GetSecondAmount().m_cur.int64);
    }
    // Without a document a rough-lumber aggregate keeps its items, each with the material.
    {
        ClassTags tags;
        Builder b;
        WriteRoughAggregate(b, tags, L"Red Oak", 5.5, {});
        // The same header with the 21 letters of CRoughLumberAggregate, 27 bytes in all.
        const Bytes body(b.data.begin() + 2 + 2 + 2 + 21, b.data.end());
        legacy::CRoughLumberAggregate read;
        Read(read, body, 13);
        ASSERT_EQ(read.GetItems().size(), 1u);
        EXPECT_EQ(read.GetItems()[0]->GetMaterial(), read.GetMaterial());
        EXPECT_DOUBLE_EQ(read.GetItems()[0]->GetAmount(), 5.5);
    }
    // Each form carries its version in a different place: after the amount here, after both
    // amounts in the schema 14 sheet aggregate, so the reader gets that far before refusing.
    ExpectBadSchema<legacy::CLaborAggregate>(Builder().Money(0).Int(1), 8, "labor aggregate version 1");
    ExpectBadSchema<legacy::CSGAggregate>(Builder().Int(0).Money(0).Money(0).Int(3), 14,
                                          "aggregate version 3");
}

TEST_F(LegacyLayoutWithParts, OldestLayoutsHoldTheirLeafInTheNodeAndTakeADefaultSetting)
{
    // The stock sizes are 1/128 inch words, 47 being 6016, yet the placed rectangle uses Fixed
    // units, as its right edge of 24 inches shows. Part number 2 stands among the node's own
    // fields, so milled[1] is expected.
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
    // The same bytes are read under two packing values, so the local optimizer's setting can only
    // come from the context: its flag is set for 1 and clear for 2.
    for (int packing : {1, 2})
    {
        // Made anew in each pass and gone with it, so that no context is in force when the last
        // layout is read.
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
    // No LayoutReadContext is in force here: the bytes are read to the end all the same, the
    // material is made, and the item list stays empty.
    legacy::CDimLumberAggregate read;
    bool allUsed = false;
    Read(read, body, 13, &allUsed);
    EXPECT_TRUE(allUsed);
    EXPECT_TRUE(read.GetItems().empty());
    EXPECT_EQ(read.GetMaterial()->GetName(), CString(L"Poplar"));
}

TEST_F(LegacyLayoutWithParts, AStyleLookUpGivesAnIndependentCopyOverTheNetSize)
{
    const legacy::LayoutReadContext context(parts, 1);
    TopLevel stored = ThreePartSheet(2);
    // The copy takes the stock's net size, not the stored one.
    stored.alternatives[0].second->root.width = 46;
    auto read = ReadLayout(stored);
    read->SetStock(Sheet());
    read->SetMaterial(Birch(CSawSetupEx::FirstCutAny));

    std::unique_ptr<legacy::CTopLevelLayout> copy = read->GetLayoutForStyle(0);
    ASSERT_TRUE(copy);
    const legacy::CTopLevelLayout& kept = *read->GetAlternatives().at(0);
    EXPECT_NE(copy.get(), &kept);
    EXPECT_TRUE(copy->GetWidth().IsEqual(CDimension::FromInches(47)));
    EXPECT_TRUE(copy->GetLength().IsEqual(CDimension::FromInches(95)));
    EXPECT_TRUE(SamePlacement(*copy, kept));
    EXPECT_EQ(copy->GetParts(), kept.GetParts());
    EXPECT_EQ(copy->GetExtraCopies(), 2);
    // Checked before the parents are followed. A copy made field by field would leave these
    // pointers at the source's nodes; each must name the copy's own, down to the second remainder.
    ASSERT_TRUE(copy->GetPartLeaf() && copy->GetSecond());
    EXPECT_EQ(copy->GetPartLeaf()->GetParent(), copy.get());
    EXPECT_EQ(copy->GetSecond()->GetParent(), copy.get());
    EXPECT_EQ(copy->GetSecond()->GetSecond()->GetParent(), copy->GetSecond());
    EXPECT_NE(copy->GetLocalOptimizer(), kept.GetLocalOptimizer());
    EXPECT_EQ(copy->GetCutCount(false), kept.GetCutCount(false));

    // A style without a layout gives none and keeps an empty entry for it.
    EXPECT_EQ(read->GetLayoutForStyle(4), nullptr);
    ASSERT_EQ(read->GetAlternatives().count(4), 1u);
    EXPECT_EQ(read->GetAlternatives().at(4), nullptr);
    EXPECT_FALSE(read->HasLayoutForStyle(4));
    EXPECT_TRUE(read->HasLayoutForStyle(3));

    // The copy outlives the layout it came from.
    const RECT last = copy->GetPlacedParts().back()->rect;
    read.reset();
    EXPECT_EQ(copy->GetPlacedParts().back()->part, milled[1]);
    EXPECT_EQ(last.top, Fixed(24));
}

TEST_F(LegacyLayoutWithParts, ALayoutWithoutAlternativesStandsForItsOwnStyle)
{
    const legacy::LayoutReadContext context(parts, 1);
    auto read = ReadLayout(Holding({1, 2}, 2));
    // Asking for a style it lacks comes first and must not spoil the answer for its own style, 2.
    EXPECT_EQ(read->GetLayoutForStyle(0), nullptr);
    ASSERT_TRUE(read->HasLayoutForStyle(2));
    const auto copy = read->GetLayoutForStyle(2);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(SamePlacement(*copy, *read));
    EXPECT_EQ(copy->GetStyle(), 2);
}

TEST_F(LegacyLayoutWithParts, ARepeatedLayoutGivesTheOthersStandardLayoutWithoutCopies)
{
    const legacy::LayoutReadContext context(parts, 1);
    struct Case
    {
        const char* what;
        // Id of the layout the first one repeats: 0 for none, 2 for a pair that point at each
        // other. A look-up that followed such links to their end would never finish with the pair.
        int firstRepeats;
    } cases[] = {{"second repeats first", 0}, {"each repeats the other", 2}};
    for (const Case& c : cases)
    {
        SheetItem item;
        // Extra copies of 2 and 5 are stored, so the 0 expected below can come from neither
        // layout.
        TopLevel first = ThreePartSheet(2);
        first.id = 1;
        first.duplicateId = c.firstRepeats;
        TopLevel second = ThreePartSheet(5);
        second.id = 2;
        second.duplicateId = 1;
        item.layouts = {first, second};
        ClassTags tags;
        Builder b;
        WriteSheetItem(b, tags, item);
        legacy::CSGPLI read;
        Read(read, b, CurrentSchema);
        ASSERT_EQ(read.GetLayouts().size(), 2u) << c.what;
        const auto copy = read.GetLayouts()[1]->GetLayoutForStyle(0);
        ASSERT_TRUE(copy) << c.what;
        EXPECT_EQ(copy->GetExtraCopies(), 0) << c.what;
        EXPECT_TRUE(SamePlacement(*copy, *read.GetLayouts()[0]->GetAlternatives().at(0))) << c.what;
        // Other styles are its own.
        EXPECT_TRUE(read.GetLayouts()[1]->GetLayoutForStyle(3)) << c.what;
    }
}

TEST(LegacyLayouts, NodeStylesSetKindAndValue)
{
    // One node goes through all steps, so each must replace what the last one left: the 7 of the
    // first becomes 1, and the off-cut styles set the value back to 0. The flag picks the kind, 2
    // or 1 for rips and 4 or 3 for off-cuts.
    legacy::CLayout node;
    struct Step
    {
        std::function<void(legacy::CLayout&)> apply;
        int kind;
        int value;
    } steps[] = {
        {[](legacy::CLayout& n) { n.SetRipStyle(7, true); }, 2, 7},
        {[](legacy::CLayout& n) { n.SetRipStyle(1, false); }, 1, 1},
        {[](legacy::CLayout& n) { n.SetOffcutStyle(true); }, 4, 0},
        {[](legacy::CLayout& n) { n.SetOffcutStyle(false); }, 3, 0},
    };
    for (const Step& step : steps)
    {
        step.apply(node);
        EXPECT_EQ(node.GetCutInfo().styleKind, step.kind);
        EXPECT_EQ(node.GetCutInfo().styleValue, step.value);
    }
}

TEST_F(LegacyLayoutWithParts, RipStylesFollowTheFirstCutAndKeepTheLayoutsOwnStyle)
{
    const legacy::LayoutReadContext context(parts, 1);
    // With FirstCutAny the flag gives the direction, 1 when set and 2 when not. A first cut with
    // or against the grain overrules it: against gives 2 though the flag is set, with gives 1
    // though it is clear. crossCut alone decides the kind, 1 or 2.
    struct Case
    {
        bool flag;
        bool crossCut;
        int firstCut;
        bool addAlternative;
        int kind;
        int direction;
    } cases[] = {
        {true, false, CSawSetupEx::FirstCutAny, true, 1, 1},
        {false, false, CSawSetupEx::FirstCutAny, false, 1, 2},
        {true, true, CSawSetupEx::FirstCutAny, true, 2, 1},
        {true, false, CSawSetupEx::FirstCutAgainstGrain, false, 1, 2},
        {false, true, CSawSetupEx::FirstCutWithGrain, true, 2, 1},
    };
    for (const Case& c : cases)
    {
        const std::string what = std::to_string(c.flag) + std::to_string(c.crossCut) +
                                 std::to_string(c.firstCut) + std::to_string(c.addAlternative);
        // Stored in style 2 with style 2 selected, no alternatives.
        auto layout = ReadLayout(Holding({1, 2}, 2));
        layout->SetMaterial(Birch(c.firstCut));
        layout->ApplyRipStyle(c.flag, c.crossCut, c.addAlternative);
        EXPECT_EQ(layout->GetCutInfo().styleKind, c.kind) << what;
        EXPECT_EQ(layout->GetCutInfo().styleValue, c.direction) << what;
        EXPECT_EQ(layout->GetCutInfo().orientation, c.direction) << what;
        // The kind the layout had becomes the selected style.
        EXPECT_EQ(layout->GetSelectedStyle(), 0) << what;
        EXPECT_EQ(layout->GetAlternatives().count(2), c.addAlternative ? 1u : 0u) << what;
        if (!c.addAlternative)
            continue;
        EXPECT_TRUE(SamePlacement(*layout->GetAlternatives().at(2), *layout)) << what;
        // With its style kept, a later style leaves the selection alone.
        layout->SetOffcutStyle(true);
        EXPECT_EQ(layout->GetCutInfo().styleKind, 4) << what;
        // Unlike on a plain node, the value isn't cleared to 0 here; it stays the rip direction.
        EXPECT_EQ(layout->GetCutInfo().styleValue, c.direction) << what;
        EXPECT_EQ(layout->GetSelectedStyle(), 0) << what;
        EXPECT_EQ(layout->GetAlternatives().size(), 1u) << what;
    }
}

TEST_F(LegacyLayoutWithParts, AnOffcutLayoutsCopyKeepsItsOwnSize)
{
    const legacy::LayoutReadContext context(parts, 1);
    TopLevel stored = Holding({1});
    stored.root.width = 30;
    auto layout = ReadLayout(stored);
    layout->SetStock(Sheet());
    layout->SetMaterial(Birch(CSawSetupEx::FirstCutAny));
    // Before any off-cut style the copy takes the sheet's net width, 47. This has to be asked
    // first, as SetOffcutStyle below makes the copy keep 30.
    EXPECT_TRUE(layout->CloneTree()->GetWidth().IsEqual(CDimension::FromInches(47)));
    layout->SetOffcutStyle(false);
    const auto copy = layout->CloneTree();
    EXPECT_TRUE(copy->GetWidth().IsEqual(CDimension::FromInches(30)));
    EXPECT_EQ(copy->GetCutInfo().styleKind, 3);
    EXPECT_TRUE(copy->GetAlternatives().empty());
    // With alternatives the copy has its own copy of the one the style kept.
    const auto withAlternatives = layout->CloneWithAlternatives(true);
    ASSERT_EQ(withAlternatives->GetAlternatives().size(), 1u);
    EXPECT_NE(withAlternatives->GetAlternatives().at(0), layout->GetAlternatives().at(0));
    EXPECT_TRUE(SamePlacement(*withAlternatives->GetAlternatives().at(0), *layout->GetAlternatives().at(0)));
}

TEST_F(LegacyLayoutWithParts, AlternativesKeepEachSetOfPartsOnce)
{
    const legacy::LayoutReadContext context(parts, 1);
    constexpr int Preferred = 3;
    auto target = ReadLayout(Holding({1}));
    target->SetMaterial(Birch(CSawSetupEx::FirstCutAny, Preferred));
    const auto one = ReadLayout(Holding({1}, 1));
    const auto two = ReadLayout(Holding({2}, 2));
    // Part 1 again, but in style 4: a match with the first can rest only on the parts.
    const auto oneAgain = ReadLayout(Holding({1}, 4));
    const auto both = ReadLayout(Holding({1, 2}));
    const auto bothTurned = ReadLayout(Holding({2, 1}));

    EXPECT_TRUE(target->HasNoAlternativeWithSameParts(*one));
    target->AddAlternative(1, one.get());
    ASSERT_TRUE(target->GetAlternatives().at(1));
    // Kept to tell by address whether later steps move this copy or make another.
    const legacy::CTopLevelLayout* stored = target->GetAlternatives().at(1).get();
    EXPECT_NE(stored, one.get());
    target->AddAlternative(0, two.get());
    // Kept under the standard style, the copy takes that style.
    EXPECT_EQ(target->GetAlternatives().at(0)->GetStyle(), 0);
    EXPECT_EQ(two->GetStyle(), 2);

    // The key returned is the one the match is stored under, 1, not the style of the layout asked
    // about, 4.
    EXPECT_EQ(target->FindAlternativeWithSameParts(*oneAgain), 1);
    EXPECT_FALSE(target->HasNoAlternativeWithSameParts(*oneAgain));
    EXPECT_TRUE(target->HasNoAlternativeWithSameParts(*both)) << "lists of other lengths differ";

    // The steps build on each other. Part 1 is already stored under 1, so adding it under 4 leaves
    // an empty entry there. Under the preferred 3 the stored copy itself moves over, the same
    // pointer, and 1 is emptied. A null layout just makes an empty entry under 2. Part 2 under 0
    // is untouched throughout.
    struct Step
    {
        const char* what;
        int key;
        const legacy::CTopLevelLayout* layout;
        std::map<int, const legacy::CTopLevelLayout*> expected;
    } steps[] = {
        {"the same parts under a style not preferred",
         4,
         oneAgain.get(),
         {{0, target->GetAlternatives().at(0).get()}, {1, stored}, {4, nullptr}}},
        {"the same parts under the preferred style",
         Preferred,
         oneAgain.get(),
         {{0, target->GetAlternatives().at(0).get()}, {1, nullptr}, {3, stored}, {4, nullptr}}},
        {"no layout",
         2,
         nullptr,
         {{0, target->GetAlternatives().at(0).get()}, {1, nullptr}, {2, nullptr}, {3, stored}, {4, nullptr}}},
    };
    for (const Step& step : steps)
    {
        target->AddAlternative(step.key, step.layout);
        std::map<int, const legacy::CTopLevelLayout*> seen;
        for (const auto& [key, alternative] : target->GetAlternatives())
            seen[key] = alternative.get();
        EXPECT_EQ(seen, step.expected) << step.what;
    }

    // The parts count, not their order.
    target->AddAlternative(2, both.get());
    EXPECT_EQ(target->FindAlternativeWithSameParts(*bothTurned), 2);
}

TEST_F(LegacyLayoutWithParts, ANodeCopyTurnsTheNodeFollowedToItsCopy)
{
    const legacy::LayoutReadContext context(parts, 1);
    const auto layout = ReadLayout(Holding({1, 2, 1}));
    const legacy::CLayout* second = layout->GetSecond();
    const legacy::CLayout unrelated;
    struct Case
    {
        const char* what;
        const legacy::CLayout* followed;
        std::function<const legacy::CLayout*(const legacy::CLayout&)> inCopy;
    } cases[] = {
        {"the node itself", layout.get(), [](const legacy::CLayout& copy) { return &copy; }},
        {"a remainder", second, [](const legacy::CLayout& copy) { return copy.GetSecond(); }},
        {"a leaf deeper down", second->GetSecond()->GetPartLeaf(),
         [](const legacy::CLayout& copy) { return copy.GetSecond()->GetSecond()->GetPartLeaf(); }},
        {"a node of another tree", &unrelated, [&](const legacy::CLayout&) { return &unrelated; }},
    };
    for (const Case& c : cases)
    {
        // In and out: Clone gets the address of this pointer and, when it copies the node pointed
        // to, sets it to the copy. A node outside the tree is never met, so the pointer stays as
        // it was. A fresh variable each time leaves the table alone.
        const legacy::CLayout* follow = c.followed;
        const std::unique_ptr<legacy::CLayout> copy = layout->Clone(nullptr, &follow);
        EXPECT_EQ(follow, c.inCopy(*copy)) << c.what;
        EXPECT_EQ(copy->GetParent(), nullptr) << c.what;
        const RECT& kept = second->GetPartLeaf()->GetPlacedPart().rect;
        const RECT& copied = copy->GetSecond()->GetPartLeaf()->GetPlacedPart().rect;
        EXPECT_EQ(copied.top, kept.top) << c.what;
        EXPECT_EQ(copied.bottom, kept.bottom) << c.what;
        EXPECT_EQ(copy->GetSecond()->GetPartLeaf()->GetPart(), milled[1]) << c.what;
    }
}
