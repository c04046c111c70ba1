#include "tests/common/DiagramFixtures.h"

#include "materials/PinnedItemsRegistry.h"

#include <gtest/gtest.h>

namespace
{
using Stacks = std::vector<std::shared_ptr<IdenticalDiagramStack>>;

std::vector<BYTE> StoreStacks(const std::vector<CMilledPart*>& parts, const Stacks& stacks)
{
    return StoreWithParts(parts, [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
        for (const auto& stack : stacks)
            IdentityMapper::SerializeRef(ar, mapper, stack);
    });
}

Stacks LoadStacks(const std::vector<BYTE>& bytes, const std::vector<CMilledPart*>& parts, size_t count)
{
    Stacks stacks;
    LoadWithParts(bytes, parts, [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper) {
        for (size_t i = 0; i < count; ++i)
            stacks.push_back(IdentityMapper::CastRef<IdenticalDiagramStack>(
                ar, IdentityMapper::SerializeRef(ar, mapper, std::make_shared<IdenticalDiagramStack>())));
    });
    return stacks;
}

struct Project
{
    Sheet sheet = MakeSheet(96, 48, 0.5, 0.25);
    CMilledPart a = MakePart(7, 5, 10);
    CMilledPart b = MakePart(3, 12, 20);
    std::vector<CMilledPart*> parts{&a, &b};

    std::shared_ptr<IdenticalDiagramStack> Stack()
    {
        auto diagram =
            MakeDiagram(sheet.Spec(), {{0, {{&a, 0.5, 0.25, 10.5, 5.25}, {&b, 11, 0.25, 31, 12.25, true}}},
                                       {3, {{&b, 0.5, 0.25, 20.5, 12.25}, {&a, 21, 0.25, 31, 5.25}}}});
        auto stack = std::make_shared<IdenticalDiagramStack>(diagram, 3, PresentationState(), 3);
        PresentationState odd;
        odd.IsChecked = true;
        odd.IsFancyAnnotationStyle = true;
        stack->SetPresentationState(1, odd);
        return stack;
    }
};

void ExpectSameParts(const DrawnPart::Vector& expected, const DrawnPart::Vector& actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(*expected[i] == *actual[i]) << i;
}
}

