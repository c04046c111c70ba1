// The layout checker judges every engine result in these tests and in the benchmark, so it must
// itself be shown to catch each kind of bad layout, on layouts made by hand.

#include "tests/common/LayoutChecker.h"

#include "Optimization/CanvasDescriptor.h"
#include "Optimization/ITopLevelLayout.h"
#include "Optimization/InitialInventory.h"
#include "Optimization/PartProxy.h"
#include "Optimization/PartUsageTracker.h"
#include "Optimization/PlacedPart.h"
#include "Optimization/StockProxy.h"
#include "tests/common/EngineJob.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace enginetest;
using namespace optimization;

namespace
{

// Engine counts run at 16384 to the inch, so 0.125 becomes 2048. The cast drops any fraction
// toward zero; the sizes used here are binary fractions of an inch and convert exactly, which lets
// a gap equal the kerf to the count.
int CountsOf(double inches)
{
    return static_cast<int>(inches * 16384.0);
}

// A part at (x, y) with its extents along x and y; free to rotate unless told.
CheckedPart At(const std::string& name, double x, double y, double alongX, double alongY, int rotation = 0,
               bool rotated = false)
{
    // The box is given as it lies on the sheet, while length and width are the part's own size, so
    // a rotated part swaps them. At("A", 0, 0, 4, 2, 1, true) covers 4 along x and 2 along y and
    // gets length 2 and width 4: size and box agree, and only the rotation rule is broken. In the
    // cases below, rotation 1 forbids turning and 2 demands it.
    CheckedPart part;
    part.name = name;
    part.left = CountsOf(x);
    part.top = CountsOf(y);
    part.right = CountsOf(x + alongX);
    part.bottom = CountsOf(y + alongY);
    part.rotated = rotated;
    part.length = rotated ? CountsOf(alongY) : CountsOf(alongX);
    part.width = rotated ? CountsOf(alongX) : CountsOf(alongY);
    part.rotation = rotation;
    return part;
}

// Length, along x, comes first here, whereas AddStock and AddPart further down take the width
// first.
CheckedSheet Sheet(double length, double width, double kerf, std::vector<CheckedPart> parts)
{
    CheckedSheet sheet;
    sheet.name = "hand-made";
    sheet.trimmedLength = CountsOf(length);
    sheet.trimmedWidth = CountsOf(width);
    sheet.kerf = CountsOf(kerf);
    sheet.parts = std::move(parts);
    return sheet;
}

struct SheetCase
{
    const char* what;
    CheckedSheet sheet;
    // Matched as a substring, so the checker may put names and numbers around it.
    const char* expected; // a phrase of the violation, or null for a sound layout
};

} // namespace

