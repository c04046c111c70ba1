// Locked projects of the older versions: their pick lists and layouts become the project's bills,
// targets and diagrams, and the project saves and reopens as one locked today.
#include "tests/common/LegacyLayoutFiles.h"
#include "tests/common/ProjectFixture.h"
#include "tests/common/TempFolder.h"

#include "diagrams/IdenticalDiagramStack.h"
#include "legacy/LegacyReaders.h"
#include "materials/IBandingMaterial.h"
#include "optimize_bom/OptTargetsMgr.h"
#include "optimize_manager/OptimizationResults.h"
#include "optimize_manager/OptimizationTarget.h"
#include "platform/core/CException.h"
#include "project/DefaultMaterials.h"
#include "reports/BOM.h"
#include "reports/BandingBOM.h"
#include "reports/BandingBOMLineItem.h"
#include "reports/LaborBOM.h"
#include "reports/NonMilledBOM.h"
#include "reports/RLBOMLineItem.h"
#include "reports/StockBOMs.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace legacy_layout_files;

using legacy_files::NewestSchema;
using legacy_files::ObjectListSchema;

namespace
{
// Each test builds a locked file in memory, writes it to a temporary folder and opens it with a
// real CPKRDoc, so parser, converter and bills are checked together. The fixture members surround
// the whole test body, so preferences and folder outlast the documents the body creates.
class LegacyLockedProject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prefs = new FakePrefs;
        UserPrefsBase::SetInstance(prefs);
    }
    // The preferences instance is set through a static call and so is shared by the process;
    // clearing it keeps this fixture's FakePrefs from serving the next test.
    void TearDown() override { UserPrefsBase::SetInstance(nullptr); }

    // Returns the full path, ready for Open. Calls that leave out the name all target old.pkd in
    // the test's folder, so a test that needs two files at once must name them.
    CString Write(const Bytes& bytes, const char* name = "old.pkd")
    {
        const auto path = folder.Path() / name;
        WriteBytes(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        return CString(path.wstring().c_str());
    }
    // Dereferences without a check: the document must have a BOM manager, which the tests ensure
    // by constructing it with OptimizationManagerServices().
    static BOMOptMgr& Manager(CPKRDoc& doc) { return *GetBOMOptMgr(doc.GetOptMgr()); }

    legacy::LegacyReaders readers;
    FakePrefs* prefs = nullptr;
    TempFolder folder;
};

// Flattens what the diagram stacks hold so that a test can compare plain values. The entries of
// standard and standardParts are pushed in pairs, so index i in both means the same drawn part. A
// currentStyle of -1 means no stack was found.
struct Seen
{
    int sheets = 0;
    std::vector<RECT> standard;
    std::vector<const CMilledPart*> standardParts;
    std::vector<int> styles;
    int currentStyle = -1;
    GeometryBasedStats stats;
};

// Walks results, then their stacks, then each stack's diagram. The lists gather over all stacks,
// but currentStyle and stats are overwritten, so these two are only meaningful when the project
// has a single stack.
Seen SheetGoodDiagrams(CPKRDoc& doc)
{
    Seen seen;
    for (const auto& results : GetBOMOptMgr(doc.GetOptMgr())->GetResults(false))
        for (const auto& stack : results->GetDiagramStacks())
        {
            // A stack stands for identical sheets: one stack with a count of 2 adds two sheets but
            // draws its parts only once.
            seen.sheets += stack->GetCount();
            seen.currentStyle = stack->GetCurrentGeoStyle();
            const auto& diagram = *stack->GetDiagram();
            for (const auto& [style, parts] : *diagram.GetGeometries())
                seen.styles.push_back(style);
            // Style 0 is the standard style; parts drawn in alternative styles are not collected,
            // only their style numbers above.
            for (const auto& drawn : diagram.GetDrawnParts(0))
            {
                seen.standard.push_back(drawn->GetRect());
                seen.standardParts.push_back(drawn->GetPart());
            }
            // The lookup is guarded because at() throws for a missing key; without statistics for
            // style 0, stats keeps what it had before.
            if (diagram.GetGeoStats().count(0))
                seen.stats = diagram.GetGeoStats().at(0);
        }
    return seen;
}