TEST(DiagramFile, AStackRoundTripsWithEverythingItHolds)
{
    Project project;
    auto stack = project.Stack();
    stack->Pin(*std::make_unique<PinnedItemsRegistry>());
    const auto loaded = LoadStacks(StoreStacks(project.parts, {stack}), project.parts, 1).front();
    EXPECT_EQ(loaded->GetCount(), 3);
    EXPECT_EQ(loaded->GetCurrentGeoStyle(), 3);
    EXPECT_TRUE(loaded->IsPinned());
    ASSERT_EQ(loaded->GetStateCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(loaded->GetPresentationState(i), stack->GetPresentationState(i));
    const Diagram& before = *stack->GetDiagram();
    const Diagram& after = *loaded->GetDiagram();
    ExpectSameParts(before.GetDrawnParts(0), after.GetDrawnParts(0));
    ExpectSameParts(before.GetDrawnParts(3), after.GetDrawnParts(3));
    EXPECT_EQ(after.GetGeoStats().size(), 2u);
    EXPECT_EQ(after.GetGeoStats().at(3).GetNumCuts(false), before.GetGeoStats().at(3).GetNumCuts(false));
    EXPECT_DOUBLE_EQ(after.GetGeoStats().at(3).GetCutLength(true),
                     before.GetGeoStats().at(3).GetCutLength(true));
    EXPECT_DOUBLE_EQ(after.GetFixedStats().PartsRoughAreaSqIn, before.GetFixedStats().PartsRoughAreaSqIn);
    EXPECT_DOUBLE_EQ(after.GetFixedStats().StockAreaSqIn, before.GetFixedStats().StockAreaSqIn);
    EXPECT_EQ(after.GetStockSpec().GetLRTrim().GetFixedValue(), Units(0.5));
}

TEST(DiagramFile, ADiagramOfTwoStacksIsStoredOnceAndSharedAgain)
{
    Project project;
    auto first = project.Stack();
    auto second = std::make_shared<IdenticalDiagramStack>(first->GetDiagram(), 1, PresentationState(), 0);
    const auto once = StoreStacks(project.parts, {first});
    const auto twice = StoreStacks(project.parts, {first, second});
    // The second stack adds its own fields and a reference, not the diagram again.
    EXPECT_LT(twice.size() - once.size(), 60u);
    const auto loaded = LoadStacks(twice, project.parts, 2);
    EXPECT_EQ(loaded[0]->GetDiagram(), loaded[1]->GetDiagram());
}

TEST(DiagramFile, StoredFormAsGiven)
{
    Project project;
    auto diagram = MakeDiagram(project.sheet.Spec(), {{2, {{&project.a, 1, 2, 3, 4, true}}}});
    auto stack = std::make_shared<IdenticalDiagramStack>(diagram, 2, PresentationState(), 2);
    const auto bytes = StoreStacks(project.parts, {stack});
    const auto stockBytes =
        StoreWithParts(project.parts, [&](ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& m) {
            // As the stack's file writes it: after the stack and its diagram, numbered before it.
            m->Register(stack);
            m->Register(diagram);
            StockSpec stock = project.sheet.Spec();
            stock.Serialize(ar, m);
        });
    const size_t preamble = Preamble().data.size();
    const std::vector<BYTE> stock(stockBytes.begin() + static_cast<std::ptrdiff_t>(preamble),
                                  stockBytes.end());
    Bytes expected = Preamble();
    expected.Bool(false).UInt64(FileNumber(0));
    expected.Int(1).Int(2).UInt(2).Bool(false);
    expected.Bool(false).UInt64(FileNumber(1));
    expected.Int(1);
    expected.data.insert(expected.data.end(), stock.begin(), stock.end());
    // One style: style 2, one part: version, part number, top, left, bottom, right, turned.
    expected.Int(1).UInt(2).Int(1).Int(1).Int(7).Int(Units(2)).Int(Units(1)).Int(Units(4)).Int(Units(3)).Bool(
        true);
    expected.Int(1).UInt(2).Int(2);
    for (int value = 0; value < 4; ++value)
    {
        const auto& stats = diagram->GetGeoStats().at(2);
        expected.Int(1).Bool(true);
        if (value == 0)
            expected.Int(stats.GetNumCuts(true));
        else if (value == 1)
            expected.Double(stats.GetCutLength(true));
        else if (value == 2)
            expected.Int(stats.GetNumCuts(false));
        else
            expected.Double(stats.GetCutLength(false));
    }
    expected.Int(2).Int(1).Bool(false).Bool(false).Bool(false).Int(1).Bool(false).Bool(false).Bool(false);
    EXPECT_EQ(bytes, expected.data);
}

TEST(DiagramFile, ADrawnPartWhosePartIsGoneLoadsWithoutIt)
{
    Project project;
    auto stack = project.Stack();
    const auto bytes = StoreStacks(project.parts, {stack});
    // The project read back no longer has part 3.
    const auto loaded = LoadStacks(bytes, {&project.a}, 1).front();
    const auto& parts = loaded->GetDiagram()->GetDrawnParts(0);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->GetPart(), &project.a);
    EXPECT_EQ(parts[1]->GetPart(), nullptr);
    EXPECT_EQ(loaded->GetParts(), (Diagram::Parts{&project.a}));
    EXPECT_DOUBLE_EQ(loaded->GetDiagram()->GetFixedStats().PartsRoughAreaSqIn, 50.0);
    // Pinning and unpinning leave the missing part alone.
    PinnedItemsRegistry registry;
    loaded->Pin(registry);
    loaded->Unpin(registry);
    EXPECT_FALSE(registry.HasPinnedItems());
}

TEST(DiagramFile, StatesAreKeptInStepWithTheCount)
{
    Project project;
    auto stack = project.Stack();
    auto bytes = StoreStacks(project.parts, {stack});
    // The stored number of states follows the diagram; find it at the end: 3 states of 7 bytes.
    const size_t statesAt = bytes.size() - 3 * 7 - 4;
    ASSERT_EQ(bytes[statesAt], 3);
    // A file with one state more than copies, as older files could hold.
    Bytes more;
    more.data.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(statesAt));
    more.Int(4);
    more.data.insert(more.data.end(), bytes.begin() + static_cast<std::ptrdiff_t>(statesAt) + 4, bytes.end());
    more.Int(1).Bool(true).Bool(true).Bool(true);
    auto loaded = LoadStacks(more.data, project.parts, 1).front();
    EXPECT_EQ(loaded->GetStateCount(), 3);
    EXPECT_EQ(loaded->GetPresentationState(1), stack->GetPresentationState(1));
    // And one with a single state for its three copies.
    Bytes fewer;
    fewer.data.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(statesAt));
    fewer.Int(1).Int(1).Bool(true).Bool(false).Bool(false);
    loaded = LoadStacks(fewer.data, project.parts, 1).front();
    EXPECT_EQ(loaded->GetStateCount(), 3);
    EXPECT_TRUE(loaded->GetPresentationState(2).IsChecked);
    EXPECT_EQ(loaded->GetDisplayDiagram(2)->GetCopyIndex(), 2);
}

