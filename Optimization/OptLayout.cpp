#include "Optimization/OptLayout.h"

#include "Optimization/CFreeRectangle.h"
#include "Optimization/CandidateList.h"
#include "Optimization/CuttingRules.h"
#include "Optimization/NodePool.h"
#include "Optimization/OptTopLevelLayout.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cassert>
#include <cstdlib>
#include <utility>

namespace optimization
{

namespace
{

// Calls visit on each of the three children that is there, in the order given: written out
// instead of a loop over a list of them, which the compiler builds on the stack first, because
// the tree walks run once per node and most nodes have little else to do.
template <typename Node, typename Visit>
inline void EachChild(Node* first, Node* second, Node* third, Visit visit)
{
    if (first != nullptr)
        visit(first);
    if (second != nullptr)
        visit(second);
    if (third != nullptr)
        visit(third);
}

constexpr int Eps = OptDim::INTERNAL_EPSILON;
// The trial walk goes no deeper than this below the root.
constexpr int MaxTrialDepth = 6;

int Counts(const OptDim& d)
{
    return d.ToEncodedInt();
}

OptDim Dim(int counts)
{
    return OptDim::FromInternalRep(counts);
}

// A region takes part in the trial walk when it is split itself.
bool IsActive(const OptLayout* region)
{
    return region != nullptr && (region->GetSideRegion() != nullptr || region->GetLowerRegion() != nullptr);
}

// The trial walk's steps, shared by the walk that sets the depths and the one that only reads
// them: atNode(node, depth) is called at every node the walk reaches, and false ends the walk there
// with null.
template <typename Node, typename AtNode>
Node* DescendWith(Node* node, int depth, AtNode atNode)
{
    while (true)
    {
        if (!atNode(node, depth))
            return nullptr;
        if (depth > MaxTrialDepth)
            return node;
        if (IsActive(node->GetLowerRegion()))
            node = node->GetLowerRegion();
        else if (IsActive(node->GetSideRegion()))
            node = node->GetSideRegion();
        else
            return node;
        ++depth;
    }
}

// The walk's next node after node: its parent, or first the active side region beside it, which
// enter descends into.
template <typename Node, typename Enter>
Node* NextWith(Node* node, Enter enter)
{
    Node* parent = node->GetParent();
    // A sheet, where the walk ends, has no parent.
    if (parent == nullptr)
        return nullptr;
    if (parent->GetLowerRegion() == node && IsActive(parent->GetSideRegion()))
        return enter(parent->GetSideRegion(), parent->GetDepth() + 1);
    return parent;
}

// Listing identities and tree stamps: each thread draws from its own range (its number in the high
// bits), so no two nodes or sheet versions of any thread share one, and none is 0. Initial-exec:
// the library is loaded with the program.
__thread std::uint64_t t_nextListKey __attribute__((tls_model("initial-exec"))) = 0;
std::atomic<std::uint64_t> g_listKeyThreads{0};
constexpr int ListKeyThreadShift = 40;

std::uint64_t& ListKeys()
{
    if (t_nextListKey == 0)
        t_nextListKey = (g_listKeyThreads.fetch_add(1, std::memory_order_relaxed) + 1) << ListKeyThreadShift;
    return t_nextListKey;
}

} // namespace

std::uint64_t OptLayout::NewTreeStamp()
{
    return ++ListKeys();
}

void OptLayout::NoteTreeChange()
{
    if (m_root != nullptr)
        m_root->m_treeStamp = NewTreeStamp();
}

OptLayout::OptLayout() = default;

OptLayout::OptLayout(int x, int y, const OptDim& width, const OptDim& length, OptLayout* parent,
                     const CutState& cutState)
    : m_width(width), m_length(length), m_x(x), m_y(y), m_cutState(cutState), m_parent(parent),
      m_depth(parent != nullptr ? parent->m_depth + 1 : 1),
      m_root(parent != nullptr ? parent->m_root : nullptr)
{
    // Made to hang below parent at once.
    NoteTreeChange();
    CollectFreeRects(true);
}

OptLayout::OptLayout(const OptDim& width, const OptDim& length) : m_width(width), m_length(length) {}

OptLayout* OptLayout::NewRegion(int x, int y, const OptDim& width, const OptDim& length, OptLayout* parent,
                                const CutState& cutState)
{
    auto* region = new OptLayout(width, length);
    region->m_x = x;
    region->m_y = y;
    region->m_cutState = cutState;
    region->m_parent = parent;
    region->m_depth = parent != nullptr ? parent->m_depth + 1 : 1;
    region->m_root = parent != nullptr ? parent->m_root : nullptr;
    region->NoteTreeChange();
    return region;
}

OptLayout::~OptLayout()
{
    for (CFreeRectangle* rect : m_ownFreeRects)
        delete rect;
    delete m_content;
    delete m_sideRegion;
    delete m_lowerRegion;
}

OptLayout* OptLayout::Clone(OptLayout* newParent, OptLayout*& tracked, const OptLayout* emptied) const
{
    auto* copy = new OptLayout(m_width, m_length);
    copy->m_x = m_x;
    copy->m_y = m_y;
    copy->m_cutState = m_cutState;
    copy->m_stripWidth = m_stripWidth;
    copy->m_depth = m_depth;
    copy->m_parent = newParent;
    copy->m_root = newParent != nullptr ? newParent->m_root : nullptr;
    if (this == emptied)
    {
        if (tracked == this)
            tracked = copy;
        return copy;
    }
    if (m_content != nullptr)
    {
        copy->m_content = m_content->Clone(copy, tracked, emptied);
        // The content sits at its node's corner already unless the tree was left inconsistent.
        if (copy->m_content->m_x != copy->m_x || copy->m_content->m_y != copy->m_y)
            copy->m_content->SetPosition(copy->m_x, copy->m_y);
    }
    if (m_sideRegion != nullptr)
        copy->m_sideRegion = m_sideRegion->Clone(copy, tracked, emptied);
    if (m_lowerRegion != nullptr)
        copy->m_lowerRegion = m_lowerRegion->Clone(copy, tracked, emptied);
    if (tracked == this)
        tracked = copy;
    return copy;
}

int OptLayout::IsContainer() const
{
    return 1;
}

bool OptLayout::ForbidsRotation() const
{
    return true;
}

bool OptLayout::RequiresRotation() const
{
    return false;
}

int OptLayout::RotationBreaksGridChoice(int) const
{
    return 0;
}

int OptLayout::RotationBreaksAlignment(int) const
{
    return 0;
}

int OptLayout::HasAlignedNeighbour() const
{
    return 0;
}

const PartProxy* OptLayout::GetPart() const
{
    return nullptr;
}

int OptLayout::GetRotation() const
{
    return 0;
}

int OptLayout::GetExactFit() const
{
    return 0;
}

bool OptLayout::IsEmptyTopLevel() const
{
    return false;
}

bool OptLayout::IsEmpty() const
{
    return m_content == nullptr;
}

OptDim OptLayout::GetUsedExtent(bool alongLength) const
{
    return Dim(UsedCounts(alongLength, Counts(GetKerf())));
}

int OptLayout::UsedCounts(bool alongLength, int kerf) const
{
    if (m_content == nullptr)
        return 0;
    // Beside the content along the asked axis lies one region; the other spans the content.
    const OptLayout* beyond = alongLength ? m_sideRegion : m_lowerRegion;
    const OptLayout* across = alongLength ? m_lowerRegion : m_sideRegion;
    const int beyondUsed = beyond != nullptr ? beyond->UsedCounts(alongLength, kerf) : 0;
    const int contentExtent = Counts(alongLength ? m_content->m_length : m_content->m_width);
    const int alongContent = contentExtent + beyondUsed + (beyondUsed > Eps ? kerf : 0);
    return std::max(alongContent, across != nullptr ? across->UsedCounts(alongLength, kerf) : 0);
}

int OptLayout::WorkOutUsedCounts(bool alongLength, int kerf)
{
    const int axis = alongLength ? 1 : 0;
    int used = 0;
    if (m_content != nullptr)
    {
        OptLayout* beyond = alongLength ? m_sideRegion : m_lowerRegion;
        OptLayout* across = alongLength ? m_lowerRegion : m_sideRegion;
        const int beyondUsed = beyond != nullptr ? beyond->RememberedUsedCounts(alongLength, kerf) : 0;
        const int contentExtent = Counts(alongLength ? m_content->m_length : m_content->m_width);
        const int alongContent = contentExtent + beyondUsed + (beyondUsed > Eps ? kerf : 0);
        used =
            std::max(alongContent, across != nullptr ? across->RememberedUsedCounts(alongLength, kerf) : 0);
    }
    m_usedCounts[axis] = used;
    m_usedKerf[axis] = kerf;
    m_usedKnown[axis] = true;
    return used;
}

bool OptLayout::RemembersUsedCounts(bool alongLength, int kerf, int& counts) const
{
    const int axis = alongLength ? 1 : 0;
    if (!m_usedKnown[axis] || m_usedKerf[axis] != kerf)
        return false;
    counts = m_usedCounts[axis];
    assert(counts == UsedCounts(alongLength, kerf));
    return true;
}

OptLayout* OptLayout::NextTrialNode()
{
    return NextWith(this, [](OptLayout* node, int depth) { return Descend(node, depth); });
}

OptLayout* OptLayout::FirstTrialNode()
{
    return Descend(this, 1);
}

OptLayout* OptLayout::Descend(OptLayout* node, int depth)
{
    return DescendWith(node, depth, [](OptLayout* at, int atDepth) {
        at->SetDepth(atDepth);
        return true;
    });
}

namespace
{

// Descend, reading the depths it would write: null with keeps false at the first it would change.
const OptLayout* DescendAsItStands(const OptLayout* node, int depth, bool& keeps)
{
    return DescendWith(node, depth, [&keeps](const OptLayout* at, int atDepth) {
        if (at->GetDepth() == atDepth)
            return true;
        keeps = false;
        return false;
    });
}

} // namespace

const OptLayout* OptLayout::FirstTrialNodeAsItStands(bool& keeps) const
{
    return DescendAsItStands(this, 1, keeps);
}

const OptLayout* OptLayout::NextTrialNodeAsItStands(bool& keeps) const
{
    return NextWith(
        this, [&keeps](const OptLayout* node, int depth) { return DescendAsItStands(node, depth, keeps); });
}

OptLayout* OptLayout::FindNodeOfPart(const PartProxy* part)
{
    for (OptLayout* child : {m_content, m_sideRegion, m_lowerRegion})
    {
        if (child == nullptr)
            continue;
        if (OptLayout* found = child->FindNodeOfPart(part))
            return found;
    }
    return nullptr;
}

OptLayout* OptLayout::FindNodeOfPlacedPart(const PlacedPart* placed)
{
    for (OptLayout* child : {m_content, m_sideRegion, m_lowerRegion})
    {
        if (child == nullptr)
            continue;
        if (OptLayout* found = child->FindNodeOfPlacedPart(placed))
            return found;
    }
    return nullptr;
}

const StockProxy* OptLayout::GetStock() const
{
    return m_root != nullptr ? m_root->GetStock() : nullptr;
}

void OptLayout::SetRotation(int) {}

void OptLayout::ReplacePart(const PartProxy*, int) {}

void OptLayout::SetPosition(int x, int y)
{
    NoteTreeChange();
    m_x = x;
    m_y = y;
}

void OptLayout::SetParent(OptLayout* parent)
{
    // The sheet it leaves and the sheet it joins both change.
    NoteTreeChange();
    m_parent = parent;
    AdoptRoot(parent != nullptr ? parent->m_root : nullptr);
}

void OptLayout::AdoptRoot(OptTopLevelLayout* root)
{
    if (m_root == root)
        return;
    m_root = root;
    NoteTreeChange();
    // The subtree's candidates may hold group information from where they were.
    if (root != nullptr)
        root->NoteGroupInformation();
    EachChild(m_content, m_sideRegion, m_lowerRegion, [&](OptLayout* child) { child->AdoptRoot(root); });
}

void OptLayout::SetStripStyle(int stripDirection, bool second)
{
    NoteTreeChange();
    m_cutState.styleMarker = second ? 2 : 1;
    m_cutState.stripDirection = stripDirection;
}

void OptLayout::SetOffCutStyle(bool bottom)
{
    NoteTreeChange();
    m_cutState.stripDirection = 0;
    m_cutState.styleMarker = bottom ? 4 : 3;
}

void OptLayout::RegisterPlacedPart(PlacedPart* placed)
{
    // The parent chain ends at the sheet; the cached sheet pointer is the same place.
    if (m_root != nullptr && m_root != this)
        m_root->RegisterPlacedPart(placed);
}

void OptLayout::CollectPlacedParts(std::vector<const PlacedPart*>& out) const
{
    EachChild(m_content, m_lowerRegion, m_sideRegion,
              [&](const OptLayout* child) { child->CollectPlacedParts(out); });
}

void OptLayout::CollectParts(std::vector<const PartProxy*>& out) const
{
    EachChild(m_content, m_lowerRegion, m_sideRegion,
              [&](const OptLayout* child) { child->CollectParts(out); });
}

void OptLayout::RefreshPlacedParts(std::vector<const PlacedPart*>& out)
{
    EachChild(m_content, m_lowerRegion, m_sideRegion,
              [&](OptLayout* child) { child->RefreshPlacedParts(out); });
}

void OptLayout::Clear()
{
    ClearFreeRects();
    DeleteChildren();
}

void OptLayout::DeleteChildren()
{
    NoteTreeChange();
    delete m_content;
    delete m_sideRegion;
    delete m_lowerRegion;
    m_content = nullptr;
    m_sideRegion = nullptr;
    m_lowerRegion = nullptr;
}

void OptLayout::CollectFreeRects(bool recurse)
{
    m_usedKnown[0] = false;
    m_usedKnown[1] = false;
    // The children first, so that the node's own candidates read what the children remember
    // after their rebuild.
    if (recurse)
    {
        EachChild(m_sideRegion, m_lowerRegion, m_content,
                  [&](OptLayout* child) { child->CollectFreeRects(true); });
    }
    CFreeRectangle::BuildOwnFreeRects(this);
    m_ownChanged = true;
    if (m_root != this)
        return;
    // Every rebuild ends at the sheet, so the sheet's list is written here, once per change:
    // the nodes that did not change since the last listing take their old ranges whole.
    OptTopLevelLayout* sheet = m_root;
    m_listedOffset = 0;
    m_listedUnder = 0;
    CandidateList& spare = sheet->m_spareFreeRects;
    spare.clear();
    spare.Reserve(sheet->m_freeRects.size() + OwnCandidates::Capacity);
    ListInto(spare, sheet->m_freeRects.data(), m_listKey != 0 ? 0 : NoRange, ListKeys());
    sheet->m_freeRects.swap(spare);
}

bool OptLayout::ListedWhereItStands(std::size_t& start) const
{
    const OptTopLevelLayout* sheet = m_root;
    if (sheet == nullptr || sheet == this || sheet->m_listKey == 0)
        return false;
    start = 0;
    for (const OptLayout* node = this; node != sheet; node = node->m_parent)
    {
        const OptLayout* parent = node->m_parent;
        if (parent == nullptr || parent->m_ownChanged || node->m_listedUnder != parent->m_listKey)
            return false;
        start += node->m_listedOffset;
    }
    return start + m_listedCount <= sheet->m_freeRects.size();
}

void OptLayout::ListInto(CandidateList& out, CFreeRectangle* const* old, std::size_t oldStart,
                         std::uint64_t& keys)
{
    const std::size_t start = out.size();
    const std::uint64_t oldKey = oldStart != NoRange ? m_listKey : 0;
    const std::uint64_t key = ++keys;
    out.Append(m_ownFreeRects.begin(), m_ownFreeRects.size());
    for (OptLayout* child : {m_sideRegion, m_lowerRegion, m_content})
    {
        if (child == nullptr)
            continue;
        // A child listed under this node's last listing stands where it stood then.
        const bool placed = oldKey != 0 && child->m_listedUnder == oldKey;
        const std::size_t childOld = placed ? oldStart + child->m_listedOffset : NoRange;
        child->m_listedOffset = static_cast<std::uint32_t>(out.size() - start);
        child->m_listedUnder = key;
        // Nothing below an unchanged child changed either: every change rebuilds the nodes
        // above it.
        if (placed && !child->m_ownChanged)
            out.Append(old + childOld, child->m_listedCount);
        else if (child->m_content == nullptr && child->m_sideRegion == nullptr &&
                 child->m_lowerRegion == nullptr)
            child->ListLeaf(out, ++keys);
        else
            child->ListInto(out, old, childOld, keys);
    }
    m_listKey = key;
    m_listedCount = static_cast<std::uint32_t>(out.size() - start);
    m_listedOwn = static_cast<std::uint8_t>(m_ownFreeRects.size());
    m_ownChanged = false;
}

void OptLayout::ListLeaf(CandidateList& out, std::uint64_t key)
{
    const std::size_t own = m_ownFreeRects.size();
    out.Append(m_ownFreeRects.begin(), own);
    // A new listing all the same: a child that comes later must not pass for one listed here.
    m_listKey = key;
    m_listedCount = static_cast<std::uint32_t>(own);
    m_listedOwn = static_cast<std::uint8_t>(own);
    m_ownChanged = false;
}

FreeRectRange OptLayout::GetSubtreeFreeRects() const
{
    if (m_root == nullptr)
        return {};
    std::size_t offset = 0;
    const OptLayout* node = this;
    for (; node != m_root; node = node->m_parent)
    {
        // A node is in the list where its listing and its parent's agree.
        if (node->m_parent == nullptr || node->m_ownChanged ||
            node->m_listedUnder != node->m_parent->m_listKey)
        {
            assert(!"a node's candidates are read before its sheet listed them");
            return {};
        }
        offset += node->m_listedOffset;
    }
    const CandidateList& list = m_root->m_freeRects;
    assert(offset + m_listedCount <= list.size());
    return FreeRectRange(list.data() + offset, m_root == this ? list.size() : m_listedCount);
}

void OptLayout::Translate(int dx, int dy)
{
    NoteTreeChange();
    EachChild(m_content, m_sideRegion, m_lowerRegion, [&](OptLayout* child) { child->Translate(dx, dy); });
    m_x += dx;
    m_y += dy;
}

void OptLayout::ShiftBy(int dx, int dy)
{
    NoteTreeChange();
    EachChild(m_content, m_sideRegion, m_lowerRegion, [&](OptLayout* child) { child->ShiftBy(dx, dy); });
    m_x += dx;
    m_y += dy;
}

void OptLayout::RefreshFreeRectsUpward(bool recurse)
{
    std::size_t start = 0;
    if (!ListedWhereItStands(start))
    {
        CollectFreeRects(recurse);
        if (m_parent != nullptr)
            m_parent->RefreshFreeRectsUpward(false);
        return;
    }
    // The node's range is written afresh; above it only the ancestors' own candidates change,
    // each at the front of its range, so the sheet's list changes in those places only.
    const std::size_t oldCount = m_listedCount;
    CollectFreeRects(recurse);
    OptTopLevelLayout* sheet = m_root;
    CandidateList& list = sheet->m_freeRects;
    CandidateList& spare = sheet->m_spareFreeRects;
    spare.clear();
    ListInto(spare, list.data(), start, ListKeys());
    list.Splice(start, oldCount, spare.size());
    CandidateList::Write(spare.data(), spare.size(), list.data() + start);
    std::ptrdiff_t delta = static_cast<std::ptrdiff_t>(spare.size()) - static_cast<std::ptrdiff_t>(oldCount);
    OptLayout* child = this;
    for (OptLayout* node = m_parent; node != nullptr; child = node, node = node->m_parent)
    {
        // What CollectFreeRects(false) does, with the node's range kept where it is.
        node->m_usedKnown[0] = false;
        node->m_usedKnown[1] = false;
        CFreeRectangle::BuildOwnFreeRects(node);
        start -= child->m_listedOffset;
        const std::size_t own = node->m_ownFreeRects.size();
        list.Splice(start, node->m_listedOwn, own);
        CandidateList::Write(node->m_ownFreeRects.begin(), own, list.data() + start);
        const std::ptrdiff_t ownDelta = static_cast<std::ptrdiff_t>(own) - node->m_listedOwn;
        // The children's offsets follow: all move with the own candidates, those after the
        // changed child (in list order: side region, lower region, content) with it too. Most
        // rebuilds above a placement keep both sizes.
        if (ownDelta != 0 || delta != 0)
        {
            std::ptrdiff_t shift = ownDelta;
            const auto follow = [&shift, child, delta](OptLayout* c) {
                if (c == nullptr)
                    return;
                c->m_listedOffset = static_cast<std::uint32_t>(c->m_listedOffset + shift);
                if (c == child)
                    shift += delta;
            };
            follow(node->m_sideRegion);
            follow(node->m_lowerRegion);
            follow(node->m_content);
        }
        delta += ownDelta;
        node->m_listedCount = static_cast<std::uint32_t>(node->m_listedCount + delta);
        node->m_listedOwn = static_cast<std::uint8_t>(own);
    }
    assert(sheet->m_listedCount == list.size());
}

bool OptLayout::ComputeRegion(int dir, int rot, int kind, bool check, OptDim& width, OptDim& length, int& x,
                              int& y) const
{
    if (m_content == nullptr)
        return false;
    int cw = Counts(m_content->m_width);
    int cl = Counts(m_content->m_length);
    // A candidate may assume the content turned the other way.
    if (rot != m_content->GetRotation())
        std::swap(cw, cl);
    return ComputeRegionFor(cw, cl, dir, kind, check, width, length, x, y);
}

bool OptLayout::ComputeRegionFor(int cw, int cl, int dir, int kind, bool check, OptDim& width, OptDim& length,
                                 int& x, int& y) const
{
    return ComputeRegionWith(cw, cl, dir, kind, check, Counts(GetKerf()), Counts(GetPartPadding()), width,
                             length, x, y);
}

void OptLayout::DeleteRegion(OptLayout*& region)
{
    const bool heldParts = region->m_content != nullptr;
    NoteTreeChange();
    delete region;
    region = nullptr;
    // The sheet's lists point into the deleted subtree.
    if (heldParts && m_root != nullptr)
        m_root->RebuildLists();
}

void OptLayout::ShrinkWidth(const OptDim& amount)
{
    auto shrink = [this, &amount](OptLayout*& region) {
        if (region == nullptr)
            return;
        if (Counts(amount) + Eps < Counts(region->m_width))
            region->NarrowWidth(amount);
        else
            DeleteRegion(region);
    };
    shrink(m_lowerRegion);
    if (m_cutState.direction == 2)
        shrink(m_sideRegion);
}

void OptLayout::ShrinkLength(const OptDim& amount)
{
    auto shrink = [this, &amount](OptLayout*& region) {
        if (region == nullptr)
            return;
        if (Counts(amount) + Eps < Counts(region->m_length))
            region->NarrowLength(amount);
        else
            DeleteRegion(region);
    };
    shrink(m_sideRegion);
    if (m_cutState.direction == 1)
        shrink(m_lowerRegion);
}

void OptLayout::NarrowWidth(const OptDim& amount)
{
    NoteTreeChange();
    m_width -= amount;
    ShrinkWidth(amount);
}

void OptLayout::NarrowLength(const OptDim& amount)
{
    NoteTreeChange();
    m_length -= amount;
    ShrinkLength(amount);
}

void OptLayout::GrowWidth(const OptDim& amount)
{
    if (std::abs(Counts(amount)) <= Eps)
        return;
    NoteTreeChange();
    m_width += amount;
    if (m_lowerRegion != nullptr)
    {
        m_lowerRegion->GrowWidth(amount);
    }
    else if (m_content != nullptr)
    {
        OptDim width;
        OptDim length;
        int x = 0;
        int y = 0;
        if (ComputeRegion(m_cutState.direction, m_content->GetRotation(), 2, false, width, length, x, y))
            SetLowerRegion(new OptLayout(x, y, width, length, this, m_cutState.DeriveChild(2)));
    }
    if (m_cutState.direction == 2 && m_sideRegion != nullptr)
        m_sideRegion->GrowWidth(amount);
}

void OptLayout::GrowLength(const OptDim& amount)
{
    if (std::abs(Counts(amount)) <= Eps)
        return;
    NoteTreeChange();
    m_length += amount;
    if (m_sideRegion != nullptr)
    {
        m_sideRegion->GrowLength(amount);
    }
    else if (m_content != nullptr)
    {
        OptDim width;
        OptDim length;
        int x = 0;
        int y = 0;
        if (ComputeRegion(m_cutState.direction, m_content->GetRotation(), 1, false, width, length, x, y))
            SetSideRegion(new OptLayout(x, y, width, length, this, m_cutState.DeriveChild(1)));
    }
    if (m_cutState.direction == 1 && m_lowerRegion != nullptr)
        m_lowerRegion->GrowLength(amount);
}

void OptLayout::MoveFrom(OptLayout* other)
{
    MoveFromImpl(other, true);
}

void OptLayout::MoveFromImpl(OptLayout* other, bool rebuild)
{
    if (other == nullptr || other == this)
        return;
    NoteTreeChange();
    other->NoteTreeChange();
    m_width = other->m_width;
    m_length = other->m_length;
    m_x = other->m_x;
    m_y = other->m_y;
    m_cutState = other->m_cutState;
    m_depth = other->m_depth;
    m_stripWidth = other->m_stripWidth;
    TakeChildrenFrom(other);
    if (rebuild)
        CollectFreeRects(true);
}

void OptLayout::TakeChildrenFrom(OptLayout* other)
{
    if (other == nullptr || other == this)
        return;
    DeleteChildren();
    other->NoteTreeChange();
    m_content = std::exchange(other->m_content, nullptr);
    m_sideRegion = std::exchange(other->m_sideRegion, nullptr);
    m_lowerRegion = std::exchange(other->m_lowerRegion, nullptr);
    EachChild(m_content, m_sideRegion, m_lowerRegion, [&](OptLayout* child) { child->SetParent(this); });
}

void OptLayout::SetPositions(int x, int y)
{
    SetPosition(x, y);
    if (m_content == nullptr)
        return;
    const int kerf = Counts(GetKerf());
    m_content->SetPositions(x, y);
    if (m_lowerRegion != nullptr)
        m_lowerRegion->SetPositions(x, y + Counts(m_content->m_width) + kerf);
    if (m_sideRegion != nullptr)
        m_sideRegion->SetPositions(x + Counts(m_content->m_length) + kerf, y);
}

void OptLayout::RederiveChildStates()
{
    NoteTreeChange();
    const int stage = m_cutState.stage;
    const int direction = m_cutState.direction;
    if (m_content != nullptr)
    {
        m_content->m_cutState.stage = stage;
        m_content->m_cutState.inheritedDirection = direction;
    }
    if (m_sideRegion != nullptr)
    {
        m_sideRegion->m_cutState.stage = stage + (direction == 1 ? 1 : 0);
        m_sideRegion->m_cutState.inheritedDirection = 2;
    }
    if (m_lowerRegion != nullptr)
    {
        m_lowerRegion->m_cutState.stage = stage + (direction == 2 ? 1 : 0);
        m_lowerRegion->m_cutState.inheritedDirection = 1;
    }
}

void OptLayout::SetStripWidthBelow(const OptDim& stripWidth)
{
    NoteTreeChange();
    m_stripWidth = stripWidth;
    EachChild(m_content, m_sideRegion, m_lowerRegion,
              [&](OptLayout* child) { child->SetStripWidthBelow(stripWidth); });
}

int OptLayout::StripCount() const
{
    auto chain = [](const OptLayout* node) {
        int count = 1;
        while (node->m_cutState.direction == 1 && node->m_lowerRegion != nullptr)
        {
            ++count;
            node = node->m_lowerRegion;
        }
        return count;
    };
    const StockProxy* stock = GetStock();
    const bool withGrain = m_root != nullptr && stock != nullptr &&
                           m_root->GetRules().GetFirstCutSpecification() == FirstCutWithGrain;
    if (withGrain)
        return chain(this);
    if (m_cutState.direction == 2 && m_sideRegion != nullptr)
        return chain(m_sideRegion) + 1;
    return 1;
}

void OptLayout::TakeParts(std::vector<const PartProxy*>& out)
{
    OptTopLevelLayout* root = m_root;
    // In a sheet every candidate is rebuilt below, each node's replacing its own.
    if (root == nullptr)
        ClearFreeRects();
    CollectParts(out);
    Clear();
    // A sheet's own Clear leaves its lists, index and candidates as these rebuilds would.
    if (root != nullptr && root != this)
    {
        root->RebuildLists();
        root->CollectFreeRects(true);
    }
}

void OptLayout::ClearFreeRects()
{
    for (CFreeRectangle* rect : m_ownFreeRects)
        delete rect;
    m_ownFreeRects.clear();
    m_ownChanged = true;
    if (m_root == this)
    {
        m_root->m_freeRects.clear();
        m_listKey = 0;
    }
    EachChild(m_content, m_sideRegion, m_lowerRegion, [&](OptLayout* child) { child->ClearFreeRects(); });
}

void OptLayout::SetContent(OptLayout* content)
{
    if (content == m_content)
        return;
    NoteTreeChange();
    delete m_content;
    m_content = content;
    if (content != nullptr)
        content->SetParent(this);
}

void OptLayout::SetSideRegion(OptLayout* region)
{
    if (region == m_sideRegion)
        return;
    NoteTreeChange();
    delete m_sideRegion;
    m_sideRegion = region;
    if (region != nullptr)
        region->SetParent(this);
}

void OptLayout::SetLowerRegion(OptLayout* region)
{
    if (region == m_lowerRegion)
        return;
    NoteTreeChange();
    delete m_lowerRegion;
    m_lowerRegion = region;
    if (region != nullptr)
        region->SetParent(this);
}

OptLayout* OptLayout::ReleaseContent()
{
    NoteTreeChange();
    OptLayout* child = std::exchange(m_content, nullptr);
    if (child != nullptr)
        child->SetParent(nullptr);
    return child;
}

OptLayout* OptLayout::ReleaseSideRegion()
{
    NoteTreeChange();
    OptLayout* child = std::exchange(m_sideRegion, nullptr);
    if (child != nullptr)
        child->SetParent(nullptr);
    return child;
}

OptLayout* OptLayout::ReleaseLowerRegion()
{
    NoteTreeChange();
    OptLayout* child = std::exchange(m_lowerRegion, nullptr);
    if (child != nullptr)
        child->SetParent(nullptr);
    return child;
}

OptDim OptLayout::GetKerf() const
{
    return m_root != nullptr ? m_root->GetRules().GetKerf() : OptDim::Zero;
}

OptDim OptLayout::GetPartPadding() const
{
    return m_root != nullptr ? m_root->GetRules().GetPartPadding() : OptDim::Zero;
}

} // namespace optimization