// Length runs along x and width along y, and both corners shift by the half-inch trim. Placed(0,
// 12, 24, 12) gives left 0.5, top 12.5, right 24.5 and bottom 24.5 inches, each converted to
// fixed-point units.
RECT Placed(double x, double y, double length, double width)
{
    // The stored rectangles move by the stock's trims.
    return RECT{Fixed(x + 0.5), Fixed(y + 0.5), Fixed(x + 0.5 + length), Fixed(y + 0.5 + width)};
}

// The lowest coordinate a layout stores, in inches.
constexpr double LowestStoredInches = static_cast<double>(std::numeric_limits<int32_t>::min()) / FixedPerInch;

// A stored layout and each of its alternatives.
void EveryLayout(TopLevel& layout, const std::function<void(TopLevel&)>& change)
{
    // The change reaches the layout itself and its direct alternatives, one level deep. Changing
    // only the outer layout would leave the alternatives with their old coordinates.
    change(layout);
    for (auto& [style, alternative] : layout.alternatives)
        if (alternative)
            change(*alternative);
}

// The node beside the first part, where the layout has one.
void MoveSecondNode(TopLevel& layout, double x)
{
    // Sets x outright instead of adding to it, and does nothing when the root has no second node,
    // so one change can be run over layouts of different shapes.
    if (layout.root.second)
        layout.root.second->x = x;
}

// RECT has no equality operator, so the sides are compared one by one. They are integers, so the
// match is exact, with no tolerance.
bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
} // namespace

