#include "Optimization/OptTopLevelLayout.h"

#include "Optimization/CFreeRectangle.h"
#include "Optimization/PartAreaWithSlack.h"
#include "Optimization/PartProxy.h"
#include "Optimization/PlacedPart.h"
#include "Optimization/StockProxy.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <utility>

namespace optimization
{

namespace
{

// Chains are one link long in practice; the bound only keeps a corrupted chain from spinning.
constexpr int MaxChainSteps = 1 << 20;

// A sheet's lists grow part by part, and most sheets are made, filled and dropped again within one
// trial: they start at a size few sheets outgrow instead of doubling from one, and a copy gets
// room for the part its trial adds.
constexpr std::size_t FirstListCapacity = 16;

std::size_t ListCapacityFor(std::size_t entries)
{
    return std::max(FirstListCapacity, entries + entries / 2 + 1);
}

template <typename T>
void Append(std::vector<T>& list, T entry)
{
    if (list.size() == list.capacity())
        list.reserve(ListCapacityFor(list.size()));
    list.push_back(entry);
}

// The buffers of a dropped sheet's lists serve the next sheet its thread makes instead of going
// back to the heap: sheets are made and dropped by the thousand (every trial copies one), and a
// whole set of copies is often dropped at once. At most a few MiB are kept per thread: none of a
// size few sheets reach.
constexpr std::size_t KeptListBuffers = 256;
constexpr std::size_t LargestKeptList = 1024;

struct ListShelf
{
    std::vector<std::vector<const PartProxy*>> partLists;
    std::vector<std::vector<const PlacedPart*>> placedLists;
};

// The thread's shelf, made with its first sheet; a plain pointer, so that reaching it costs no
// guard. Gone, and not made again, once the thread ends: sheets dropped later free their lists.
__thread ListShelf* t_shelf __attribute__((tls_model("initial-exec"))) = nullptr;
__thread bool t_shelfClosed __attribute__((tls_model("initial-exec"))) = false;

struct ShelfReaper
{
    ~ShelfReaper()
    {
        t_shelfClosed = true;
        delete std::exchange(t_shelf, nullptr);
    }
};
thread_local ShelfReaper t_shelfReaper;

ListShelf* OpenShelf()
{
    if (t_shelf == nullptr && !t_shelfClosed)
    {
        // The first use constructs the reaper and so registers its destructor.
        static_cast<void>(&t_shelfReaper);
        t_shelf = new ListShelf();
    }
    return t_shelf;
}

template <typename T>
void TakeBuffer(std::vector<std::vector<T>>& shelf, std::vector<T>& list)
{
    if (shelf.empty())
        return;
    list = std::move(shelf.back());
    shelf.pop_back();
}

template <typename T>
void KeepBuffer(std::vector<std::vector<T>>& shelf, std::vector<T>& list) noexcept
{
    if (list.capacity() == 0 || list.capacity() > LargestKeptList || shelf.size() >= KeptListBuffers)
        return;
    try
    {
        if (shelf.capacity() == 0)
            shelf.reserve(KeptListBuffers);
    }
    catch (...)
    {
        return;
    }
    list.clear();
    shelf.push_back(std::move(list));
}

} // namespace

OptTopLevelLayout::OptTopLevelLayout(const ParLocalOpt& settings, const StockProxy* stock, int fromInventory)
    : OptTopLevelLayout(settings, stock, fromInventory, true)
{
}

OptTopLevelLayout::OptTopLevelLayout(const ParLocalOpt& settings, const StockProxy* stock, int fromInventory,
                                     bool collect, std::shared_ptr<AlternativesMap> alternatives)
    : OptLayout(stock != nullptr ? stock->canvas.GetTrimmedWidth() : OptDim::Zero,
                stock != nullptr ? stock->canvas.GetTrimmedLength() : OptDim::Zero),
      m_stock(stock), m_fromInventory(fromInventory), m_localOpt(settings),
      m_alternatives(alternatives != nullptr ? std::move(alternatives) : NewAlternatives())
{
    if (ListShelf* shelf = OpenShelf())
    {
        TakeBuffer(shelf->partLists, m_partList);
        TakeBuffer(shelf->placedLists, m_placedList);
    }
    m_root = this;
    m_depth = 1;
    m_cutState.topLevel = true;
    m_cutState.forcedDirection = ForcedDirectionFromRules();
    RebuildEdgeIndex();
    if (collect)
        CollectFreeRects(true);
}

OptTopLevelLayout::~OptTopLevelLayout()
{
    m_alternatives.reset();
    if (ListShelf* shelf = t_shelf)
    {
        KeepBuffer(shelf->partLists, m_partList);
        KeepBuffer(shelf->placedLists, m_placedList);
    }
}

int OptTopLevelLayout::ForcedDirectionFromRules() const
{
    switch (GetRules().GetFirstCutSpecification())
    {
    case FirstCutAny:
        return 0;
    case FirstCutWithGrain:
        return 1;
    default:
        return 2;
    }
}

const CuttingRules& OptTopLevelLayout::DefaultRules()
{
    static const CuttingRules rules;
    return rules;
}

std::unique_ptr<OptTopLevelLayout> OptTopLevelLayout::CreateEmptyLike() const
{
    return MakeEmptyLike(true);
}

std::unique_ptr<OptTopLevelLayout>
OptTopLevelLayout::MakeEmptyLike(bool collect, std::shared_ptr<AlternativesMap> alternatives) const
{
    std::unique_ptr<OptTopLevelLayout> sheet(
        new OptTopLevelLayout(m_localOpt, m_stock, m_fromInventory, false, std::move(alternatives)));
    const int marker = m_cutState.styleMarker;
    if (marker == 1 || marker == 2)
        sheet->ApplyStripStyle(m_cutState.stripDirection == 1, marker == 2, false);
    else if (marker == 3 || marker == 4)
        sheet->ApplyOffCutStyle(marker == 4);
    // A squeezed sheet's copy keeps the squeeze.
    sheet->m_width = m_width;
    sheet->m_length = m_length;
    if (collect)
        sheet->CollectFreeRects(true);
    return sheet;
}

std::unique_ptr<OptTopLevelLayout> OptTopLevelLayout::CloneTopLevel(OptLayout*& tracked) const
{
    return CloneImpl(tracked, true);
}

std::unique_ptr<OptTopLevelLayout>
OptTopLevelLayout::CloneTopLevelWithoutCandidates(OptLayout*& tracked) const
{
    return CloneImpl(tracked, false);
}

std::unique_ptr<OptTopLevelLayout> OptTopLevelLayout::CloneTopLevelEmptying(OptLayout*& tracked,
                                                                            const OptLayout* emptied) const
{
    return CloneImpl(tracked, false, emptied);
}

std::unique_ptr<OptTopLevelLayout>
OptTopLevelLayout::CloneImpl(OptLayout*& tracked, bool collect, const OptLayout* emptied,
                             std::shared_ptr<AlternativesMap> alternatives) const
{
    // A copy still waiting for its tree is never copied: it is read by nothing but its attempt.
    assert(m_treeSource == nullptr);
    std::unique_ptr<OptTopLevelLayout> copy = MakeEmptyLike(false, std::move(alternatives));
    copy->CopySheetFieldsFrom(*this);
    const std::uint64_t unmoved = copy->m_treeStamp;
    copy->CopyTreeFrom(*this, tracked, emptied);
    copy->TakeStampIfSameTree(*this, emptied == nullptr && copy->m_treeStamp == unmoved);
    if (collect)
        copy->CollectFreeRects(true);
    if (tracked == static_cast<const OptLayout*>(this))
        tracked = copy.get();
    return copy;
}

void OptTopLevelLayout::CopySheetFieldsFrom(const OptTopLevelLayout& source)
{
    m_partList.reserve(ListCapacityFor(source.m_partList.size()));
    m_partList = source.m_partList;
    m_partsArea = source.m_partsArea;
    m_partsAreaWithSlack.store(source.m_partsAreaWithSlack.load(std::memory_order_relaxed),
                               std::memory_order_relaxed);
    m_partsTrialArea.store(source.m_partsTrialArea.load(std::memory_order_relaxed),
                           std::memory_order_relaxed);
    m_failedPart = source.GetFailedPart();
    m_identicalCopies = source.m_identicalCopies;
    m_identicalTo = source.m_identicalTo;
    m_fromInventory = source.m_fromInventory;
    m_cutState = source.m_cutState;
    m_depth = source.m_depth;
    m_stripWidth = source.m_stripWidth;
    m_restyled = 0;
}

void OptTopLevelLayout::TakeStampIfSameTree(const OptTopLevelLayout& source, bool copiedAsItStands)
{
    // The root's own fields came with the sheet's; only its place is not copied.
    if (copiedAsItStands && m_x == source.m_x && m_y == source.m_y)
        m_treeStamp = source.m_treeStamp;
}

void OptTopLevelLayout::CopyTreeFrom(const OptTopLevelLayout& source, OptLayout*& tracked,
                                     const OptLayout* emptied)
{
    // A sheet emptied whole keeps none of its tree.
    const bool keepsTree = emptied != &source;
    if (keepsTree && source.m_content != nullptr)
    {
        m_content = source.m_content->Clone(this, tracked, emptied);
        if (m_content->GetX() != m_x || m_content->GetY() != m_y)
            m_content->SetPosition(m_x, m_y);
    }
    if (keepsTree && source.m_sideRegion != nullptr)
        m_sideRegion = source.m_sideRegion->Clone(this, tracked, emptied);
    if (keepsTree && source.m_lowerRegion != nullptr)
        m_lowerRegion = source.m_lowerRegion->Clone(this, tracked, emptied);
    m_placedList.clear();
    m_placedList.reserve(ListCapacityFor(source.m_placedList.size()));
    if (emptied != nullptr)
    {
        // The node is emptied right away, and that rebuilds the copy's lists and index; the
        // trial then fills the copy about as full as the source, so its tables are sized so.
        m_edgeIndex.Reset(GetRules().GetKerf().ToEncodedInt(), source.m_placedList.size());
        m_edgeIndex.Invalidate();
    }
    else
    {
        CollectPlacedParts(m_placedList);
        // The copy's rectangles are the source's, so the source's index serves, unless a content
        // was moved to its corner on the way (the copy's own index is invalid then).
        if (source.m_edgeIndex.IsValid() && m_edgeIndex.IsValid() &&
            m_placedList.size() == source.m_placedList.size())
            m_edgeIndex = source.m_edgeIndex;
        else
            RebuildEdgeIndex();
    }
}

std::unique_ptr<OptTopLevelLayout> OptTopLevelLayout::CloneTopLevel() const
{
    OptLayout* untracked = nullptr;
    return CloneTopLevel(untracked);
}

std::unique_ptr<OptTopLevelLayout> OptTopLevelLayout::CloneSharingAlternatives(bool share) const
{
    OptLayout* untracked = nullptr;
    return CloneImpl(untracked, true, nullptr, share ? m_alternatives : nullptr);
}

std::unique_ptr<OptTopLevelLayout> OptTopLevelLayout::CloneDeferringCandidates() const
{
    assert(m_treeSource == nullptr);
    std::unique_ptr<OptTopLevelLayout> copy = MakeEmptyLike(false, m_alternatives);
    copy->CopySheetFieldsFrom(*this);
    copy->m_treeSource = this;
    // Its tree is to be this one: it keeps the stamp while both stay as they are.
    copy->TakeStampIfSameTree(*this, true);
    return copy;
}

void OptTopLevelLayout::CollectPendingCandidates()
{
    if (m_treeSource == nullptr)
        return;
    const OptTopLevelLayout& source = *std::exchange(m_treeSource, nullptr);
    // The source stayed as it was since this copy took its fields, as it must.
    const bool unchanged = source.m_treeStamp == m_treeStamp;
    NoteTreeChange();
    const std::uint64_t unmoved = m_treeStamp;
    OptLayout* untracked = nullptr;
    CopyTreeFrom(source, untracked, nullptr);
    TakeStampIfSameTree(source, unchanged && m_treeStamp == unmoved);
    CollectFreeRects(true);
}

void OptTopLevelLayout::CollectFreeRects(bool recurse)
{
    // A copy still waiting for its tree has nothing to collect from.
    assert(m_treeSource == nullptr);
    OptLayout::CollectFreeRects(recurse);
}

void OptTopLevelLayout::AssignFrom(OptTopLevelLayout* other)
{
    TakeOver(other, false);
}

void OptTopLevelLayout::AssignKeepingIdentity(OptTopLevelLayout* other)
{
    TakeOver(other, true);
}

void OptTopLevelLayout::TakeOver(OptTopLevelLayout* other, bool keepIdentity)
{
    if (other == nullptr || other == this)
        return;
    // The tree taken over is the one other would have; this sheet's own is dropped unmade.
    other->CollectPendingCandidates();
    // This sheet ends with other's very tree.
    const std::uint64_t takenStamp = other->m_treeStamp;
    NoteTreeChange();
    other->NoteTreeChange();
    m_treeSource = nullptr;
    const unsigned ownCopies = m_identicalCopies;
    std::shared_ptr<AlternativesMap> ownAlternatives = m_alternatives;
    // Only what nothing below replaces is cleared: the cut state, alternatives, candidates and
    // alignment index all come from other or are rebuilt from its tree.
    m_partList.clear();
    m_placedList.clear();
    m_restyled = 0;
    ClearFreeRects();
    DeleteChildren();
    m_failedPart = other->m_failedPart;
    // A sheet never repeats itself.
    m_identicalTo = other->m_identicalTo == this ? nullptr : other->m_identicalTo;
    m_localOpt = other->m_localOpt;
    m_stock = other->m_stock;
    m_fromInventory = other->m_fromInventory;
    if (keepIdentity)
    {
        m_identicalCopies = ownCopies;
        m_alternatives = std::move(ownAlternatives);
    }
    else
    {
        m_identicalCopies = other->m_identicalCopies;
        m_alternatives = other->m_alternatives;
    }
    other->ClearFreeRects();
    MoveFrom(other);
    // Leaves other empty with alternatives of its own.
    other->Clear();
    RebuildLists();
    m_treeStamp = takenStamp;
}

void OptTopLevelLayout::RegisterPlacedPart(PlacedPart* placed)
{
    // A new part node in the tree.
    NoteTreeChange();
    Append<const PlacedPart*>(m_placedList, placed);
    Append(m_partList, placed->GetPartProxy());
    // Adding at the end gives the sum the list order gives.
    if (placed->GetPartProxy() != nullptr)
        m_partsArea += placed->GetPartProxy()->descriptor.area;
    ForgetPartAreas();
    m_restyled = 0;
    if (m_edgeIndex.IsValid())
        m_edgeIndex.Add(placed->GetRect());
}

void OptTopLevelLayout::Clear()
{
    NoteTreeChange();
    m_treeSource = nullptr;
    m_partList.clear();
    m_partsArea = 0.0;
    ForgetPartAreas();
    m_placedList.clear();
    m_restyled = 0;
    m_failedPart = nullptr;
    m_cutState.forcedDirection = ForcedDirectionFromRules();
    ResetAlternatives();
    ClearFreeRects();
    DeleteChildren();
    RebuildEdgeIndex();
    CollectFreeRects(true);
}

bool OptTopLevelLayout::PartIdentityLess(const PartProxy* lhs, const PartProxy* rhs)
{
    if (lhs == rhs)
        return false;
    if (lhs == nullptr || rhs == nullptr)
        return lhs == nullptr;
    const PartDescriptor& l = lhs->descriptor;
    const PartDescriptor& r = rhs->descriptor;
    if (l.partNumber != r.partNumber)
        return l.partNumber < r.partNumber;
    if (l.width.ToEncodedInt() != r.width.ToEncodedInt())
        return l.width.ToEncodedInt() < r.width.ToEncodedInt();
    if (l.length.ToEncodedInt() != r.length.ToEncodedInt())
        return l.length.ToEncodedInt() < r.length.ToEncodedInt();
    if (l.rotation != r.rotation)
        return l.rotation < r.rotation;
    if (l.copies != r.copies)
        return l.copies < r.copies;
    return std::less<const PartProxy*>()(lhs, rhs);
}

void OptTopLevelLayout::SortPartList()
{
    // Every regrouping sorts every sheet's list, and most are sorted already: looking costs less.
    // Equal entries are the same part, so a sorted list is the one a sort would give.
    if (!std::is_sorted(m_partList.begin(), m_partList.end(), PartIdentityLess))
        std::sort(m_partList.begin(), m_partList.end(), PartIdentityLess);
    RecountPartsArea();
}

void OptTopLevelLayout::RecountPartsArea()
{
    m_partsArea = 0.0;
    for (const PartProxy* part : m_partList)
    {
        if (part != nullptr)
            m_partsArea += part->descriptor.area;
    }
    ForgetPartAreas();
}

std::int64_t OptTopLevelLayout::KeepPartsAreaWithSlack() const
{
    const std::int64_t area = PartsAreaWithSlackByWalk();
    m_partsAreaWithSlack.store(area, std::memory_order_relaxed);
    return area;
}

std::int64_t OptTopLevelLayout::PartsAreaWithSlackByWalk() const
{
    std::int64_t area = 0;
    for (const PartProxy* part : m_partList)
    {
        if (part != nullptr)
            area += PartAreaWithSlack(part);
    }
    return area;
}

std::int64_t OptTopLevelLayout::KeepPartsTrialArea() const
{
    const std::int64_t area = PartsTrialAreaByWalk();
    m_partsTrialArea.store(area, std::memory_order_relaxed);
    return area;
}

std::int64_t OptTopLevelLayout::PartsTrialAreaByWalk() const
{
    std::int64_t area = 0;
    for (const PartProxy* part : m_partList)
    {
        const std::int64_t term = part != nullptr ? TrialAreaOf(part) : -1;
        if (term < 0)
            return NoTrialAreaSum;
        area += term;
    }
    return area;
}

void OptTopLevelLayout::CopyPartList(std::vector<const PartProxy*>& out) const
{
    out = m_partList;
}

void OptTopLevelLayout::RebuildLists()
{
    RebuildPartLists();
    RebuildEdgeIndex();
}

void OptTopLevelLayout::RebuildListsAfterMoving(const CRect& before, const CRect& after)
{
    RebuildPartLists();
    if (!m_edgeIndex.IsValid() || !m_edgeIndex.Remove(before))
    {
        RebuildEdgeIndex();
        return;
    }
    m_edgeIndex.Add(after);
#ifndef NDEBUG
    PlacedEdgeIndex rebuilt;
    rebuilt.Reset(GetRules().GetKerf().ToEncodedInt(), m_placedList.size());
    for (const PlacedPart* placed : m_placedList)
        rebuilt.Add(placed->GetRect());
    assert(m_edgeIndex.HoldsTheSameAs(rebuilt));
#endif
}

void OptTopLevelLayout::RebuildPartLists()
{
    // The lists follow a change of the tree (a part node's own changes come here).
    NoteTreeChange();
    m_placedList.clear();
    // The part list is the last one the tree gave, near enough to size the list once.
    m_placedList.reserve(m_partList.size());
    CollectPlacedParts(m_placedList);
    // Both lists walk the tree in the same order, and every placed record names its node's part.
    m_partList.clear();
    m_partList.reserve(m_placedList.size());
    for (const PlacedPart* placed : m_placedList)
        m_partList.push_back(placed->GetPartProxy());
    RecountPartsArea();
}

void OptTopLevelLayout::RebuildEdgeIndex()
{
    m_edgeIndex.Reset(GetRules().GetKerf().ToEncodedInt(), m_placedList.size());
    for (const PlacedPart* placed : m_placedList)
        m_edgeIndex.Add(placed->GetRect());
}

const OptDim& OptTopLevelLayout::GetTrimmedWidth() const
{
    return m_stock != nullptr ? m_stock->canvas.GetTrimmedWidth() : OptDim::Zero;
}

const OptDim& OptTopLevelLayout::GetTrimmedLength() const
{
    return m_stock != nullptr ? m_stock->canvas.GetTrimmedLength() : OptDim::Zero;
}

void OptTopLevelLayout::SetPartOrder(int partOrder)
{
    m_localOpt.SetPartOrder(partOrder);
}

bool OptTopLevelLayout::IsOffCutStock() const
{
    return m_stock != nullptr && m_stock->inventory.offCut;
}

bool OptTopLevelLayout::IsIdenticalCopy() const
{
    return m_identicalTo != nullptr;
}

const StockProxy* OptTopLevelLayout::GetStock() const
{
    return m_stock;
}

unsigned OptTopLevelLayout::GetIdenticalCopiesCount() const
{
    return m_identicalCopies;
}

GeometryStyle OptTopLevelLayout::GetGeometryStyle() const
{
    return m_localOpt.GetGeometryStyle();
}

const std::vector<const PlacedPart*>& OptTopLevelLayout::GetPlacedParts() const
{
    assert(m_treeSource == nullptr);
    return m_placedList;
}

int OptTopLevelLayout::IsContainer() const
{
    return 1;
}

bool OptTopLevelLayout::IsEmptyTopLevel() const
{
    return m_content == nullptr;
}

bool OptTopLevelLayout::IsEmpty() const
{
    if (m_treeSource != nullptr)
        return m_treeSource->IsEmpty();
    return m_content == nullptr;
}

OptLayout* OptTopLevelLayout::NextTrialNode()
{
    return nullptr;
}

void OptTopLevelLayout::SetOffCutStyle(bool bottom)
{
    ApplyOffCutStyle(bottom);
}

void OptTopLevelLayout::RefreshFreeRectsUpward(bool recurse)
{
    // A sheet is its own root: GetTopLevel answers it without a virtual call.
    assert(GetTopLevel() == this);
    CollectFreeRects(recurse);
}

int OptTopLevelLayout::ApplyStripStyle(bool ripFirst, bool second, bool store)
{
    const GeometryStyle style = m_localOpt.GetGeometryStyle();
    if (m_content != nullptr && m_alternatives->find(style) == m_alternatives->end())
    {
        m_savedStyleMarker = m_cutState.styleMarker;
        if (store)
            StoreAlternative(style, this);
    }
    NoteTreeChange();
    m_cutState.styleMarker = second ? 2 : 1;
    const CuttingRules& rules = GetRules();
    int direction = ripFirst ? 1 : 2;
    if (rules.IsFirstCutSpecified())
        direction = rules.IsFirstCutSpecifiedWithGrain() ? 1 : 2;
    m_cutState.stripDirection = direction;
    m_cutState.direction = direction;
    return direction;
}

void OptTopLevelLayout::ApplyOffCutStyle(bool bottom)
{
    const GeometryStyle style = m_localOpt.GetGeometryStyle();
    if (m_content != nullptr && m_alternatives->find(style) == m_alternatives->end())
    {
        m_savedStyleMarker = m_cutState.styleMarker;
        StoreAlternative(style, this);
    }
    NoteTreeChange();
    m_cutState.styleMarker = bottom ? 4 : 3;
}

void OptTopLevelLayout::LinkAsCopyOf(OptTopLevelLayout* master)
{
    if (master == this)
        master = nullptr;
    m_identicalTo = master;
    m_identicalCopies = 0;
    if (master != nullptr)
        m_alternatives = master->m_alternatives;
}

void OptTopLevelLayout::Unlink()
{
    m_identicalTo = nullptr;
    m_identicalCopies = 0;
    ResetAlternatives();
}

void OptTopLevelLayout::SetIdenticalTo(OptTopLevelLayout* master)
{
    m_identicalTo = master == this ? nullptr : master;
}

const OptTopLevelLayout* OptTopLevelLayout::ChainEnd() const
{
    const OptTopLevelLayout* sheet = this;
    for (int steps = 0; sheet->m_identicalTo != nullptr && steps < MaxChainSteps; ++steps)
    {
        sheet = sheet->m_identicalTo;
        if (sheet == this)
            break;
    }
    return sheet;
}

OptTopLevelLayout* OptTopLevelLayout::ChainEnd()
{
    return const_cast<OptTopLevelLayout*>(static_cast<const OptTopLevelLayout*>(this)->ChainEnd());
}

void OptTopLevelLayout::MarkFailed(const PartProxy* part)
{
    ChainEnd()->m_failedPart = part;
}

void OptTopLevelLayout::ClearFailed()
{
    ChainEnd()->m_failedPart = nullptr;
}

const PartProxy* OptTopLevelLayout::GetFailedPart() const
{
    return ChainEnd()->m_failedPart;
}

} // namespace optimization