// Each faulty sheet is built to break the one rule its phrase names, and the two sound ones must
// yield no violation at all, which guards against a checker that complains too much.
TEST(LayoutChecker, JudgesHandMadeSheets)
{
    const double k = 0.125;
    // The tolerance case starts B two counts early and ends it two counts past the far end,
    // leaving 2046 counts of gap for a kerf of 2048. Its length is taken from the same two edges,
    // so the size rule still holds. The last case is a box 4 along x and 2 along y for an
    // unrotated part of width 4 and length 2, a turn that the part does not admit to.
    const SheetCase cases[] = {
        // +------+-+------+
        // |  A   | |  B   |     two parts a kerf apart, a third below: sound
        // +------+ +------+
        // +---------------+
        // |       C       |
        // +---------------+
        {"sound", Sheet(10, 10, k, {At("A", 0, 0, 4, 3), At("B", 4 + k, 0, 5, 3), At("C", 0, 3 + k, 10, 6)}),
         nullptr},
        {"within the engine's tolerance",
         Sheet(10, 10, k,
               {At("A", 0, 0, 4, 3),
                CheckedPart{"B", CountsOf(4 + k) - 2, 0, CountsOf(10) + 2, CountsOf(3), false, CountsOf(3),
                            CountsOf(10) + 2 - (CountsOf(4 + k) - 2), 0}}),
         nullptr},
        {"overlap", Sheet(10, 10, 0, {At("A", 0, 0, 4, 4), At("B", 3, 3, 4, 4)}), "overlaps"},
        {"past the far end", Sheet(10, 10, 0, {At("A", 7, 0, 4, 4)}), "outside the trimmed sheet"},
        {"before the trimmed corner", Sheet(10, 10, 0, {At("A", -0.5, 0, 4, 4)}),
         "outside the trimmed sheet"},
        {"past the far side", Sheet(10, 10, 0, {At("A", 0, 8, 4, 4)}), "outside the trimmed sheet"},
        {"closer than the kerf", Sheet(10, 10, k, {At("A", 0, 0, 4, 4), At("B", 4 + k / 2, 0, 4, 4)}),
         "less than the kerf"},
        {"touching with a kerf", Sheet(10, 10, k, {At("A", 0, 0, 4, 4), At("B", 0, 4, 4, 4)}),
         "less than the kerf"},
        // +----+--+
        // | A  |  |      a pinwheel: each part blocks a straight cut through the others
        // +-+--+ B|
        // | |  |  |
        // |D+--+--+
        // | |  C  |
        // +-+-----+
        {"pinwheel",
         Sheet(3, 3, 0, {At("A", 0, 0, 2, 1), At("B", 2, 0, 1, 2), At("C", 1, 2, 2, 1), At("D", 0, 1, 1, 2)}),
         "no straight cut"},
        {"rotated though never allowed", Sheet(10, 10, 0, {At("A", 0, 0, 4, 2, 1, true)}),
         "may never be rotated"},
        {"unrotated though always required", Sheet(10, 10, 0, {At("A", 0, 0, 4, 2, 2, false)}),
         "must always"},
        {"not the part's size",
         Sheet(10, 10, 0,
               {CheckedPart{"A", 0, 0, CountsOf(4), CountsOf(2), false, CountsOf(4), CountsOf(2), 0}}),
         "not the part's size"},
    };
    for (const SheetCase& c : cases)
    {
        std::vector<std::string> violations;
        LayoutChecker::CheckSheet(c.sheet, violations);
        if (!c.expected)
        {
            EXPECT_TRUE(violations.empty()) << c.what << ":\n" << JoinLines(violations);
            continue;
        }
        // One bad sheet may break several rules at once, so the expected phrase may turn up in any
        // of the violations.
        bool found = false;
        for (const std::string& v : violations)
            found = found || v.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << c.what << ": expected \"" << c.expected << "\", got:\n"
                           << JoinLines(violations);
    }
}

TEST(LayoutChecker, GuillotineNeedsRoomForTheKerfInEveryCut)
{
    // +---+---+     cut along x between the rows, then each row across:
    // | A | B |     with no kerf it splits; with a kerf wider than the gaps it cannot
    // +---+---+
    // | C | D |
    // +---+---+
    const CheckedSheet tight =
        Sheet(8, 8, 0, {At("A", 0, 0, 4, 4), At("B", 4, 0, 4, 4), At("C", 0, 4, 4, 4), At("D", 4, 4, 4, 4)});
    // With no kerf a cut needs no width, so the shared edges at 4 are enough.
    EXPECT_TRUE(LayoutChecker::IsGuillotine(tight));
    // Same parts, but each cut now needs 4096 counts of room and the gaps are still 0.
    CheckedSheet kerfed = tight;
    kerfed.kerf = CountsOf(0.25);
    // Receives a description of the parts that could not be separated; the test only asks that it
    // names A.
    std::string stuck;
    EXPECT_FALSE(LayoutChecker::IsGuillotine(kerfed, &stuck));
    EXPECT_NE(stuck.find("A"), std::string::npos);

    // A staircase is guillotine however deep it goes.
    std::vector<CheckedPart> stairs;
    // Each step is 1.125 for a part of 1, which leaves exactly the 0.125 kerf between neighbours
    // along both axes. The last part ends at 49 x 1.125 + 1 = 56.125, inside the 60 x 60 sheet,
    // and separating all 50 takes 49 cuts.
    for (int i = 0; i < 50; ++i)
        stairs.push_back(At("S" + std::to_string(i), i * 1.125, i * 1.125, 1, 1));
    EXPECT_TRUE(LayoutChecker::IsGuillotine(Sheet(60, 60, 0.125, stairs)));
}