TEST_F(LegacyLockedProject, EveryVersionOpensWithItsLayoutsAndBills)
{
    // Versions 4 to 7 are paired with the newest schema, and version 7 is repeated with the
    // object-list schema. The expectations below are the same for all of them, except for the
    // labor hours.
    struct Case
    {
        uint32_t version;
        uint32_t schema;
    } cases[] = {
        {4, NewestSchema}, {5, NewestSchema}, {6, NewestSchema}, {7, NewestSchema}, {7, ObjectListSchema}};
    for (const Case& c : cases)
    {
        const std::string what =
            "version " + std::to_string(c.version) + " schema " + std::to_string(c.schema);
        const Bytes file = LockedFile(KitchenProject(c.version, c.schema));
        const CString path = Write(file);
        CPKRDoc doc(OptimizationManagerServices());
        // Nothing below makes sense without an open project. An ASSERT leaves the whole test, so a
        // failure here also skips the remaining cases.
        ASSERT_FALSE(doc.Open(path).failed) << what;
        EXPECT_TRUE(doc.IsLocked()) << what;
        EXPECT_TRUE(Manager(doc).IsLocked()) << what;
        // Opening changes nothing on disk and leaves nothing to save.
        EXPECT_FALSE(doc.IsModified()) << what;
        EXPECT_EQ(ReadBytes(folder.Path() / "old.pkd"), std::string(file.begin(), file.end())) << what;
        EXPECT_EQ(doc.GetProjectName(), CString(L"Kitchen")) << what;
        const auto& milled = doc.GetMilledParts().GetParts();
        // The count is asserted because milled[0] and milled[1] are indexed further down.
        ASSERT_EQ(milled.size(), 2u) << what;

        // One stored layout of two pieces, in the standard style with an alternative in style 3.
        const Seen seen = SheetGoodDiagrams(doc);
        EXPECT_EQ(seen.sheets, 2) << what;
        EXPECT_EQ(seen.currentStyle, 0) << what;
        EXPECT_EQ(seen.styles, (std::vector<int>{0, 3})) << what;
        ASSERT_EQ(seen.standard.size(), 3u) << what;
        EXPECT_TRUE(SameRect(seen.standard[0], Placed(0, 0, 24, 12))) << what;
        EXPECT_TRUE(SameRect(seen.standard[1], Placed(0, 12, 24, 12))) << what;
        EXPECT_TRUE(SameRect(seen.standard[2], Placed(0, 24, 24, 12))) << what;
        // Compares pointers, not numbers: the diagram must refer to the very part objects the
        // document owns. The first two rectangles are copies of the first part, the third is the
        // second part.
        EXPECT_EQ(seen.standardParts, (std::vector<const CMilledPart*>{milled[0], milled[0], milled[1]}))
            << what;
        // Six cuts of the tree and two trim cuts on each axis; 321 inches of tree cuts, the trims
        // along the 96-inch length and across the 47-inch layout.
        EXPECT_EQ(seen.stats.GetNumCuts(false), 10) << what;
        // The sum is 321 + 192 + 94 = 607 inches; the tolerance only absorbs floating-point
        // rounding.
        EXPECT_NEAR(seen.stats.GetCutLength(false), 321 + 2 * 96 + 2 * 47, 1e-6) << what;

        const auto results = Manager(doc).GetResults(false);
        ASSERT_EQ(results.size(), 1u) << what;
        EXPECT_TRUE(results[0]->GetTarget()->IsOptimized()) << what;
        EXPECT_EQ(results[0]->GetTarget()->GetParts().size(), 2u) << what;
        ASSERT_EQ(results[0]->GetBOMLineItems().size(), 1u) << what;

        BOM& bom = *Manager(doc).GetBOM();
        ASSERT_EQ(bom.GetSheetGoodsBOM()->GetCount(), 1u) << what;
        EXPECT_EQ(bom.GetSheetGoodsBOM()->GetMaterialBOM(0)->GetLineItemCount(), 1u) << what;
        // The single line item has to carry the two sheets of the stack, not the one layout that
        // was stored.
        EXPECT_NEAR(bom.GetSheetGoodsBOM()->GetMaterialBOM(0)->GetLineItemAt(0)->GetQuantity(), 2, 1e-9)
            << what;
        ASSERT_EQ(bom.GetRoughLumberBOM()->GetCount(), 1u) << what;
        EXPECT_EQ(bom.GetRoughLumberBOM()->GetLineItemAt(0)->GetName(), CString(L"Red Oak")) << what;
        ASSERT_EQ(bom.GetNonMilledBOM()->GetCount(), 1u) << what;
        EXPECT_EQ(bom.GetNonMilledBOM()->GetEntryAt(0)->GetName(), CString(L"Pull 96")) << what;
        EXPECT_DOUBLE_EQ(bom.GetNonMilledBOM()->GetEntryAt(0)->GetQuantity(), 8.0) << what;
        // Both banding items name the file's "Oak Edge" (case aside): one row of both lengths.
        ASSERT_EQ(bom.GetBandingBOM()->GetLineItems().size(), 1u) << what;
        EXPECT_EQ(bom.GetBandingBOM()->GetLineItems()[0]->GetBanding()->GetName(), CString(L"Oak Edge"))
            << what;
        EXPECT_DOUBLE_EQ(bom.GetBandingBOM()->GetLineItems()[0]->GetLength(), 15.0) << what;
        // Hours are expected from schema 0x8000000B on; a file below it must still open, with a
        // labor bill of zero hours.
        EXPECT_DOUBLE_EQ(bom.GetLaborBOM()->GetTotalHours(), c.schema >= 0x8000000B ? 1.5 : 0.0) << what;
    }
}

