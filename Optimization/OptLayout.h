#pragma once

#include "Optimization/CutState.h"
#include "Optimization/NodePool.h"
#include "Optimization/OptDim.h"
#include "Optimization/OwnCandidates.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace optimization
{

class CandidateList;
class CFreeRectangle;
class CuttingRules;
class OptTopLevelLayout;
class PlacedPart;
struct PartProxy;
struct StockProxy;

using FreeRectList = NodeList<CFreeRectangle*>;
// A node's candidates: one range of its sheet's list.
using FreeRectRange = std::span<CFreeRectangle* const>;

// One node of a guillotine layout tree: at most one content at the node's origin corner and at
// most two remainder regions that one saw cut separates from it. The side region lies beyond the
// content along x, the lower region beyond it along y. A node without content has no regions.
// The tree owns its children; the root is an OptTopLevelLayout.
class OptLayout
{
public:
    OptLayout();
    // Every node made while placing is made this way; it offers its candidates at once.
    OptLayout(int x, int y, const OptDim& width, const OptDim& length, OptLayout* parent,
              const CutState& cutState);
    // Empty replacement nodes and the root; offers nothing until its candidates are collected.
    OptLayout(const OptDim& width, const OptDim& length);
    virtual ~OptLayout();

    OptLayout(const OptLayout&) = delete;
    OptLayout& operator=(const OptLayout&) = delete;

    // Tree nodes and sheets come from a per-thread pool (see NodePool).
    static void* operator new(std::size_t size) { return NodePool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { NodePool::Release(block, size); }

    // A deep copy of the subtree under newParent; when this node is tracked, tracked becomes the
    // copy. The copy offers no candidates until its sheet collects them (the sheet's copy does).
    // The copy of emptied, when it lies in the subtree, gets none of its children.
    virtual OptLayout* Clone(OptLayout* newParent, OptLayout*& tracked,
                             const OptLayout* emptied = nullptr) const;
    virtual int IsContainer() const;
    // A leaf holding one placed part (an OptPartLayout); IsContainer answers 0 exactly for these.
    bool IsPartNode() const { return m_isPart; }
    virtual bool ForbidsRotation() const;
    virtual bool RequiresRotation() const;
    virtual int RotationBreaksGridChoice(int rot) const;
    virtual int RotationBreaksAlignment(int rot) const;
    virtual int HasAlignedNeighbour() const;
    virtual const PartProxy* GetPart() const;
    virtual int GetRotation() const;
    virtual int GetExactFit() const;
    // The sheet this node belongs to, or null for a node that hangs in no sheet (a sheet is its
    // own). Inline: every candidate rebuild and rating asks.
    const OptTopLevelLayout* GetTopLevel() const { return m_root; }
    OptTopLevelLayout* GetTopLevel() { return m_root; }
    virtual bool IsEmptyTopLevel() const;
    virtual bool IsEmpty() const;
    virtual OptDim GetUsedExtent(bool alongLength) const;
    // The next node of the alternative-cut trial walk, null after the root.
    virtual OptLayout* NextTrialNode();
    // The node whose content is the part's (first) node, searching content, side, lower region.
    virtual OptLayout* FindNodeOfPart(const PartProxy* part);
    virtual OptLayout* FindNodeOfPlacedPart(const PlacedPart* placed);
    virtual const StockProxy* GetStock() const;
    virtual void SetRotation(int rot);
    virtual void ReplacePart(const PartProxy* part, int rot);
    virtual void SetPosition(int x, int y);
    virtual void SetParent(OptLayout* parent);
    virtual void SetStripStyle(int stripDirection, bool second);
    virtual void SetOffCutStyle(bool bottom);
    virtual void RegisterPlacedPart(PlacedPart* placed);
    // Content, lower region, side region.
    virtual void CollectPlacedParts(std::vector<const PlacedPart*>& out) const;
    virtual void CollectParts(std::vector<const PartProxy*>& out) const;
    virtual void RefreshPlacedParts(std::vector<const PlacedPart*>& out);
    // Deletes the subtree's candidates and the node's content and regions.
    virtual void Clear();
    // Rebuilds this node's own candidates, the children's first when recurse is set; on the
    // sheet itself, the sheet's list follows. The list holds every node's subtree as one range:
    // own candidates first, then side region, lower region, content.
    virtual void CollectFreeRects(bool recurse);
    virtual void Translate(int dx, int dy);
    virtual void RefreshFreeRectsUpward(bool recurse);

    // The geometry of the side (kind 1) or lower (kind 2) region of this node for cut direction
    // dir with its content assumed in orientation rot; false when there is no such region.
    bool ComputeRegion(int dir, int rot, int kind, bool check, OptDim& width, OptDim& length, int& x,
                       int& y) const;

    // Places part into node as the candidate r says; returns the node that received the part
    // (null when r names a region that cannot be made). r may be deleted on the way: nothing of
    // it is read after the tree changed.
    static OptLayout* Place(OptLayout* node, const PartProxy* part, CFreeRectangle& r);
    // Places the iso-dimension group r carries, copy after copy.
    static void PlaceGroup(OptLayout* node, CFreeRectangle& r);
    // content (owned from now on) becomes the root's content, cut in direction dir.
    static void Reseat(OptTopLevelLayout* root, OptLayout* content, int dir);

    // Narrow or delete the regions after an extension; GrowWidth/GrowLength widen the node.
    void ShrinkWidth(const OptDim& amount);
    void ShrinkLength(const OptDim& amount);
    // The narrowing rule applied to this node itself: its extent shrinks, then its regions.
    void NarrowWidth(const OptDim& amount);
    void NarrowLength(const OptDim& amount);
    void GrowWidth(const OptDim& amount);
    void GrowLength(const OptDim& amount);
    // Takes over other's geometry, state and children; other keeps no tree.
    void MoveFrom(OptLayout* other);
    // Takes over other's children only (other keeps no tree); geometry and state stay.
    void TakeChildrenFrom(OptLayout* other);
    void SetPositions(int x, int y);
    void RederiveChildStates();
    void SetStripWidthBelow(const OptDim& stripWidth);
    // Successive rip strips along the sheet's chain of lower regions (meant for the root).
    int StripCount() const;
    // Empties this node into out (one entry per copy) and rebuilds the sheet's lists.
    void TakeParts(std::vector<const PartProxy*>& out);
    void ClearFreeRects();

    // Start of the trial walk (meant for the root): Descend(this, 1).
    OptLayout* FirstTrialNode();
    // Sets the node's depth to depth and follows active regions down to depth 6.
    static OptLayout* Descend(OptLayout* node, int depth);
    // FirstTrialNode and NextTrialNode for a tree the walk would leave as it is: they write no
    // depth, and give null with keeps false at the first node whose depth the walk would change.
    const OptLayout* FirstTrialNodeAsItStands(bool& keeps) const;
    const OptLayout* NextTrialNodeAsItStands(bool& keeps) const;

    const OptDim& GetWidth() const { return m_width; }
    const OptDim& GetLength() const { return m_length; }
    void SetWidth(const OptDim& width)
    {
        NoteTreeChange();
        m_width = width;
    }
    void SetLength(const OptDim& length)
    {
        NoteTreeChange();
        m_length = length;
    }
    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    const CutState& GetCutState() const { return m_cutState; }
    // For a change of the cut state in place; the reference is for writing at once, not to keep.
    CutState& ChangeCutState()
    {
        NoteTreeChange();
        return m_cutState;
    }
    void SetCutState(const CutState& cutState)
    {
        NoteTreeChange();
        m_cutState = cutState;
    }
    int GetDirection() const { return m_cutState.direction; }
    const OptDim& GetStripWidth() const { return m_stripWidth; }
    void SetStripWidth(const OptDim& stripWidth)
    {
        NoteTreeChange();
        m_stripWidth = stripWidth;
    }
    OptLayout* GetContent() const { return m_content; }
    OptLayout* GetSideRegion() const { return m_sideRegion; }
    OptLayout* GetLowerRegion() const { return m_lowerRegion; }
    OptLayout* GetParent() const { return m_parent; }
    int GetDepth() const { return m_depth; }
    // The trial walk writes every depth again before each look-up of its memos: only a new value
    // is a change.
    void SetDepth(int depth)
    {
        if (depth == m_depth)
            return;
        NoteTreeChange();
        m_depth = depth;
    }
    // The subtree's range of the sheet's list (the sheet's hides this with the list itself);
    // empty for a node in no sheet. Valid once the sheet has collected after the last change.
    FreeRectRange GetSubtreeFreeRects() const;
    OwnCandidates& GetOwnFreeRects() { return m_ownFreeRects; }
    const OwnCandidates& GetOwnFreeRects() const { return m_ownFreeRects; }
    // Meant for the root: set when a candidate of the sheet may hold group information (a group
    // evaluation, or nodes coming from elsewhere), so that the reset after a placement passes by
    // a sheet whose candidates hold none. Taking it clears it.
    void NoteGroupInformation() { m_groupInformation = true; }
    bool TakeGroupInformation() { return std::exchange(m_groupInformation, false); }

    // Each replaces (and deletes) what the node held and re-parents the new child.
    void SetContent(OptLayout* content);
    void SetSideRegion(OptLayout* region);
    void SetLowerRegion(OptLayout* region);
    // Each hands the child to the caller; the node no longer holds it.
    OptLayout* ReleaseContent();
    OptLayout* ReleaseSideRegion();
    OptLayout* ReleaseLowerRegion();

    // Kerf and padding of the sheet's rules; Zero for a node in no sheet.
    OptDim GetKerf() const;
    OptDim GetPartPadding() const;

    // UsedCounts, remembered per axis until the node's candidates are rebuilt: every change of a
    // tree rebuilds the candidates of the nodes it touches and of their ancestors, so what a node
    // remembers stays true. Only the candidate rebuilds ask, on a sheet no other thread reads.
    // Inline: a rebuild asks every node on its way, and most of them remember.
    int RememberedUsedCounts(bool alongLength, int kerf)
    {
        const int axis = alongLength ? 1 : 0;
        if (m_usedKnown[axis] && m_usedKerf[axis] == kerf)
        {
            assert(m_usedCounts[axis] == UsedCounts(alongLength, kerf));
            return m_usedCounts[axis];
        }
        return WorkOutUsedCounts(alongLength, kerf);
    }
    // What the node remembers for the axis and kerf, if anything; it only reads, so the trials'
    // threads may ask side by side.
    bool RemembersUsedCounts(bool alongLength, int kerf, int& counts) const;
    // GetUsedExtent of a container in counts, worked out afresh.
    int FreshUsedCounts(bool alongLength, int kerf) const { return UsedCounts(alongLength, kerf); }

    // The region geometry of ComputeRegion for content extents cw (along y) and cl (along x).
    bool ComputeRegionFor(int cw, int cl, int dir, int kind, bool check, OptDim& width, OptDim& length,
                          int& x, int& y) const;
    // The same with the sheet's kerf and part padding (in counts) given, for a caller that asks
    // for every region of a node at once (inline: every candidate rebuild asks it per split).
    bool ComputeRegionWith(int cw, int cl, int dir, int kind, bool check, int kerf, int padding,
                           OptDim& width, OptDim& length, int& x, int& y) const
    {
        constexpr int eps = OptDim::INTERNAL_EPSILON;
        const int remW = m_width.ToEncodedInt() - cw;
        const int remL = m_length.ToEncodedInt() - cl;
        if (check && (remW < -eps || remL < -eps))
            return false;
        const int remWk = remW - kerf;
        const int remLk = remL - kerf;
        if (check)
        {
            if (kind == 2 && !(remWk > 2 * padding + eps))
                return false;
            if (kind == 1 && !(remLk > 2 * padding + eps))
                return false;
        }
        if (kind == 1)
        {
            const int regionLength = remLk < -eps ? 0 : remLk;
            if (regionLength <= eps)
                return false;
            x = m_x + cl + kerf;
            y = m_y;
            length = OptDim::FromInternalRep(regionLength);
            width = dir == 1 ? OptDim::FromInternalRep(cw) : m_width;
            return true;
        }
        if (kind == 2)
        {
            const int regionWidth = remWk < -eps ? 0 : remWk;
            if (regionWidth <= eps)
                return false;
            x = m_x;
            y = m_y + cw + kerf;
            width = OptDim::FromInternalRep(regionWidth);
            length = dir == 1 ? m_length : OptDim::FromInternalRep(cl);
            return true;
        }
        return false;
    }

protected:
    // Every change of what a node holds or where it lies calls this before the next look-up of the
    // sheet's tree can happen: the sheet's tree stamp (see OptTopLevelLayout::GetTreeStamp) moves on.
    // A node in no sheet has no stamp to move; hanging it into a sheet moves that sheet's.
    void NoteTreeChange();
    // A value no sheet version had before.
    static std::uint64_t NewTreeStamp();
    // A region made while placing, without candidates: the placement collects them right after.
    static OptLayout* NewRegion(int x, int y, const OptDim& width, const OptDim& length, OptLayout* parent,
                                const CutState& cutState);
    // GetUsedExtent of a container in counts; regions are always containers.
    int UsedCounts(bool alongLength, int kerf) const;
    // RememberedUsedCounts for a node that remembers nothing for the axis and kerf.
    int WorkOutUsedCounts(bool alongLength, int kerf);
    // MoveFrom, optionally without rebuilding the candidates (the caller rebuilds them).
    void MoveFromImpl(OptLayout* other, bool rebuild);
    // Deletes a region; the sheet's lists follow when parts went with it.
    void DeleteRegion(OptLayout*& region);
    // The sheet pointer of the subtree follows its new parent.
    void AdoptRoot(OptTopLevelLayout* root);
    void DeleteChildren();
    // Writes the subtree's candidates to the end of out, in list order, and gives every node
    // below a new offset. old is the sheet's list before, oldStart this node's range in it
    // (NoRange when the node was not listed where it stands now); a child that did not change
    // takes its old range whole. Meant for the sheet's collect.
    void ListInto(CandidateList& out, CFreeRectangle* const* old, std::size_t oldStart, std::uint64_t& keys);
    // ListInto for a node without content or regions (inline in ListInto's loop: half the nodes
    // of a tree are parts).
    void ListLeaf(CandidateList& out, std::uint64_t key);
    // Whether the node's range in the sheet's list is where its listing says (every node above
    // unchanged since the list was written), and if so where it starts.
    bool ListedWhereItStands(std::size_t& start) const;
    static constexpr std::size_t NoRange = static_cast<std::size_t>(-1);
    // Shifts positions and placed records without rebuilding the sheet's lists.
    virtual void ShiftBy(int dx, int dy);
    // Place; with ancestorsLater, a split beside the content that needs no strip rule rebuilds
    // only the node and its new regions and sets deferred: the caller then rebuilds the
    // ancestors' candidates and lists, and resets the sheet's group information, before anything
    // reads them (they point at candidates deleted on the way).
    static OptLayout* PlaceIn(OptLayout* node, const PartProxy* part, CFreeRectangle& r, bool ancestorsLater,
                              bool& deferred);

    OptDim m_width;
    OptDim m_length;
    int m_x = 0;
    int m_y = 0;
    CutState m_cutState;
    OptDim m_stripWidth;
    OptLayout* m_content = nullptr;
    OptLayout* m_sideRegion = nullptr;
    OptLayout* m_lowerRegion = nullptr;
    OptLayout* m_parent = nullptr;
    OwnCandidates m_ownFreeRects;
    // Where the subtree stood when the sheet's list was last written: this node's listing (new at
    // every listing that rebuilt it, 0 for none), its parent's listing then, its range's offset
    // from the parent's range and its size. A child whose parent's listing is the one it was
    // listed under keeps its offset; own candidates rebuilt since make the node list afresh.
    std::uint64_t m_listKey = 0;
    std::uint64_t m_listedUnder = 0;
    std::uint32_t m_listedOffset = 0;
    std::uint32_t m_listedCount = 0;
    int m_depth = 0;
    // RememberedUsedCounts per axis (across, along the length) and the kerf it was worked out
    // with; a node made or copied remembers nothing.
    int m_usedCounts[2] = {0, 0};
    int m_usedKerf[2] = {0, 0};
    bool m_usedKnown[2] = {false, false};
    bool m_groupInformation = false;
    bool m_ownChanged = true;
    bool m_isPart = false;
    // How many of the node's range are its own candidates, as last listed.
    std::uint8_t m_listedOwn = 0;
    // Cached sheet of this node, so that the rating's alignment lookups need no walk up.
    OptTopLevelLayout* m_root = nullptr;
};

} // namespace optimization
