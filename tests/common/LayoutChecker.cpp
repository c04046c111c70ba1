/*
 * Checks the sheets of an optimizer run and returns every fault it finds as a line of text; an
 * empty list means no check failed. Describe turns a layout into plain integer rectangles, and
 * CheckSheet tests those for bounds, size, rotation, spacing and straight cuts. CheckLayouts does
 * this for each sheet and, unless it is a copy, for its stored styles, counting parts, copies and
 * stock pieces on the way. Only after the last sheet does it compare these counts with the
 * trackers and the inventory.
 */
#include "tests/common/LayoutChecker.h"

#include "Optimization/IParallelOptimizer.h"
#include "Optimization/ITopLevelLayout.h"
#include "Optimization/OptFactoryArgs.h"
#include "Optimization/PartProxy.h"
#include "Optimization/PartUsageTracker.h"
#include "Optimization/PlacedPart.h"
#include "Optimization/StockProxy.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numeric>

namespace enginetest
{

namespace
{

// Slack in encoded counts for positions and gaps. Part sizes are compared exactly, without it.
constexpr int Tol = LayoutChecker::Tolerance;

// An inch is 16384 counts. The value is rounded to four decimals and then shortened: 24576 gives
// "1.5000" and then "1.5".
std::string Inches(long long counts)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(counts) / 16384.0);
    std::string result = text;
    // The decimal point stops this loop at the latest, so zeros before it survive: 163840 goes
    // from "10.0000" to "10." and then "10".
    while (result.back() == '0')
        result.pop_back();
    if (result.back() == '.')
        result.pop_back();
    return result;
}

std::string Where(const CheckedPart& part)
{
    return part.name + " at (" + Inches(part.left) + ", " + Inches(part.top) + ")-(" + Inches(part.right) +
           ", " + Inches(part.bottom) + ")";
}

// The tests are independent, so one part can add several messages.
void CheckPart(const CheckedSheet& sheet, const CheckedPart& part, std::vector<std::string>& violations)
{
    // The part's place is written out only for a fault: checking every part of every bench layout
    // otherwise spends more on text than on the checks.
    const auto prefix = [&] { return sheet.name + ": " + Where(part); };
    // Coordinates start at the corner of the trimmed area, with x along the length and y along the
    // width.
    if (part.left < -Tol || part.top < -Tol || part.right > sheet.trimmedLength + Tol ||
        part.bottom > sheet.trimmedWidth + Tol)
        violations.push_back(prefix() + " lies outside the trimmed sheet of " + Inches(sheet.trimmedLength) +
                             " x " + Inches(sheet.trimmedWidth));
    // An unrotated part lies with its length along x: one 10 wide and 20 long covers 20 x 10, and
    // 10 x 20 when rotated.
    const int alongX = part.rotated ? part.width : part.length;
    const int alongY = part.rotated ? part.length : part.width;
    if (part.right - part.left != alongX || part.bottom - part.top != alongY)
        violations.push_back(prefix() + " is not the part's size " + Inches(alongX) + " x " + Inches(alongY) +
                             (part.rotated ? " (rotated)" : " (not rotated)"));
    // A rotation of 1 forbids turning and 2 demands it; other values leave both ways open.
    if (part.rotation == 1 && part.rotated)
        violations.push_back(prefix() + " is rotated though the part may never be rotated");
    if (part.rotation == 2 && !part.rotated)
        violations.push_back(prefix() + " is not rotated though the part must always be rotated");
}

// The gap between two extents along one axis; negative when they overlap.
long long Gap(int firstLow, int firstHigh, int secondLow, int secondHigh)
{
    // The larger difference belongs to the order in which the extents really lie: 0-10 and 13-20
    // give max(3, -20) = 3, and 0-10 and 8-20 give max(-2, -20) = -2. Widening before the
    // subtraction keeps it from overflowing.
    return std::max(static_cast<long long>(secondLow) - firstHigh,
                    static_cast<long long>(firstLow) - secondHigh);
}