TEST_F(LegacyLockedProject, SavedItReopensAsTheSameCurrentProject)
{
    for (uint32_t version : {4u, 7u})
    {
        LockedProject locked = KitchenProject(version);
        // A banding row under a name that the converted items do not use, so it cannot merge with
        // "Oak Edge". That makes the last check of the loop tell the versions apart: two rows for
        // version 7, one for version 4.
        locked.bandingRows = {{L"Cherry Edge", 4}};
        CPKRDoc doc(OptimizationManagerServices());
        ASSERT_FALSE(doc.Open(Write(LockedFile(locked))).failed);
        const CString saved = CString((folder.Path() / "saved.pkd").wstring().c_str());
        ASSERT_TRUE(doc.Save(saved));
        const std::string bytes = ReadBytes(folder.Path() / "saved.pkd");
        ASSERT_GE(bytes.size(), 8u);
        uint32_t word = 0;
        // The document version is the 32-bit word at offset 4, which is why at least eight bytes
        // are asserted first. Copying it out avoids reading through a misaligned pointer.
        std::memcpy(&word, bytes.data() + 4, 4);
        EXPECT_EQ(word, ProjectFile::DocumentVersion);

        CPKRDoc again(OptimizationManagerServices());
        ASSERT_FALSE(again.Open(saved).failed) << version;
        EXPECT_TRUE(again.IsLocked());
        EXPECT_EQ(again.GetProjSettings().GetOptimizationOptions(),
                  doc.GetProjSettings().GetOptimizationOptions());
        ASSERT_EQ(again.GetMilledParts().GetCount(), 2u);
        // Both documents stay open side by side, so the reopened project is compared with the
        // converted one in memory and not with constants.
        const Seen before = SheetGoodDiagrams(doc);
        const Seen after = SheetGoodDiagrams(again);
        EXPECT_EQ(after.sheets, before.sheets);
        EXPECT_EQ(after.styles, before.styles);
        ASSERT_EQ(after.standard.size(), before.standard.size());
        for (size_t i = 0; i < after.standard.size(); ++i)
            EXPECT_TRUE(SameRect(after.standard[i], before.standard[i])) << i;
        // The parts are checked against the reopened document's own list, since pointers from the
        // first document can never match objects of the second.
        EXPECT_EQ(after.standardParts,
                  (std::vector<const CMilledPart*>{again.GetMilledParts().GetParts()[0],
                                                   again.GetMilledParts().GetParts()[0],
                                                   again.GetMilledParts().GetParts()[1]}));
        BOM& first = *Manager(doc).GetBOM();
        BOM& second = *Manager(again).GetBOM();
        EXPECT_EQ(second.GetRoughLumberBOM()->GetCount(), first.GetRoughLumberBOM()->GetCount());
        EXPECT_EQ(second.GetNonMilledBOM()->GetCount(), first.GetNonMilledBOM()->GetCount());
        EXPECT_EQ(second.GetBandingBOM()->GetLineItems().size(),
                  first.GetBandingBOM()->GetLineItems().size());
        EXPECT_DOUBLE_EQ(second.GetLaborBOM()->GetTotalHours(), first.GetLaborBOM()->GetTotalHours());
        // Half a hundredth of the currency unit is allowed, so a difference too small to change a
        // rounded amount by itself does not fail the test.
        EXPECT_NEAR(second.GetTotalCost().GetAmount(), first.GetTotalCost().GetAmount(), 0.005);
        // The stored banding bill of version 7 is kept beside the converted banding items.
        EXPECT_EQ(first.GetBandingBOM()->GetLineItems().size(), version == 7 ? 2u : 1u);
    }
}

