#pragma once

#include "Optimization/CandidateList.h"
#include "Optimization/CuttingRules.h"
#include "Optimization/ITopLevelLayout.h"
#include "Optimization/NodePool.h"
#include "Optimization/OptLayout.h"
#include "Optimization/ParLocalOpt.h"
#include "Optimization/PlacedEdgeIndex.h"
#include "Optimization/StockProxy.h"

#include "platform/core/Geometry.h"

#include <atomic>
#include <cassert>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace optimization
{

// The layout of one stock sheet: the root of a layout tree plus what belongs to the sheet as a
// whole (stock, part and placed lists, identical-copy links, failed-part mark, alternatives in
// other geometry styles, cut statistics). Used by one thread at a time; copying only reads the
// source, so several threads may copy one sheet at once.
class OptTopLevelLayout : public OptLayout, public ITopLevelLayout
{
public:
    // The same sheet laid out in other styles; an entry may be null. Shared by a sheet, its
    // identical copies and the copies handed out for them.
    using AlternativesMap =
        std::map<GeometryStyle, std::unique_ptr<OptTopLevelLayout>, std::less<GeometryStyle>,
                 NodeAllocator<std::pair<const GeometryStyle, std::unique_ptr<OptTopLevelLayout>>>>;

    OptTopLevelLayout(const ParLocalOpt& settings, const StockProxy* stock, int fromInventory);
    ~OptTopLevelLayout() override;

    // --- construction and copying
    // A new empty sheet with the same settings, stock, fromInventory, style and extents.
    std::unique_ptr<OptTopLevelLayout> CreateEmptyLike() const;
    // A deep copy with its own empty alternatives; when this sheet or one of its nodes is
    // tracked, tracked becomes its counterpart in the copy.
    std::unique_ptr<OptTopLevelLayout> CloneTopLevel(OptLayout*& tracked) const;
    std::unique_ptr<OptTopLevelLayout> CloneTopLevel() const;
    // CloneTopLevel for a copy whose candidates are rebuilt at once anyway (the trials empty a
    // node first): the copy offers none until its candidates are collected.
    std::unique_ptr<OptTopLevelLayout> CloneTopLevelWithoutCandidates(OptLayout*& tracked) const;
    // The same for a copy whose node emptied is emptied at once: its parts are not copied (none
    // when it is the sheet itself), and the copy's placed list and alignment index wait for the
    // rebuild that emptying makes (its part list still names every part until then).
    std::unique_ptr<OptTopLevelLayout> CloneTopLevelEmptying(OptLayout*& tracked,
                                                             const OptLayout* emptied) const;
    // CloneTopLevel; with share the copy uses this sheet's alternatives.
    std::unique_ptr<OptTopLevelLayout> CloneSharingAlternatives(bool share) const;
    // CloneSharingAlternatives(true) for a copy that is mostly dropped unread: it copies this
    // sheet's tree and builds its candidates when CollectPendingCandidates asks, not now; a copy
    // taken over whole by another sheet never does. Until then it holds the sheet's fields but no
    // tree (IsEmpty answers for the tree it will have), nothing may read or change its tree, and
    // this sheet must stay as it is.
    std::unique_ptr<OptTopLevelLayout> CloneDeferringCandidates() const;
    void CollectPendingCandidates();
    // Takes over other's tree, links, settings, stock and alternatives; other is left empty.
    void AssignFrom(OptTopLevelLayout* other);
    // The same, but this sheet keeps its own identical-copy count and alternatives.
    void AssignKeepingIdentity(OptTopLevelLayout* other);

    // --- lists and registration
    void RegisterPlacedPart(PlacedPart* placed) override;
    void Clear() override;
    // Sorted by part number, so two sheets with the same parts have equal lists.
    void SortPartList();
    void CopyPartList(std::vector<const PartProxy*>& out) const;
    const std::vector<const PartProxy*>& GetPartList() const { return m_partList; }
    // A part list without a tree (the parts a rebuild is to place); the next list rebuild from
    // the tree replaces it.
    void SetPartList(std::vector<const PartProxy*> parts)
    {
        m_partList = std::move(parts);
        RecountPartsArea();
    }
    // The listed parts' PartAreaWithSlack summed. The re-cut pass asks for it of every sheet for
    // every part it moves, while the lists change far more often in the trials: it is summed on
    // the first question after a change and kept until the next one.
    std::int64_t GetPartsAreaWithSlack() const
    {
        const std::int64_t kept = m_partsAreaWithSlack.load(std::memory_order_relaxed);
        assert(kept == UnknownArea || kept == PartsAreaWithSlackByWalk());
        return kept != UnknownArea ? kept : KeepPartsAreaWithSlack();
    }
    // The listed parts' TrialAreaOf summed, or NoTrialAreaSum when one of them counts less than
    // nothing: a trial for a part on this sheet is tried only when that sum and the part's own
    // fit the sheet, asked on every failed fill. Kept as the area with slack is.
    static constexpr std::int64_t NoTrialAreaSum = -2;
    std::int64_t GetPartsTrialArea() const
    {
        const std::int64_t kept = m_partsTrialArea.load(std::memory_order_relaxed);
        assert(kept == UnknownArea || kept == PartsTrialAreaByWalk());
        return kept != UnknownArea ? kept : KeepPartsTrialArea();
    }
    // Part list and placed list again from the tree.
    void RebuildLists();
    // The same after one placed record's rectangle changed from before to after and nothing else
    // did: the alignment index takes the one rectangle out and in again instead of being rebuilt.
    void RebuildListsAfterMoving(const CRect& before, const CRect& after);
    const OptDim& GetTrimmedWidth() const;
    const OptDim& GetTrimmedLength() const;
    void SetPartOrder(int partOrder);
    bool IsOffCutStock() const;
    // The stock's rules; default rules (zero kerf and padding) without a stock. Inline: every
    // candidate rebuild asks for the kerf.
    const CuttingRules& GetRules() const { return m_stock != nullptr ? m_stock->rules : DefaultRules(); }

    // --- the program's view
    bool IsIdenticalCopy() const override;
    const StockProxy* GetStock() const override;
    unsigned GetIdenticalCopiesCount() const override;
    GeometryStyle GetGeometryStyle() const override;
    bool HasLayoutForStyle(GeometryStyle style) const override;
    // A new copy owned by the caller; null for an empty or a missing entry.
    OptTopLevelLayout* GetLayoutForStyle(GeometryStyle style) const override;
    // The arrangement GetLayoutForStyle copies, for reads that need no copy; null as there.
    const OptTopLevelLayout* StoredLayoutForStyle(GeometryStyle style) const;
    // GetLayoutForStyle's copy with no candidates yet, for work that rebuilds the tree before
    // it searches (the copy's candidates would be the stored arrangement's).
    std::unique_ptr<OptTopLevelLayout> StoredCopyWithoutCandidates(GeometryStyle style) const;
    // The copy of the stored arrangement holds the arrangement's own failed-part mark and links'
    // count, which it takes from this sheet, so that what reads those answers for it alike.
    bool StoredCopyKeepsMarkAndCount(const OptTopLevelLayout& stored) const;
    const std::vector<const PlacedPart*>& GetPlacedParts() const override;
    int GetCutCount(bool withPadding) const override;
    double GetCutLength(bool withPadding) const override;

    // --- the root's answers to the tree's questions
    int IsContainer() const override;
    bool IsEmptyTopLevel() const override;
    bool IsEmpty() const override;
    OptLayout* NextTrialNode() override;
    void CollectFreeRects(bool recurse) override;
    // Every candidate of the sheet, each node's subtree one range of it.
    FreeRectRange GetSubtreeFreeRects() const { return m_freeRects.View(); }
    void SetOffCutStyle(bool bottom) override;
    void RefreshFreeRectsUpward(bool recurse) override;
    // Stores the present arrangement under the present style when that style has no entry
    // (with store), then turns the root into a strip root; returns the root's direction.
    virtual int ApplyStripStyle(bool ripFirst, bool second, bool store);
    void ApplyOffCutStyle(bool bottom);

    // --- identical copies and the failed-part chain
    // master null only clears the link; otherwise the sheet also shares the master's alternatives.
    void LinkAsCopyOf(OptTopLevelLayout* master);
    void Unlink();
    OptTopLevelLayout* GetIdenticalTo() const { return m_identicalTo; }
    // Plain field setters (the trials and the set copies keep the alternatives as they are).
    void SetIdenticalTo(OptTopLevelLayout* master);
    void SetIdenticalCopies(unsigned copies) { m_identicalCopies = copies; }
    // The mark lies at the end of the identicalTo chain and counts for every sheet of it.
    void MarkFailed(const PartProxy* part);
    // The sheet that holds the mark for this one.
    const OptTopLevelLayout* GetChainEnd() const { return ChainEnd(); }
    void ClearFailed();
    // Inline: every fill asks it of every sheet it walks, and most sheets repeat none.
    bool HasFailed(const PartProxy* part) const
    {
        return part != nullptr &&
               (m_identicalTo == nullptr ? m_failedPart : ChainEnd()->m_failedPart) == part;
    }
    const PartProxy* GetFailedPart() const;

    // --- alternatives and styles
    void ResetAlternatives();
    bool HasStyleEntry(GeometryStyle style) const;
    // The first stored style whose arrangement has the sheet's placed parts at the same corners
    // (StdLayout when none has); sorts the stored arrangements' placed lists in place.
    GeometryStyle FindIdenticalAlternativeStyle(const OptTopLevelLayout* sheet) const;
    bool NoStoredAlternativeMatches(const OptTopLevelLayout* sheet) const;
    void AdoptIdenticalAlternativeStyle();
    // Stores a copy of layout (null: an empty entry) under style; see the sheet's rules.
    void StoreAlternative(GeometryStyle style, const OptTopLevelLayout* layout);
    // The same for a layout the caller has no more use for: where a copy would be stored, the
    // layout itself is, made what the copy would be.
    void StoreAlternative(GeometryStyle style, std::unique_ptr<OptTopLevelLayout> layout);
    const std::shared_ptr<AlternativesMap>& GetAlternatives() const { return m_alternatives; }
    void ShareAlternativesOf(const OptTopLevelLayout* other);

    // --- statistics
    // 1 - part area / rough area; 1 without rough area, 0 when the parts exceed it.
    double WasteRatio() const;
    // Placed rectangles that end one kerf before rect's left on its bottom line, plus those that
    // end one kerf above its top on its right line. Inline: every rating asks it.
    int AlignmentCount(const CRect& rect) const
    {
        return m_edgeIndex.IsValid() ? m_edgeIndex.Count(rect) : AlignmentCountByWalk(rect);
    }
    int TotalAlignment() const;
    int EdgeAlignmentCount() const;

    // --- removal
    // Removes one copy per entry; copies at the ends of runs of the same part go first.
    void RemoveParts(std::vector<const PartProxy*> parts);
    // node's content (a part node) becomes an empty container of the same size.
    void EmptyNodeContent(OptLayout* node);
    // The run analysis of a part's copies: copies that end a run both in their row and in their
    // column, and runs of exactly two whose copies both end their runs the other way.
    unsigned CountCleanCopies(const PartProxy* part) const;
    unsigned CountRunPairs(const PartProxy* part) const;

    // --- sheet fields
    ParLocalOpt& GetLocalOpt() { return m_localOpt; }
    const ParLocalOpt& GetLocalOpt() const { return m_localOpt; }
    void SetLocalOpt(const ParLocalOpt& settings) { m_localOpt = settings; }
    int GetFromInventory() const { return m_fromInventory; }
    bool IsFromInventory() const { return m_fromInventory != 0; }
    void SetFromInventory(int fromInventory) { m_fromInventory = fromInventory; }
    int GetRestyled() const { return m_restyled; }
    void SetRestyled(int restyled) { m_restyled = restyled; }
    int GetSavedStyleMarker() const { return m_savedStyleMarker; }
    void SetSavedStyleMarker(int marker) { m_savedStyleMarker = marker; }
    // The placed rectangles changed outside a list rebuild; the alignment index is stale. A part
    // node's changes of its own part, turn and place reach the tree stamp here or through
    // RebuildLists.
    void OnPlacedRectsChanged()
    {
        NoteTreeChange();
        m_edgeIndex.Invalidate();
    }

    // Moves on with every change of the sheet's tree: any node's extents, place, depth, strip
    // width or cut state, which nodes hold which, and what the part nodes hold. A sheet never has
    // a stamp another sheet version had, so a reader who kept what the tree was under a stamp
    // need not compare the tree again while the stamp stays. The sheet's own fields (stock, part
    // list, settings) are not covered.
    std::uint64_t GetTreeStamp() const { return m_treeStamp; }

    // Orders parts by part number, then by their values; the address only separates proxies
    // that are the same in every respect.
    static bool PartIdentityLess(const PartProxy* lhs, const PartProxy* rhs);

private:
    // Without candidates: copies collect them once their tree is complete. A copy that shares
    // alternatives gets them here, so that it makes no map of its own only to drop it.
    OptTopLevelLayout(const ParLocalOpt& settings, const StockProxy* stock, int fromInventory, bool collect,
                      std::shared_ptr<AlternativesMap> alternatives = nullptr);
    std::unique_ptr<OptTopLevelLayout>
    MakeEmptyLike(bool collect, std::shared_ptr<AlternativesMap> alternatives = nullptr) const;
    // A copy of the arrangement stored for style, standing for this sheet; null for none.
    std::unique_ptr<OptTopLevelLayout> CopyOfStored(GeometryStyle style, bool collect) const;
    std::unique_ptr<OptTopLevelLayout>
    CloneImpl(OptLayout*& tracked, bool collect, const OptLayout* emptied = nullptr,
              std::shared_ptr<AlternativesMap> alternatives = nullptr) const;
    // CloneImpl in two steps: what belongs to the sheet as a whole, then the tree with the lists
    // and index that follow from it.
    void CopySheetFieldsFrom(const OptTopLevelLayout& source);
    void CopyTreeFrom(const OptTopLevelLayout& source, OptLayout*& tracked, const OptLayout* emptied);
    // A copy that holds source's tree as it stands (copiedAsItStands: nothing moved on the way)
    // takes source's tree stamp.
    void TakeStampIfSameTree(const OptTopLevelLayout& source, bool copiedAsItStands);
    // An empty map of alternatives; every new sheet and every reset makes one.
    static std::shared_ptr<AlternativesMap> NewAlternatives();
    // The sheet at the end of the identicalTo chain.
    const OptTopLevelLayout* ChainEnd() const;
    OptTopLevelLayout* ChainEnd();
    void RebuildEdgeIndex();
    // RebuildLists but for the alignment index.
    void RebuildPartLists();
    static const CuttingRules& DefaultRules();
    // AlignmentCount over the placed list, while the index is not valid.
    int AlignmentCountByWalk(const CRect& rect) const;
    int ForcedDirectionFromRules() const;
    void TakeOver(OptTopLevelLayout* other, bool keepIdentity);
    // StoreAlternative's: owned (when given) is layout, to be stored in place of a copy.
    void StoreAlternative(GeometryStyle style, const OptTopLevelLayout* layout,
                          std::unique_ptr<OptTopLevelLayout>* owned);
    // The sheet made what CloneTopLevel would make of it, or that copy where it cannot be.
    static std::unique_ptr<OptTopLevelLayout> AsOwnCopy(std::unique_ptr<OptTopLevelLayout> sheet);
    // The parts' area again, summed in list order; the area with slack is to be summed again.
    void RecountPartsArea();
    std::int64_t PartsAreaWithSlackByWalk() const;
    std::int64_t KeepPartsAreaWithSlack() const;
    std::int64_t PartsTrialAreaByWalk() const;
    std::int64_t KeepPartsTrialArea() const;
    // Both kept sums are to be summed again.
    void ForgetPartAreas()
    {
        m_partsAreaWithSlack.store(UnknownArea, std::memory_order_relaxed);
        m_partsTrialArea.store(UnknownArea, std::memory_order_relaxed);
    }

    std::vector<const PartProxy*> m_partList;
    // The sum of the listed parts' areas in list order, kept with the list: the waste ratio is
    // asked for every sheet on every placement.
    double m_partsArea = 0.0;
    // Sheets are read by several threads at once; any of them may keep the sum, all the same one.
    static constexpr std::int64_t UnknownArea = -1;
    mutable std::atomic<std::int64_t> m_partsAreaWithSlack{UnknownArea};
    mutable std::atomic<std::int64_t> m_partsTrialArea{UnknownArea};
    std::vector<const PlacedPart*> m_placedList;
    const StockProxy* m_stock = nullptr;
    int m_fromInventory = 0;
    const PartProxy* m_failedPart = nullptr;
    unsigned m_identicalCopies = 0;
    OptTopLevelLayout* m_identicalTo = nullptr;
    ParLocalOpt m_localOpt;
    int m_restyled = 0;
    std::shared_ptr<AlternativesMap> m_alternatives;
    int m_savedStyleMarker = 0;
    PlacedEdgeIndex m_edgeIndex;
    // The sheet a copy made by CloneDeferringCandidates takes its tree from, until it does.
    const OptTopLevelLayout* m_treeSource = nullptr;
    // Written by the nodes' listing (OptLayout::ListInto) when the sheet collects.
    CandidateList m_freeRects;
    CandidateList m_spareFreeRects;
    std::uint64_t m_treeStamp = NewTreeStamp();
    friend class OptLayout;
};

} // namespace optimization