void CheckPair(const CheckedSheet& sheet, const CheckedPart& a, const CheckedPart& b,
               std::vector<std::string>& violations)
{
    const long long gapX = Gap(a.left, a.right, b.left, b.right);
    const long long gapY = Gap(a.top, a.bottom, b.top, b.bottom);
    // Parts overlap only when their extents overlap on both axes; sharing a range on one axis is
    // normal for neighbours.
    if (gapX < -Tol && gapY < -Tol)
    {
        violations.push_back(sheet.name + ": " + Where(a) + " overlaps " + Where(b));
        return;
    }
    // Room for the blade on one axis is enough, so the larger gap counts. With a kerf of 2048,
    // gaps of 2048 in x and -5000 in y pass, because a cut can run between the parts in x.
    const long long gap = std::max(gapX, gapY);
    if (gap < static_cast<long long>(sheet.kerf) - Tol)
        violations.push_back(sheet.name + ": " + Where(a) + " and " + Where(b) + " are " + Inches(gap) +
                             " apart, less than the kerf of " + Inches(sheet.kerf));
}

// Splits the group by one straight cut of kerf width along either axis, when one exists.
bool SplitGroup(const CheckedSheet& sheet, std::vector<std::size_t>& group, std::vector<std::size_t>& rest)
{
    // Tries a cut between left and right first, then one between top and bottom. The group must
    // not be empty, since the sweep starts from its first part; IsGuillotine only passes groups of
    // two or more.
    for (const bool alongY : {false, true})
    {
        const auto low = [&](std::size_t i) { return alongY ? sheet.parts[i].top : sheet.parts[i].left; };
        const auto high = [&](std::size_t i) {
            return alongY ? sheet.parts[i].bottom : sheet.parts[i].right;
        };
        std::vector<std::size_t> sorted = group;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&](std::size_t a, std::size_t b) { return low(a) < low(b); });
        // The furthest high edge so far, which need not be that of the previous part. For extents
        // 0-50, 5-10 and 20-30 it is still 50 at the third, so no cut is seen between 10 and 20.
        long long reach = high(sorted.front());
        for (std::size_t i = 1; i < sorted.size(); ++i)
        {
            // Sorting by low edge means that all later parts start here or further on, so a gap of
            // kerf width at this point runs clear through the whole group.
            if (reach + sheet.kerf - Tol <= low(sorted[i]))
            {
                // Both halves hold at least one part because i starts at 1, so the groups keep
                // shrinking and IsGuillotine comes to an end.
                rest.assign(sorted.begin() + static_cast<std::ptrdiff_t>(i), sorted.end());
                group.assign(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
            reach = std::max<long long>(reach, high(sorted[i]));
        }
    }
    return false;
}

std::string PartNumberName(const optimization::PartProxy* part)
{
    return part ? "part " + std::to_string(part->descriptor.partNumber) : std::string("no part");
}

// Gives the parts as a sorted list that keeps repeats, so two layouts compare equal when they hold
// the same copies in different places.
std::vector<const optimization::PartProxy*> SortedParts(const optimization::ITopLevelLayout& layout)
{
    std::vector<const optimization::PartProxy*> parts;
    for (const optimization::PlacedPart* placed : layout.GetPlacedParts())
        if (placed)
            parts.push_back(placed->GetPartProxy());
    // std::less orders unrelated pointers reliably, which the built-in < does not promise.
    std::sort(parts.begin(), parts.end(), std::less<const optimization::PartProxy*>());
    return parts;
}