TEST_F(LegacyLockedProject, TruncatedAndDamagedLayoutsFailWithTheArchiveError)
{
    const Bytes whole = LockedFile(KitchenProject(7));
    // The parts and settings before the pick lists have their own tests: here every other byte of
    // the lists and their layouts, and a sample of the rest.
    LockedProject withoutLists = KitchenProject(7);
    withoutLists.roughLumber.clear();
    withoutLists.sheetGoods.clear();
    withoutLists.otherItems.clear();
    withoutLists.labor.clear();
    constexpr size_t EmptyListsAndBill = 5 * 2 + 3 * 4;
    // Finds where the pick lists begin by building the same project with those lists emptied, then
    // taking off the tail and the 22 bytes of EmptyListsAndBill. The offset holds for the whole
    // file only while everything before the lists is identical in both. Anything added to the
    // format after that point must be added to the constant, or the dense range shifts.
    const size_t listsStart =
        LockedFile(withoutLists).size() - legacy_files::Tail().size() - EmptyListsAndBill;
    const size_t listsEnd = whole.size() - legacy_files::Tail().size();
    // Picks the stride from the current offset: the dense one inside the half-open range from
    // listsStart to listsEnd, the sparse one outside. Each pass opens a document, so trying every
    // byte of the file would cost far more time.
    const auto step = [&](size_t n, size_t inLists, size_t elsewhere) {
        return n >= listsStart && n < listsEnd ? inLists : elsewhere;
    };
    // Here n is the number of bytes kept, from 8 up to less than the full size, so the intact file
    // is never among the cuts and each one must fail.
    for (size_t n = 8; n < whole.size(); n += step(n, 2, 13))
    {
        CPKRDoc doc(OptimizationManagerServices());
        const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_TRUE(doc.Open(Write(cut)).failed) << "cut at " << n;
        // A failed Open must not leave a half-read project behind: parts read before the cut have
        // to be gone as well.
        EXPECT_EQ(doc.GetMilledParts().GetCount(), 0u);
    }
    for (size_t n = 12; n < whole.size(); n += step(n, 5, 23))
    {
        Bytes flipped = whole;
        // Inverts all eight bits, so the byte is sure to differ from the original, whatever its
        // value: 0x00 becomes 0xFF and 0x0F becomes 0xF0.
        flipped[n] ^= 0xFF;
        CPKRDoc doc(OptimizationManagerServices());
        // A flipped text character or amount may still read; whatever reads is a whole project.
        if (doc.Open(Write(flipped)).failed)
        {
            EXPECT_EQ(doc.GetMilledParts().GetCount(), 0u) << n;
        }
    }

    // A layout naming a part the project does not have, and a layout body of a later version.
    struct Case
    {
        const char* what;
        std::function<void(TopLevel&)> damage;
    } cases[] = {
        {"unknown part", [](TopLevel& t) { t.root.leaf->partNumber = 9; }},
        {"body version 5", [](TopLevel& t) { t.version = 5; }},
    };
    for (const Case& c : cases)
    {
        LockedProject locked = KitchenProject(6);
        // The lambda holds c by reference, so the file must be built from locked within this loop
        // pass, as happens below.
        locked.sheetGoods = {[&](Builder& b, ClassTags& tags) {
            SheetItem item;
            TopLevel layout = ThreePartSheet();
            c.damage(layout);
            item.layouts = {layout};
            WriteSheetAggregate(b, tags, L"Birch Plywood", {item});
        }};
        // A document constructed with true lets the archive exception out of Open, which makes its
        // cause visible. The one built with services, further down, reports the same file through
        // the failed flag instead.
        CPKRDoc detached(true);
        const CString path = Write(LockedFile(locked), "bad.pkd");
        try
        {
            detached.Open(path);
            // Reached only when Open returns normally; without it a layout that was wrongly
            // accepted would pass unnoticed.
            ADD_FAILURE() << c.what << ": no error";
        }
        catch (CArchiveException& e)
        {
            EXPECT_EQ(e.m_cause, CArchiveException::badSchema) << c.what;
        }
        CPKRDoc doc(OptimizationManagerServices());
        EXPECT_TRUE(doc.Open(path).failed) << c.what;
    }
}