namespace
{

// A sheet of a result, made by hand, with exactly the parts and grouping given. It stores its
// own arrangement as its one style, as the engine's sheets do.
class FakeLayout : public ITopLevelLayout
{
public:
    // The stock is borrowed and must outlive the sheet. A master passes isCopy false and the
    // number of its copies; the copy itself passes true and 0.
    FakeLayout(const StockProxy* stockProxy, bool isCopy, unsigned copyCount)
        : stock(stockProxy), copy(isCopy), copies(copyCount)
    {
    }

    // The box is computed from the part's own descriptor, so a sheet built this way can misplace a
    // part but never give it a wrong size. Unrotated, the length lies along x: a part 4 wide and 6
    // long at (6.125, 0) covers x 6.125 to 12.125 and y 0 to 4.
    void Add(const PartProxy* part, double x, double y, bool rotated = false)
    {
        const int alongX = (rotated ? part->descriptor.width : part->descriptor.length).ToEncodedInt();
        const int alongY = (rotated ? part->descriptor.length : part->descriptor.width).ToEncodedInt();
        Keep(PlacedPart(part, CRect(CountsOf(x), CountsOf(y), CountsOf(x) + alongX, CountsOf(y) + alongY),
                        rotated));
    }

    // When false, the sheet still names StdLayout as its style but has no layout to give for it.
    bool storesOwnStyle = true;
    // When true, the stored layout comes out one part short of the sheet itself.
    bool styleDropsLastPart = false;

    bool IsIdenticalCopy() const override { return copy; }
    const StockProxy* GetStock() const override { return stock; }
    unsigned GetIdenticalCopiesCount() const override { return copies; }
    GeometryStyle GetGeometryStyle() const override { return StdLayout; }
    bool HasLayoutForStyle(GeometryStyle style) const override
    {
        return storesOwnStyle && style == StdLayout;
    }
    // Builds a new layout on each call and keeps no pointer to it, so the caller owns the result.
    // The switches and the cut count are not carried over; the new layout has their defaults.
    ITopLevelLayout* GetLayoutForStyle(GeometryStyle style) const override
    {
        if (!HasLayoutForStyle(style))
            return nullptr;
        auto* alternative = new FakeLayout(stock, copy, copies);
        // Compares i + 1 with the size rather than i with size - 1, which would wrap around on an
        // unsigned zero.
        for (std::size_t i = 0; i < storage.size(); ++i)
            if (!styleDropsLastPart || i + 1 < storage.size())
                alternative->Keep(*storage[i]);
        return alternative;
    }
    const std::vector<const PlacedPart*>& GetPlacedParts() const override { return placed; }
    // One cut per part is always enough for the statistics check, unless told otherwise.
    int GetCutCount(bool) const override { return cuts >= 0 ? cuts : static_cast<int>(placed.size()); }
    double GetCutLength(bool) const override { return static_cast<double>(placed.size()); }

    // Negative means one cut per placed part; zero or more is reported as it stands.
    int cuts = -1;

private:
    // Fills both lists together, so they stay equal in length and order. The parts live on the
    // heap, so the pointers in the second list stay valid when the first one grows.
    void Keep(const PlacedPart& part)
    {
        storage.push_back(std::make_unique<PlacedPart>(part));
        placed.push_back(storage.back().get());
    }

    const StockProxy* stock;
    bool copy;
    unsigned copies;
    // Owns the parts; the list below only points into it and exists because the interface returns
    // plain pointers.
    std::vector<std::unique_ptr<PlacedPart>> storage;
    std::vector<const PlacedPart*> placed;
};

// A run made by hand: the arguments, trackers set to the given counts, and fake sheets.
struct FakeResult
{
    // Declared first and so destroyed last, after the trackers and sheets that point to the stock
    // and parts added through it. The kerf of 0.125 applies to every sheet of the run.
    EngineJob job{RulesInput{0.125}};
    LayoutChecker::TrackerMap trackers;
    std::vector<std::unique_ptr<FakeLayout>> sheets;