// The bills of materials show a sheet's saw cuts: at least one cut fewer than parts to cut them
// apart, plus the trim cuts; padding only adds to them.
void CheckCutStatistics(const optimization::ITopLevelLayout& layout, const std::string& name,
                        std::vector<std::string>& violations)
{
    const optimization::StockProxy* stock = layout.GetStock();
    // There is nothing to compare without a stock, and both callers report that case themselves.
    if (!stock)
        return;
    const int parts = static_cast<int>(layout.GetPlacedParts().size());
    // Each kind of trim adds two cuts, so five parts with both kinds need at least 4 + 4 = 8.
    const int trimCuts = (stock->canvas.HasTBTrim() ? 2 : 0) + (stock->canvas.HasLRTrim() ? 2 : 0);
    const int cuts = layout.GetCutCount(false);
    const int paddedCuts = layout.GetCutCount(true);
    const double length = layout.GetCutLength(false);
    const double paddedLength = layout.GetCutLength(true);
    if (parts > 0 && cuts < parts - 1 + trimCuts)
        violations.push_back(name + ": " + std::to_string(cuts) + " cuts reported for " +
                             std::to_string(parts) + " parts" + (trimCuts ? " and trims" : ""));
    if (paddedCuts < cuts)
        violations.push_back(name + ": fewer cuts with padding (" + std::to_string(paddedCuts) +
                             ") than without (" + std::to_string(cuts) + ")");
    // The comparisons are negated so that a NaN, which fails every comparison, is reported as
    // well. The 1e-9 leaves room for rounding in the sums.
    if (!(length >= 0.0) || !(paddedLength >= length - 1e-9) || !std::isfinite(paddedLength))
        violations.push_back(name + ": cut length " + std::to_string(length) + " without padding, " +
                             std::to_string(paddedLength) + " with it");
}

// The program draws a sheet only through its stored styles: the one the sheet names must exist,
// and every style must be a sound layout of the same parts on the same stock.
void CheckAlternatives(const optimization::ITopLevelLayout& layout, const std::string& name,
                       std::vector<std::string>& violations)
{
    const std::vector<const optimization::PartProxy*> parts = SortedParts(layout);
    // Walks the enumerators as numbers, so a style placed outside this range would go unchecked.
    for (int value = optimization::StdLayout; value <= optimization::MaxBottomOffCut; ++value)
    {
        const auto style = static_cast<optimization::GeometryStyle>(value);
        if (!layout.HasLayoutForStyle(style))
            continue;
        const std::string styleName = name + " in style " + std::to_string(value);
        // Owned here and freed at the end of each turn.
        const std::unique_ptr<optimization::ITopLevelLayout> alternative(layout.GetLayoutForStyle(style));
        if (!alternative)
        {
            violations.push_back(styleName + ": the style is offered but gives no layout");
            continue;
        }
        if (alternative->GetStock() != layout.GetStock())
            violations.push_back(styleName + ": cut from another stock");
        // An alternative gets the same geometry and cut checks as the sheet itself, but not this
        // function, so styles of styles are not followed.
        LayoutChecker::CheckSheet(LayoutChecker::Describe(*alternative, styleName), violations);
        CheckCutStatistics(*alternative, styleName, violations);
        if (SortedParts(*alternative) != parts)
            violations.push_back(styleName + ": holds other parts than the sheet (" +
                                 std::to_string(alternative->GetPlacedParts().size()) + " placed against " +
                                 std::to_string(parts.size()) + ")");
    }
    if (!layout.HasLayoutForStyle(layout.GetGeometryStyle()))
        violations.push_back(name + ": its own style " +
                             std::to_string(static_cast<int>(layout.GetGeometryStyle())) +
                             " has no stored layout, so the program has nothing to draw");
}

} // namespace

// Splits groups from a work list until each holds one part, or one cannot be split. Any split that
// SplitGroup finds will do, with no need to go back and try another: a cut that separates a set of
// parts also works for each subset. stuckGroup may be null and is written only when the result is
// false.
bool LayoutChecker::IsGuillotine(const CheckedSheet& sheet, std::string* stuckGroup)
{
    if (sheet.parts.size() < 2)
        return true;
    std::vector<std::vector<std::size_t>> pending(1);
    pending.front().resize(sheet.parts.size());
    std::iota(pending.front().begin(), pending.front().end(), std::size_t{0});
    while (!pending.empty())
    {
        std::vector<std::size_t> group = std::move(pending.back());
        pending.pop_back();
        if (group.size() < 2)
            continue;
        std::vector<std::size_t> rest;
        if (!SplitGroup(sheet, group, rest))
        {
            if (stuckGroup)
            {
                std::string names;
                for (std::size_t i : group)
                    names += (names.empty() ? "" : ", ") + Where(sheet.parts[i]);
                *stuckGroup = names;
            }
            return false;
        }
        pending.push_back(std::move(group));
        pending.push_back(std::move(rest));
    }
    return true;
}