// Layouts that the reader of current files would refuse make the older file damaged: opened, it
// would save as a project that cannot be opened. Whatever opens saves and opens again.
TEST_F(LegacyLockedProject, LayoutsACurrentFileCouldNotHoldAreDamage)
{
    // The damaged flag fixes where the limit lies: with the second node at x = 500 the file is
    // refused, but at 96, a full sheet length along, it still opens. The bound is therefore looser
    // than the sheet's edge.
    struct Case
    {
        const char* what;
        std::function<void(TopLevel&)> change;
        bool damaged;
    } cases[] = {
        {"a part off the sheet", [](TopLevel& l) { MoveSecondNode(l, 500); }, true},
        {"a part one sheet's length beyond the edge", [](TopLevel& l) { MoveSecondNode(l, 96); }, false},
        // The leaf lies at its node's corner, which the reader moves to the stock's corner.
        {"a layout stored at the coordinates' end", [](TopLevel& l) { l.root.x = LowestStoredInches; },
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LockedProject locked = KitchenProject(7);
        locked.sheetGoods = {[&](Builder& b, ClassTags& tags) {
            SheetItem item;
            TopLevel layout = ThreePartSheet();
            // Every style gets the same change, so the outcome does not depend on which of them
            // the reader checks first.
            EveryLayout(layout, c.change);
            item.layouts = {layout};
            item.partNumbers = {1, 2};
            WriteSheetAggregate(b, tags, L"Birch Plywood", {item});
        }};
        CPKRDoc doc(OptimizationManagerServices());
        const bool failed = doc.Open(Write(LockedFile(locked), "bad.pkd")).failed;
        EXPECT_EQ(failed, c.damaged);
        // Goes by the actual result and not by the expected one, so an unexpected refusal is
        // reported once and does not go on to save a document that never opened.
        if (failed)
            continue;
        const CString saved = CString((folder.Path() / "saved.pkd").wstring().c_str());
        ASSERT_TRUE(doc.Save(saved));
        CPKRDoc again(OptimizationManagerServices());
        EXPECT_FALSE(again.Open(saved).failed);
        EXPECT_EQ(SheetGoodDiagrams(again).standard.size(), SheetGoodDiagrams(doc).standard.size());
    }
}

TEST_F(LegacyLockedProject, StockPiecesOfOneThicknessShareOneTargetAndItsResults)
{
    LockedProject locked = KitchenProject(7);
    locked.otherItems.clear();
    locked.roughLumber.clear();
    locked.sheetGoods = {
        [](Builder& b, ClassTags& tags) {
            SheetItem large;
            // The first layout is cut twice. The repeat points back to it by duplicateId and
            // brings one more, so the merged stack counts 2 + 1 = 3.
            TopLevel first = ThreePartSheet(2);
            TopLevel repeat = ThreePartSheet();
            repeat.id = 2;
            repeat.duplicateId = 1;
            large.layouts = {first, repeat};
            large.partNumbers = {1};
            SheetItem small;
            // A second stock size of the same material. It must get its own stack and line item
            // yet share the target with the large sheet, whose parts are then those of both items:
            // 1 and 2.
            small.row = Sheet(30, 60);
            small.layouts = {ThreePartSheet()};
            small.partNumbers = {2};
            WriteSheetAggregate(b, tags, L"Birch Plywood", {large, small});
        },
        // A material without items still has its entry.
        [](Builder& b, ClassTags& tags) { WriteSheetAggregate(b, tags, L"Maple Plywood", {}); },
    };
    CPKRDoc doc(OptimizationManagerServices());
    ASSERT_FALSE(doc.Open(Write(LockedFile(locked))).failed);
    const auto results = Manager(doc).GetResults(false);
    ASSERT_EQ(results.size(), 1u);
    // The repeated layout adds no stack; the first one is cut three times.
    ASSERT_EQ(results[0]->GetDiagramStacks().size(), 2u);
    std::vector<int> counts;
    for (const auto& stack : results[0]->GetDiagramStacks())
        counts.push_back(stack->GetCount());
    // The order of the stacks is not part of the expectation, so the counts are sorted before
    // comparing.
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (std::vector<int>{1, 3}));
    EXPECT_EQ(results[0]->GetBOMLineItems().size(), 2u);
    EXPECT_EQ(results[0]->GetTarget()->GetParts().size(), 2u);
    EXPECT_EQ(Manager(doc).GetOptTargets()->GetSheetGoodTargets().size(), 1u);
    // Rough-lumber targets of an old file are known to their bill alone.
    EXPECT_TRUE(Manager(doc).GetOptTargets()->GetRoughLumberTargets().empty());

    BOM& bom = *Manager(doc).GetBOM();
    // Two bill entries against one result: the plywood without items is listed with no lines but
    // yields nothing to optimize.
    ASSERT_EQ(bom.GetSheetGoodsBOM()->GetCount(), 2u);
    EXPECT_EQ(bom.GetSheetGoodsBOM()->GetMaterialBOM(0)->GetLineItemCount(), 2u);
    EXPECT_EQ(bom.GetSheetGoodsBOM()->GetMaterialBOM(1)->GetLineItemCount(), 0u);
    EXPECT_EQ(bom.GetNonMilledBOM()->GetCount(), 0u);
    EXPECT_EQ(bom.GetRoughLumberBOM()->GetCount(), 0u);
}

