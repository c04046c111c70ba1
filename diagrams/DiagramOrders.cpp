/*
 * Sorts diagram stacks, or single copies by the stack they belong to, and gathers the layouts for
 * listing. The sorts are stable and run from the weakest key to the strongest, so a later one
 * outranks those before it. OrderForResults serves both element types through the two StackOf
 * overloads, which dereference without a test, so null entries have to be removed before sorting.
 */
#include "diagrams/DiagramOrders.h"

#include "diagrams/DisplayDiagram.h"
#include "diagrams/IDiagramStackMgr.h"
#include "foundation/PreferenceIds.h"
#include "materials/IOptimizableSize.h"
#include "materials/MaterialPrefs.h"

#include <algorithm>

namespace
{
constexpr int ClearlyLessUnits = 32;

const IdenticalDiagramStack& StackOf(const std::shared_ptr<IdenticalDiagramStack>& stack)
{
    return *stack;
}

const IdenticalDiagramStack& StackOf(const std::shared_ptr<DisplayDiagram>& copy)
{
    return *copy->GetStack();
}

// Longer first, then wider first, lengths within 2 units counting as equal; equal sizes keep the
// diagrams of one row together, ordered by the row's identity.
bool StockSizeBefore(const IdenticalDiagramStack& x, const IdenticalDiagramStack& y)
{
    const StockSpec& a = x.GetStockSpec();
    const StockSpec& b = y.GetStockSpec();
    if (b.GetStockLength().IsLess(a.GetStockLength()))
        return true;
    if (a.GetStockLength().IsLess(b.GetStockLength()))
        return false;
    if (b.GetStockWidth().IsLess(a.GetStockWidth()))
        return true;
    if (a.GetStockWidth().IsLess(b.GetStockWidth()))
        return false;
    const auto& rowA = a.GetStockSize();
    const auto& rowB = b.GetStockSize();
    // A stock without a row takes identity 0 and so comes ahead of rows with a higher one.
    const unsigned long long idA = rowA ? rowA->GetIdentity() : 0;
    const unsigned long long idB = rowB ? rowB->GetIdentity() : 0;
    return idA < idB;
}

// The more wasteful layout comes first: a ratio of 0.30 before 0.10.
bool WasteBefore(const IdenticalDiagramStack& x, const IdenticalDiagramStack& y)
{
    return x.GetWasteRatio() > y.GetWasteRatio();
}

// The difference must exceed the limit: a thickness of 100 fixed units goes before 133 but not
// before 132.
bool ThicknessBefore(const IdenticalDiagramStack& x, const IdenticalDiagramStack& y)
{
    return y.GetStockSpec().GetThickness().GetFixedValue() - x.GetStockSpec().GetThickness().GetFixedValue() >
           ClearlyLessUnits;
}

bool MaterialNameBefore(const IdenticalDiagramStack& x, const IdenticalDiagramStack& y)
{
    return x.GetStockSpec().GetMaterialName().str() < y.GetStockSpec().GetMaterialName().str();
}

template <class Item, class Less>
void StableSortBy(std::vector<Item>& items, Less less)
{
    std::stable_sort(items.begin(), items.end(),
                     [less](const Item& a, const Item& b) { return less(StackOf(a), StackOf(b)); });
}

template <class Item>
void PinnedFirst(std::vector<Item>& items)
{
    std::partition(items.begin(), items.end(), [](const Item& item) { return StackOf(item).IsPinned(); });
}

template <class Item>
void OrderForResults(std::vector<Item>& items)
{
    items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
    // Pinning decides just between stacks equal in size, row and waste, because the sorts after it
    // outrank it.
    PinnedFirst(items);
    StableSortBy(items, WasteBefore);
    StableSortBy(items, StockSizeBefore);
}
}

void OrderDiagramStacks(DiagramStacks& stacks)
{
    OrderForResults(stacks);
}

void OrderDiagramStacksForListing(DiagramStacks& stacks)
{
    OrderForResults(stacks);
    // The material name ends up as the strongest key, then the thickness, then the order used for
    // results.
    StableSortBy(stacks, ThicknessBefore);
    StableSortBy(stacks, MaterialNameBefore);
}

void OrderDisplayDiagrams(DisplayDiagrams& copies)
{
    // A copy without a stack has to go too, since StackOf reaches through the copy to its stack.
    copies.erase(std::remove_if(copies.begin(), copies.end(),
                                [](const auto& copy) { return !copy || !copy->GetStack(); }),
                 copies.end());
    OrderForResults(copies);
}

DisplayDiagrams ExpandStacks(const DiagramStacks& stacks, bool allCopies)
{
    DisplayDiagrams copies;
    for (const auto& stack : stacks)
    {
        if (!stack)
            continue;
        // When duplicates are hidden, a stack of 4 gives one entry and a stack of 0 gives none.
        const int count = allCopies ? stack->GetCount() : std::min(stack->GetCount(), 1);
        for (int i = 0; i < count; ++i)
            copies.push_back(stack->GetDisplayDiagram(i));
    }
    return copies;
}

void CollectLayoutDiagrams(IDiagramStackMgr& manager, DisplayDiagrams& out)
{
    const bool allCopies = !MaterialPrefs::GetBool(PrefId::LayoutsHideLayoutDupes, true);
    DiagramStacks sheetGoods;
    DiagramStacks dimLumber;
    manager.CollectSheetGoodDiagramStacks(sheetGoods);
    manager.CollectDimLumberDiagramStacks(dimLumber);
    for (DiagramStacks* stacks : {&sheetGoods, &dimLumber})
    {
        // Sorting the two groups apart keeps sheet goods ahead of dimensioned lumber whatever
        // their names and sizes. The copies are added behind what the output list already holds.
        OrderDiagramStacksForListing(*stacks);
        const DisplayDiagrams copies = ExpandStacks(*stacks, allCopies);
        out.insert(out.end(), copies.begin(), copies.end());
    }
}