void LayoutChecker::CheckSheet(const CheckedSheet& sheet, std::vector<std::string>& violations)
{
    // violations may already hold faults of earlier sheets, so only growth during this call counts
    // as a fault of this one. Testing for an empty list would skip the cut test on every sheet
    // after the first fault.
    const std::size_t before = violations.size();
    for (const CheckedPart& part : sheet.parts)
        CheckPart(sheet, part, violations);
    for (std::size_t i = 0; i < sheet.parts.size(); ++i)
        for (std::size_t j = i + 1; j < sheet.parts.size(); ++j)
            CheckPair(sheet, sheet.parts[i], sheet.parts[j], violations);
    // Overlapping parts cannot be cut apart anyway; one message about them is enough.
    std::string stuck;
    // Any fault found above, a wrong size as much as an overlap, skips the cut test, which would
    // judge unsound rectangles.
    if (violations.size() == before && !IsGuillotine(sheet, &stuck))
        violations.push_back(sheet.name + ": no straight cut of kerf width separates " + stuck);
}

// Copies the layout into plain integers, so the checks can also run on sheets built by hand.
CheckedSheet LayoutChecker::Describe(const optimization::ITopLevelLayout& layout, const std::string& name)
{
    CheckedSheet sheet;
    sheet.name = name;
    if (const optimization::StockProxy* stock = layout.GetStock())
    {
        sheet.trimmedWidth = stock->canvas.GetTrimmedWidth().ToEncodedInt();
        sheet.trimmedLength = stock->canvas.GetTrimmedLength().ToEncodedInt();
        sheet.kerf = stock->rules.GetKerf().ToEncodedInt();
    }
    // Numbers the copies of a part in placement order, so messages can tell "part 7 #1" from "part
    // 7 #2".
    std::map<const optimization::PartProxy*, int> seen;
    for (const optimization::PlacedPart* placed : layout.GetPlacedParts())
    {
        if (!placed)
            continue;
        CheckedPart part;
        const optimization::PartProxy* proxy = placed->GetPartProxy();
        part.name = PartNumberName(proxy) + " #" + std::to_string(++seen[proxy]);
        const CRect& rect = placed->GetRect();
        // Taken over without conversion, so the rectangle must use the same encoded counts as the
        // sizes from ToEncodedInt.
        part.left = rect.left;
        part.top = rect.top;
        part.right = rect.right;
        part.bottom = rect.bottom;
        part.rotated = placed->IsRotated();
        if (proxy)
        {
            part.width = proxy->descriptor.width.ToEncodedInt();
            part.length = proxy->descriptor.length.ToEncodedInt();
            part.rotation = static_cast<int>(proxy->descriptor.rotation);
        }
        sheet.parts.push_back(part);
    }
    return sheet;
}