    // Sheets are judged in the order they are added, so a master must be added before its copy.
    // The reference stays valid when more sheets follow, because the vector holds pointers.
    FakeLayout& Sheet(const StockProxy* stock, bool copy = false, unsigned copies = 0)
    {
        sheets.push_back(std::make_unique<FakeLayout>(stock, copy, copies));
        return *sheets.back();
    }
    // Gives the part a new tracker, replacing any earlier one, and counts it up to the wanted
    // number. The number is not compared with the sheets, so a case can make them disagree. When
    // fewer copies are placed than the part has, pass a reason, unless its absence is the point of
    // the case.
    void SetPlaced(const PartProxy* part, unsigned placed, SkipReason reason = NotSkipped)
    {
        auto tracker = std::make_shared<PartUsageTracker>(part);
        if (reason != NotSkipped)
            tracker->SetAnyUnplacedViableCopiesSkipped(reason);
        for (unsigned i = 0; i < placed; ++i)
            tracker->IncrementPlacedCount();
        trackers[part] = tracker;
    }
    // Hands over sheets, trackers and arguments together, so the checker can compare each with the
    // others and not just judge the geometry.
    std::vector<std::string> Check() const
    {
        std::vector<const ITopLevelLayout*> layouts;
        for (const auto& sheet : sheets)
            layouts.push_back(sheet.get());
        return LayoutChecker::CheckLayouts(layouts, &trackers, &job.Args());
    }
};

bool Mentions(const std::vector<std::string>& violations, const std::string& phrase)
{
    for (const std::string& v : violations)
        if (v.find(phrase) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(LayoutChecker, AcceptsASoundResultWithAnIdenticalCopy)
{
    FakeResult r;
    const StockProxy* stock = r.job.AddStock(10, 20);
    const PartProxy* a = r.job.AddPart(4, 6, 4);
    // +------+-+------+      the same sheet twice: a master with one identical copy
    // |  a   | |  a   |
    // +------+ +------+
    for (bool copy : {false, true})
    {
        // The master comes first and claims one copy; the second sheet is that copy and claims
        // none.
        FakeLayout& sheet = r.Sheet(stock, copy, copy ? 0 : 1);
        sheet.Add(a, 0, 0);
        sheet.Add(a, 6.125, 0);
    }
    // Two sheets of two parts make 4 of 4 copies, so no skip reason is due.
    r.SetPlaced(a, 4);
    const auto violations = r.Check();
    EXPECT_TRUE(violations.empty()) << JoinLines(violations);
}

TEST(LayoutChecker, CatchesResultsThatDisagreeWithThemselves)
{
    struct Case
    {
        const char* what;
        // A plain function pointer, so the lambdas below cannot capture anything; all they build
        // must be stored in the FakeResult or outlive it.
        void (*build)(FakeResult&);
        const char* expected;
    };
    const Case cases[] = {
        {"more copies claimed than present",
         [](FakeResult& r) {
             const StockProxy* s = r.job.AddStock(10, 20);
             const PartProxy* a = r.job.AddPart(4, 6, 2);
             // Claims one identical copy, yet no second sheet follows.
             r.Sheet(s, false, 1).Add(a, 0, 0);
             r.SetPlaced(a, 1);
         },
         "claims 1 identical copies"},
        {"a copy without its master",
         [](FakeResult& r) {
             const StockProxy* s = r.job.AddStock(10, 20);
             const PartProxy* a = r.job.AddPart(4, 6, 2);
             const PartProxy* b = r.job.AddPart(3, 3, 1);
             r.Sheet(s, false, 1).Add(a, 0, 0);
             // Marked as a copy, but it holds b while the only sheet before it holds a.
             r.Sheet(s, true).Add(b, 0, 0);
             // Accounts for the second copy of a, which stays unplaced on purpose.
             r.SetPlaced(a, 1, NoStockWL);
             r.SetPlaced(b, 1);
         },
         "no earlier sheet"},
        {"equal sheets left ungrouped",
         [](FakeResult& r) {
             const StockProxy* s = r.job.AddStock(10, 20);
             const PartProxy* a = r.job.AddPart(4, 6, 2);
             r.Sheet(s).Add(a, 0, 0);
             // The part lies elsewhere than on the first sheet, yet the two must still count as
             // equal: the comparison goes by what a sheet holds, not by where it lies.
             r.Sheet(s).Add(a, 2, 2);
             r.SetPlaced(a, 2);
         },
         "not grouped"},
        {"tracker disagrees with the sheets",
         [](FakeResult& r) {
             const StockProxy* s = r.job.AddStock(10, 20);
             const PartProxy* a = r.job.AddPart(4, 6, 3);
             r.Sheet(s).Add(a, 0, 0);
             // The sheet holds one copy and the tracker says two; the reason covers the third, so
             // the disagreement is what remains.
             r.SetPlaced(a, 2, NoStockWL);
         },
         "its tracker counts 2"},
        {"more placed than the part's copies",
         [](FakeResult& r) {
             const StockProxy* s = r.job.AddStock(10, 20);
             const PartProxy* a = r.job.AddPart(4, 6, 1);
             FakeLayout& sheet = r.Sheet(s);
             sheet.Add(a, 0, 0);
             // Starts a kerf past the first part's end at 6, so the geometry is sound and only the
             // count of copies is wrong.
             sheet.Add(a, 6.125, 0);
             auto tracker = std::make_shared<PartUsageTracker>(a);
             tracker->IncrementPlacedCount();
             tracker->IncrementPlacedCount();
             r.trackers[a] = tracker;
         },
         "2 copies placed of 1"},
        {"unplaced copies without a reason",
         [](FakeResult& r) {
             const StockProxy* s = r.job.AddStock(10, 20);
             const PartProxy* a = r.job.AddPart(4, 6, 3);
             r.Sheet(s).Add(a, 0, 0);
             // Two of the three copies are left over and the reason stays NotSkipped.
             r.SetPlaced(a, 1);
         },
         "without a skip reason"},
        {"an empty sheet",
         [](FakeResult& r) {
             const StockProxy* s = r.job.AddStock(10, 20);
             const PartProxy* a = r.job.AddPart(4, 6, 1);
             r.Sheet(s).Add(a, 0, 0);
             r.Sheet(s);
             r.SetPlaced(a, 1);
         },
         "holds no parts"},
        {"limited stock over-used",
         [](FakeResult& r) {
             StockInput given{10, 20};
             given.unlimited = false;
             // One piece in inventory against the two sheets used below.
             given.count = 1;
             const StockProxy* s = r.job.AddStock(given);
             const PartProxy* a = r.job.AddPart(8, 18, 2);
             r.Sheet(s).Add(a, 0, 0);
             r.Sheet(s, false).Add(a, 0, 0.5);
             r.SetPlaced(a, 2);
         },
         "inventory holds 1"},
        {"a sheet on foreign stock",
         [](FakeResult& r) {
             // Static because the sheet keeps only a pointer to it and is checked after this
             // lambda has returned. It has the same size as a usual stock but never passed through
             // the job.
             static const StockProxy foreign(nullptr, nullptr,
                                             CanvasDescriptor(MakeCanvasArgs(StockInput{10, 20})),
                                             InitialInventory(), MakeRules(RulesInput()));
             const PartProxy* a = r.job.AddPart(4, 6, 1);
             r.Sheet(&foreign).Add(a, 0, 0);
             r.SetPlaced(a, 1);
         },
         "not one of the run's"},
        {"a part of the run without tracker",
         [](FakeResult& r) {
             r.job.AddStock(10, 20);
             // Neither placed nor tracked, so the checker can find it only by going through the
             // job's own parts.
             r.job.AddPart(4, 6, 1);
         },
         "has no tracker"},
        {"no stored layout for the sheet's own style",
         [](FakeResult& r) {
             const StockProxy* s = r.job.AddStock(10, 20);
             const PartProxy* a = r.job.AddPart(4, 6, 1);
             FakeLayout& sheet = r.Sheet(s);
             sheet.Add(a, 0, 0);
             sheet.storesOwnStyle = false;
             r.SetPlaced(a, 1);
         },
         "has no stored layout"},
        {"a stored style that lost a part",
         [](FakeResult& r) {
             const StockProxy* s = r.job.AddStock(10, 20);
             const PartProxy* a = r.job.AddPart(4, 6, 2);
             FakeLayout& sheet = r.Sheet(s);
             sheet.Add(a, 0, 0);
             sheet.Add(a, 6.125, 0);
             sheet.styleDropsLastPart = true;
             r.SetPlaced(a, 2);
         },
         "holds other parts than the sheet"},
        {"fewer cuts than parts need",
         [](FakeResult& r) {
             const StockProxy* s = r.job.AddStock(10, 20);
             const PartProxy* a = r.job.AddPart(4, 6, 3);
             FakeLayout& sheet = r.Sheet(s);
             // The parts end at 6, 12.125 and 18.25, each a kerf before the next and all within
             // the length of 20.
             for (double x : {0.0, 6.125, 12.25})
                 sheet.Add(a, x, 0);
             // One straight cut leaves two pieces, too few for three parts.
             sheet.cuts = 1;
             r.SetPlaced(a, 3);
         },
         "1 cuts reported for 3 parts"},
        {"overlapping parts",
         [](FakeResult& r) {
             const StockProxy* s = r.job.AddStock(10, 20);
             const PartProxy* a = r.job.AddPart(4, 6, 2);
             FakeLayout& sheet = r.Sheet(s);
             sheet.Add(a, 0, 0);
             // Covers x 5 to 11 and y 3 to 7, so it shares a 1 x 1 corner with the first part,
             // which ends at (6, 4).
             sheet.Add(a, 5, 3);
             r.SetPlaced(a, 2);
         },
         "overlaps"},
        {"parts closer than the kerf",
         [](FakeResult& r) {
             const StockProxy* s = r.job.AddStock(10, 20);
             const PartProxy* a = r.job.AddPart(4, 6, 2);
             FakeLayout& sheet = r.Sheet(s);
             sheet.Add(a, 0, 0);
             // Leaves 0.0625, or 1024 counts, where the kerf needs 2048.
             sheet.Add(a, 6.0625, 0);
             r.SetPlaced(a, 2);
         },
         "less than the kerf"},
        {"a pinwheel",
         [](FakeResult& r) {
             // Four 2 x 6 parts around a hole, each turned a quarter from the last (see above).
             const StockProxy* s = r.job.AddStock(10, 20);
             const PartProxy* a = r.job.AddPart(2, 6, 4);
             FakeLayout& sheet = r.Sheet(s);
             // The four boxes are x 0 to 6, y 0 to 2; x 6.25 to 8.25, y 0 to 6; x 2.25 to 8.25, y
             // 6.25 to 8.25; and x 0 to 2, y 2.25 to 8.25. The gaps of 0.25 exceed the kerf, so
             // spacing is not at fault, but each gap runs into another part: the one at x 2 to
             // 2.25 is blocked by the first.
             sheet.Add(a, 0, 0);
             sheet.Add(a, 6.25, 0, true);
             sheet.Add(a, 2.25, 6.25);
             sheet.Add(a, 0, 2.25, true);
             r.SetPlaced(a, 4);
         },
         "no straight cut"},
        {"a part outside its sheet",
         [](FakeResult& r) {
             // A trim of 0.5 on every side takes 1 off each dimension. Positions count from the
             // trimmed corner, so the part placed at 13.5 ends at 19.5, past the trimmed length of
             // 19.
             const StockProxy* s = r.job.AddStock(StockInput{10, 20, -1, 0.5, 0.5});
             const PartProxy* a = r.job.AddPart(4, 6, 1);
             // Fits the rough 20 x 10 but not the trimmed 19 x 9.
             r.Sheet(s).Add(a, 13.5, 0);
             r.SetPlaced(a, 1);
         },
         "outside the trimmed sheet"},
    };
    for (const Case& c : cases)
    {
        // A new run for each case, so no stock, sheet or tracker carries over to the next.
        FakeResult r;
        c.build(r);
        const auto violations = r.Check();
        // Asks only that the expected phrase is among the violations, since a case may break a
        // second rule too: the two sheets of the limited stock case, for instance, are also equal
        // and ungrouped.
        EXPECT_TRUE(Mentions(violations, c.expected))
            << c.what << ": expected \"" << c.expected << "\", got:\n"
            << JoinLines(violations);
    }
}