TEST_F(LegacyLockedProject, LayoutsNameThePartsByTheNumbersTheFileGaveThem)
{
    // The file numbers its parts 7 and 9; the project numbers them 1 and 2.
    LockedProject locked = KitchenProject(7);
    locked.partNumbers = {7, 9};
    locked.sheetGoods = {[](Builder& b, ClassTags& tags) {
        SheetItem item;
        TopLevel layout = ThreePartSheet();
        // Renumbers the leaves of the chain root, second, second of second: 1 becomes 7 and
        // anything else 9. This relies on each node having its own leaf; a shared one would be
        // changed twice, from 1 to 7 and then to 9.
        for (auto* node : {&layout.root, layout.root.second.get(), layout.root.second->second.get()})
            node->leaf->partNumber = node->leaf->partNumber == 1 ? 7 : 9;
        // The alternatives are not renumbered by the loop above, so they are dropped rather than
        // left to name parts 1 and 2, which this file does not have.
        layout.alternatives.clear();
        item.layouts = {layout};
        item.partNumbers = {7, 9};
        WriteSheetAggregate(b, tags, L"Birch Plywood", {item});
    }};
    CPKRDoc doc(OptimizationManagerServices());
    ASSERT_FALSE(doc.Open(Write(LockedFile(locked))).failed);
    const auto& milled = doc.GetMilledParts().GetParts();
    ASSERT_EQ(milled.size(), 2u);
    EXPECT_EQ(milled[0]->GetPartID().GetNumber(), 1);
    const Seen seen = SheetGoodDiagrams(doc);
    // A layout stored without alternatives stands for its own style.
    EXPECT_EQ(seen.styles, (std::vector<int>{0}));
    EXPECT_EQ(seen.standardParts, (std::vector<const CMilledPart*>{milled[0], milled[0], milled[1]}));
}