// trackers and args may each be null; the checks that need them are then left out. The first pass
// goes over the sheets and fills the maps, and the comparisons follow because the counts are
// complete only then.
std::vector<std::string>
LayoutChecker::CheckLayouts(const std::vector<const optimization::ITopLevelLayout*>& layouts,
                            const TrackerMap* trackers, const optimization::OptFactoryArgs* args)
{
    using optimization::PartProxy;
    using optimization::StockProxy;
    std::vector<std::string> violations;

    // Numbers the run's stocks from 1 for the messages. Without args it stays empty, and sheet
    // names then carry no stock number.
    std::map<const StockProxy*, std::size_t> stockIndex;
    if (args)
        for (std::size_t i = 0; i < args->stocks.size(); ++i)
            stockIndex.emplace(args->stocks[i].get(), i + 1);

    // Identical-copy groups are keyed by stock and the multiset of parts.
    using GroupKey = std::pair<const StockProxy*, std::vector<const PartProxy*>>;
    struct Group
    {
        std::size_t master = 0; // 1-based sheet number of the first master
        unsigned promised = 0;  // the masters' copy counts
        unsigned found = 0;     // identical copies seen
    };
    std::map<GroupKey, Group> groups;
    // Counts every listed sheet, copies included, while asCut multiplies the sheets that are not
    // copies. A master with two copies and three of a part on each gives 3 + 3 + 3 = 9 here and 3
    // * (2 + 1) = 9 there; the tracker must agree with both.
    std::map<const PartProxy*, std::uint64_t> onSheets;
    // What the program cuts: each sheet that is not a copy, copies + 1 times.
    std::map<const PartProxy*, std::uint64_t> asCut;
    std::map<const StockProxy*, std::uint64_t> piecesUsed;

    for (std::size_t index = 0; index < layouts.size(); ++index)
    {
        const optimization::ITopLevelLayout* layout = layouts[index];
        std::string name = "sheet " + std::to_string(index + 1);
        if (!layout)
        {
            violations.push_back(name + " is null");
            continue;
        }
        const StockProxy* stock = layout->GetStock();
        // A null sheet or one without stock is left out of all the counts, so its parts can cause
        // further messages about their trackers below.
        if (!stock)
        {
            violations.push_back(name + " has no stock");
            continue;
        }
        const auto known = stockIndex.find(stock);
        if (args && known == stockIndex.end())
            violations.push_back(name + " is cut from a stock that is not one of the run's");
        name += " (stock " +
                (known != stockIndex.end() ? std::to_string(known->second) + ", " : std::string()) +
                Inches(stock->canvas.GetTrimmedLength().ToEncodedInt()) + " x " +
                Inches(stock->canvas.GetTrimmedWidth().ToEncodedInt()) +
                (layout->IsIdenticalCopy() ? ", copy" : "") + ")";

        CheckSheet(Describe(*layout, name), violations);
        CheckCutStatistics(*layout, name, violations);
        if (!layout->IsIdenticalCopy())
            CheckAlternatives(*layout, name, violations);

        std::vector<const PartProxy*> parts;
        for (const optimization::PlacedPart* placed : layout->GetPlacedParts())
            if (placed)
            {
                parts.push_back(placed->GetPartProxy());
                ++onSheets[placed->GetPartProxy()];
                // Widened first, so that adding 1 to the largest count cannot wrap.
                if (!layout->IsIdenticalCopy())
                    asCut[placed->GetPartProxy()] += std::uint64_t{layout->GetIdenticalCopiesCount()} + 1;
            }
        if (parts.empty())
            violations.push_back(name + " holds no parts");
        ++piecesUsed[stock];
        // The order of placement must not matter to the group key.
        std::sort(parts.begin(), parts.end(), std::less<const PartProxy*>());

        Group& group = groups[GroupKey(stock, parts)];
        if (layout->IsIdenticalCopy())
        {
            // Only the master carries the number of copies; a copy has to report 0.
            if (layout->GetIdenticalCopiesCount() != 0)
                violations.push_back(name + " is an identical copy but claims " +
                                     std::to_string(layout->GetIdenticalCopiesCount()) +
                                     " copies of its own");
            // master is set when the loop passes a sheet that is not a copy, so a copy listed
            // before its master is reported too.
            if (group.master == 0)
                violations.push_back(
                    name + " is an identical copy, but no earlier sheet holds the same parts on the "
                           "same stock");
            ++group.found;
        }
        else
        {
            // The second ungrouped sheet is reported, but its promised copies still join the
            // group, so the totals below remain comparable.
            if (group.master != 0)
                violations.push_back(name + " holds the same parts on the same stock as sheet " +
                                     std::to_string(group.master) + " but is not grouped with it");
            else
                group.master = index + 1;
            group.promised += layout->GetIdenticalCopiesCount();
        }
    }
    // Groups without a master are passed over because each of their copies was reported above. A
    // master that claims three copies with only two in the list is caught here.
    for (const auto& [key, group] : groups)
        if (group.master != 0 && group.promised != group.found)
            violations.push_back("sheet " + std::to_string(group.master) + " claims " +
                                 std::to_string(group.promised) + " identical copies, the result holds " +
                                 std::to_string(group.found));

    if (trackers)
    {
        // Starts from the sheets and so finds parts that lack a tracker; the next loop starts from
        // the trackers and finds parts that no sheet holds.
        for (const auto& [part, count] : onSheets)
        {
            const auto it = trackers->find(part);
            if (it == trackers->end() || !it->second)
            {
                violations.push_back(PartNumberName(part) + " lies on a sheet but has no tracker");
                continue;
            }
            if (it->second->GetPlacedCopiesCount() != count)
                violations.push_back(PartNumberName(part) + ": the sheets hold " + std::to_string(count) +
                                     " copies, its tracker counts " +
                                     std::to_string(it->second->GetPlacedCopiesCount()));
        }
        for (const auto& [part, tracker] : *trackers)
        {
            if (!part || !tracker)
                continue;
            const auto cut = asCut.find(part);
            // A part that is on no sheet counts as 0, which is right for one left unplaced.
            const std::uint64_t cutCopies = cut == asCut.end() ? 0 : cut->second;
            if (cutCopies != tracker->GetPlacedCopiesCount())
                violations.push_back(PartNumberName(part) +
                                     ": the sheets as cut (copies + 1 times each) hold " +
                                     std::to_string(cutCopies) + " copies, its tracker counts " +
                                     std::to_string(tracker->GetPlacedCopiesCount()));
            const std::uint32_t placed = tracker->GetPlacedCopiesCount();
            if (placed != 0 && onSheets.find(part) == onSheets.end())
                violations.push_back(PartNumberName(part) + ": its tracker counts " + std::to_string(placed) +
                                     " placed copies, no sheet holds one");
            if (placed > part->descriptor.copies)
                violations.push_back(PartNumberName(part) + ": " + std::to_string(placed) +
                                     " copies placed of " + std::to_string(part->descriptor.copies));
            if (tracker->IsSkippedPreOpt() && placed != 0)
                violations.push_back(PartNumberName(part) +
                                     " was skipped before optimizing but has copies placed");
            // Every shortfall needs a reason. The test for fewer placed also keeps the unsigned
            // subtraction in the message from wrapping.
            if (placed < part->descriptor.copies && tracker->GetSkipReason() == optimization::NotSkipped)
                violations.push_back(PartNumberName(part) + ": " +
                                     std::to_string(part->descriptor.copies - placed) +
                                     " copies unplaced without a skip reason");
            // The opposite rule: a part placed in full must carry no reason. Testing for 0 exempts
            // a part that asks for no copies.
            if (placed != 0 && placed == part->descriptor.copies &&
                tracker->GetSkipReason() != optimization::NotSkipped)
                violations.push_back(PartNumberName(part) + ": every copy placed but skip reason " +
                                     std::to_string(static_cast<int>(tracker->GetSkipReason())));
        }
    }

    if (args)
    {
        // Parts that were never placed need a tracker too, and the loops above cannot notice one
        // that is missing.
        if (trackers)
            for (const auto& part : args->parts)
                if (trackers->find(part.get()) == trackers->end())
                    violations.push_back(PartNumberName(part.get()) + " of the run has no tracker");
        for (const auto& [stock, used] : piecesUsed)
        {
            const auto known = stockIndex.find(stock);
            // A stock from outside the run was reported with its sheet and has no number to show
            // here.
            if (known == stockIndex.end())
                continue;
            const auto& inventory = stock->inventory;
            // The count is a limit only when the stock is neither unlimited nor purchasable: with
            // three pieces held, a fourth is a fault unless more can be bought. Copies use up
            // pieces as well, since each listed sheet counts as one.
            if (inventory.unlimited == 0 && !inventory.purchasable && used > inventory.count)
                violations.push_back("stock " + std::to_string(known->second) + ": " + std::to_string(used) +
                                     " pieces used, the inventory holds " + std::to_string(inventory.count) +
                                     " and no more may be bought");
        }
    }
    return violations;
}

// Takes the sheets and trackers from the optimizer, so the tracker checks run here in any case;
// only args may be null.
std::vector<std::string> LayoutChecker::Check(const optimization::IParallelOptimizer& optimizer,
                                              const optimization::OptFactoryArgs* args)
{
    return CheckLayouts(optimizer.GetLayouts(), &optimizer.GetPartUsageTrackers(), args);
}

} // namespace enginetest