TEST(DiagramFile, ACurrentStyleTheDiagramDoesNotHoldBecomesItsLowest)
{
    Project project;
    auto stack = project.Stack();
    stack->SetCurrentGeoStyle(4);
    auto loaded = LoadStacks(StoreStacks(project.parts, {stack}), project.parts, 1).front();
    EXPECT_EQ(loaded->GetCurrentGeoStyle(), 0);
    EXPECT_EQ(loaded->GetCurrentDrawnParts().size(), 2u);
}

namespace
{
// The bytes of a stack of one diagram with one style and no parts, from its first field on.
Bytes StackRecord(int version, int count, unsigned style)
{
    return Bytes().Bool(false).UInt64(1000).Int(version).Int(count).UInt(style).Bool(false);
}

void LoadOne(const std::vector<BYTE>& bytes)
{
    LoadStacks(bytes, {}, 1);
}
}

TEST(DiagramFile, DamagedStackFieldsFailTheRead)
{
    EXPECT_BAD_SCHEMA(LoadOne(Preamble().Append(StackRecord(0, 1, 0)).data));
    EXPECT_BAD_SCHEMA(LoadOne(Preamble().Append(StackRecord(2, 1, 0)).data));
    EXPECT_BAD_SCHEMA(LoadOne(Preamble().Append(StackRecord(1, 0, 0)).data));
    EXPECT_BAD_SCHEMA(LoadOne(Preamble().Append(StackRecord(1, -5, 0)).data));
    EXPECT_BAD_SCHEMA(
        LoadOne(Preamble().Append(StackRecord(1, IdenticalDiagramStack::MaxCopies + 1, 0)).data));
    // The diagram reference names the stack itself: an object of another kind.
    EXPECT_BAD_SCHEMA(LoadOne(Preamble().Append(StackRecord(1, 1, 0)).Bool(true).UInt64(1000).data));
}

namespace
{
// A stored stack whose diagram record the test damages: the bytes before the geometry count,
// and the geometry records that follow (for one style, 0, with no parts and present stats).
struct StoredDiagram
{
    Bytes head;

    StoredDiagram()
    {
        Project project;
        auto diagram = MakeDiagram(project.sheet.Spec(), {{0, {}}});
        auto stack = std::make_shared<IdenticalDiagramStack>(diagram, 1, PresentationState(), 0);
        auto bytes = StoreStacks({}, {stack});
        // Tail: style count, style, part count, stats count, style, stats (4 + 4 + 4 + 4 + 4 +
        // 4 + 4 values of 5 bytes and 2 of 9 ... ), state count, one state.
        const size_t tail = 4 + 4 + 4 + 4 + 4 + (4 + 2 * (5 + 4) + 2 * (5 + 8)) + 4 + 7;
        head.data.assign(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(tail));
    }

    Bytes With(const Bytes& geometry) const
    {
        Bytes bytes = head;
        return bytes.Append(geometry);
    }
};

Bytes Stats()
{
    return Bytes()
        .Int(2)
        .Int(1)
        .Bool(true)
        .Int(1)
        .Int(1)
        .Bool(true)
        .Double(1)
        .Int(1)
        .Bool(true)
        .Int(1)
        .Int(1)
        .Bool(true)
        .Double(1);
}

Bytes OneState()
{
    return Bytes().Int(1).Int(1).Bool(false).Bool(false).Bool(false);
}
}

// A drawn part: version 1, no part, then top, left, bottom and right in inches.
Bytes DrawnAt(double top, double left, double bottom, double right)
{
    return Bytes()
        .Int(1)
        .Int(0)
        .Int(Units(top))
        .Int(Units(left))
        .Int(Units(bottom))
        .Int(Units(right))
        .Bool(false);
}