TEST_F(LegacyLockedProject, BoardLayoutsBecomeDimensionedLumberDiagrams)
{
    LockedProject locked = KitchenProject(7);
    locked.sheetGoods.clear();
    locked.dimLumber = {[](Builder& b, ClassTags& tags) {
        // Side along the board, once, in a layout of version 3.
        TopLevel layout;
        layout.version = 3;
        // The smallest possible tree: one node with one leaf and no child nodes.
        layout.root = Node{5.5, 96, 0, 0, 1, std::make_shared<Leaf>(Leaf{1, 0, 5.5, 24}), nullptr, nullptr};
        WriteBoardAggregate(b, tags, L"Poplar", {layout}, {1});
    }};
    CPKRDoc doc(OptimizationManagerServices());
    ASSERT_FALSE(doc.Open(Write(LockedFile(locked))).failed);
    // Passing true asks for the dimensioned-lumber results; the sheet-good tests pass false.
    const auto results = Manager(doc).GetResults(true);
    ASSERT_EQ(results.size(), 1u);
    ASSERT_EQ(results[0]->GetDiagramStacks().size(), 1u);
    const auto& stack = *results[0]->GetDiagramStacks()[0];
    EXPECT_TRUE(stack.GetStockSpec().IsDimLumber());
    ASSERT_EQ(stack.GetDiagram()->GetDrawnParts(0).size(), 1u);
    EXPECT_EQ(stack.GetDiagram()->GetDrawnParts(0)[0]->GetPart(), doc.GetMilledParts().GetParts()[0]);
    EXPECT_EQ(Manager(doc).GetBOM()->GetDimLumberBOM()->GetCount(), 1u);
    EXPECT_EQ(Manager(doc).GetOptTargets()->GetDimLumberTargets().size(), 1u);

    const CString saved = CString((folder.Path() / "saved.pkd").wstring().c_str());
    ASSERT_TRUE(doc.Save(saved));
    CPKRDoc again(OptimizationManagerServices());
    ASSERT_FALSE(again.Open(saved).failed);
    // The board results have to survive the save as well, under the same kind and not among the
    // sheet goods.
    EXPECT_EQ(Manager(again).GetResults(true).size(), 1u);
}

TEST_F(LegacyLockedProject, UnplacedRoughLumberAndTheDefaultBandingKeepTheirAmounts)
{
    LockedProject locked = KitchenProject(6);
    locked.sheetGoods.clear();
    locked.roughLumber = {[](Builder& b, ClassTags& tags) {
        WriteRoughAggregate(b, tags, L"Red Oak", 5.5, {1, 2});
    }};
    locked.otherItems = {[](Builder& b, ClassTags& tags) {
        WriteOtherAggregate(b, tags, L"[Edge-Banding]", {{L"Not Specified", 12, true}});
    }};
    CPKRDoc doc(OptimizationManagerServices());
    ASSERT_FALSE(doc.Open(Write(LockedFile(locked))).failed);
    // Confirms the premise of the test: with the sheet goods cleared no layout places a part, so
    // the amounts below cannot come from placed copies.
    for (const CMilledPart* part : doc.GetMilledParts().GetParts())
        ASSERT_EQ(part->GetPlacedCopies(), 0);
    BOM& bom = *Manager(doc).GetBOM();
    ASSERT_EQ(bom.GetRoughLumberBOM()->GetCount(), 1u);
    const auto& entry = *bom.GetRoughLumberBOM()->GetLineItemAt(0);
    ASSERT_EQ(entry.GetLineItemCount(), 1u);
    // The entry hands out its rows by their base type, and the piece count and part measures are
    // read through RLBOMLineItem. A row of another type gives null and stops the test at the next
    // line.
    const auto row = std::dynamic_pointer_cast<RLBOMLineItem>(entry.GetLineItemAt(0));
    ASSERT_TRUE(row);
    // The 5.5 is the amount written to the file and must be kept as it is, while area and
    // perimeter stay zero.
    EXPECT_DOUBLE_EQ(row->GetPieceCount(), 5.5);
    EXPECT_DOUBLE_EQ(row->GetPartArea(), 0.0);
    EXPECT_DOUBLE_EQ(row->GetPartPerimeter(), 0.0);
    // The banding of the default's name is the project's default banding.
    ASSERT_EQ(bom.GetBandingBOM()->GetLineItems().size(), 1u);
    EXPECT_EQ(bom.GetBandingBOM()->GetLineItems()[0]->GetBanding()->GetName(),
              GetDefaultBanding()->GetName());
    EXPECT_DOUBLE_EQ(bom.GetBandingBOM()->GetLineItems()[0]->GetLength(), 12.0);
    // The banding arrived in the list of other items, yet it must show up in the banding bill
    // alone and not a second time here.
    EXPECT_EQ(bom.GetNonMilledBOM()->GetCount(), 0u);
}