// One layout of style 0 holding the drawn part.
Bytes LayoutWith(const Bytes& drawn)
{
    return Bytes().Int(1).UInt(0).Int(1).Append(drawn).Int(1).UInt(0).Append(Stats()).Append(OneState());
}

TEST(DiagramFile, TheDamageCheckStartsFromAGoodRecord)
{
    const StoredDiagram stored;
    const Bytes good = Bytes().Int(1).UInt(0).Int(0).Int(1).UInt(0).Append(Stats()).Append(OneState());
    EXPECT_NO_THROW(LoadOne(stored.With(good).data));
    // The stock is 96 long and 48 wide: a part on it, or pushed past its edge, reads.
    for (const Bytes& drawn :
         {DrawnAt(0.25, 0.5, 12.25, 20.5), DrawnAt(0, 0, 48, 96), DrawnAt(40, 90, 60, 110)})
        EXPECT_NO_THROW(LoadOne(stored.With(LayoutWith(drawn)).data));
}

// A part rectangle the wrong way round or far off its stock is a damaged file; its coordinates
// would overflow the geometry drawn from it.
TEST(DiagramFile, APartFarOffItsStockFailsTheRead)
{
    const StoredDiagram stored;
    const Bytes damaged[] = {
        DrawnAt(0, 200, 10, 210), // beyond twice the length
        DrawnAt(-60, 0, 10, 10),  // above the stock by more than its width
        DrawnAt(10, 20, 5, 30),   // bottom above top
        DrawnAt(0, 30, 10, 20),   // right left of left
        Bytes().Int(1).Int(0).Int(0).Int(-2147483647).Int(10).Int(2147483647).Bool(false),
    };
    for (size_t i = 0; i < std::size(damaged); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_BAD_SCHEMA(LoadOne(stored.With(LayoutWith(damaged[i])).data));
    }
}

TEST(DiagramFile, DamagedGeometriesFailTheRead)
{
    const StoredDiagram stored;
    const std::vector<Bytes> damaged = {
        // A negative number of styles.
        Bytes().Int(-1),
        // A style beyond manual edit.
        Bytes().Int(1).UInt(6).Int(0).Int(1).UInt(6).Append(Stats()).Append(OneState()),
        // The same style twice.
        Bytes().Int(2).UInt(0).Int(0).UInt(0).Int(0).Int(1).UInt(0).Append(Stats()).Append(OneState()),
        // Statistics for a style without a layout.
        Bytes().Int(1).UInt(0).Int(0).Int(2).UInt(0).Append(Stats()).UInt(1).Append(Stats()).Append(
            OneState()),
        // A layout without statistics.
        Bytes().Int(1).UInt(0).Int(0).Int(0).Append(OneState()),
        // A negative number of parts.
        Bytes().Int(1).UInt(0).Int(-3),
        // A drawn part of version 2.
        Bytes().Int(1).UInt(0).Int(1).Int(2),
        // A state of version 0.
        Bytes().Int(1).UInt(0).Int(0).Int(1).UInt(0).Append(Stats()).Int(1).Int(0),
    };
    for (size_t i = 0; i < damaged.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_BAD_SCHEMA(LoadOne(stored.With(damaged[i]).data));
    }
}

TEST(DiagramFile, CountsBeyondTheDataFailAtTheEndOfTheFile)
{
    const StoredDiagram stored;
    for (const Bytes& huge : {Bytes().Int(1).UInt(0).Int(2000000000),
                              Bytes().Int(1).UInt(0).Int(0).Int(1).UInt(0).Append(Stats()).Int(2000000000)})
    {
        try
        {
            LoadOne(stored.With(huge).data);
            ADD_FAILURE() << "no exception";
        }
        catch (CArchiveException& e)
        {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        }
    }
}

TEST(DiagramFile, EveryTruncationFailsWithAnArchiveError)
{
    Project project;
    const auto bytes = StoreStacks(project.parts, {project.Stack()});
    for (size_t cut = Preamble().data.size(); cut < bytes.size(); ++cut)
    {
        const std::vector<BYTE> shorter(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_THROW(LoadStacks(shorter, project.parts, 1), CArchiveException) << cut;
    }
}
