#pragma once

#include "Optimization/CuttingRules.h"
#include "platform/core/CObject.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace optimization
{

class ITopLevelLayout;
class OptTopLevelLayout;
class PartProxy;

// A solution's sheet layouts in order, one element per physical piece of stock (an identical
// copy stands in the list as a layout of its own). The set does not own its layouts: destroying
// it or assigning to it frees only the list; DeleteAll and RemoveEmptyLayouts delete explicitly.
// Never stored anywhere.
class CLayoutSet : public CObject
{
public:
    using List = std::vector<OptTopLevelLayout*>;

    CLayoutSet() = default;
    CLayoutSet(const CLayoutSet&) = default;
    CLayoutSet& operator=(const CLayoutSet&) = default;
    ~CLayoutSet() override;

    void Add(OptTopLevelLayout* layout) { m_layouts.push_back(layout); }
    // Room for count layouts, so that adding them moves nothing.
    void Reserve(std::size_t count) { m_layouts.reserve(count); }
    std::size_t GetCount() const { return m_layouts.size(); }
    bool IsEmpty() const { return m_layouts.empty(); }
    OptTopLevelLayout* GetAt(std::size_t index) const { return m_layouts[index]; }
    List& GetList() { return m_layouts; }
    const List& GetList() const { return m_layouts; }
    List::iterator begin() { return m_layouts.begin(); }
    List::iterator end() { return m_layouts.end(); }
    List::const_iterator begin() const { return m_layouts.begin(); }
    List::const_iterator end() const { return m_layouts.end(); }
    // Empties the list; the layouts stay alive.
    void RemoveAll() { m_layouts.clear(); }
    // Takes the layout out of the list without deleting it; false when it is not there.
    bool Remove(const OptTopLevelLayout* layout);
    void Swap(CLayoutSet& other) noexcept { m_layouts.swap(other.m_layouts); }

    // Appends every layout's program face, in list order.
    void GetTopLevelLayouts(std::vector<ITopLevelLayout*>& out) const;

    // Deep copies keeping the identical-layout groups: each master followed by its copies, the
    // groups in the order of their masters in this list. out's former list is dropped (not
    // deleted).
    void CloneGrouped(CLayoutSet& out) const;
    // The same without one layout, with the copy counts kept right. The copies are mostly dropped
    // unread: they build their candidates when CollectPendingCandidates asks (see
    // OptTopLevelLayout::CloneDeferringCandidates); a layout taken over whole needs none.
    void CloneWithout(CLayoutSet& out, const OptTopLevelLayout* excluded) const;
    // The order of the grouped copies, worked out once for many copies of a list that does not
    // change between them (each master followed by its copies, the groups in the order of their
    // masters).
    struct GroupedEntry
    {
        std::size_t key;
        OptTopLevelLayout* layout;
        bool leadsGroup; // a master, or a copy whose master is not in the set
        std::size_t position;
    };
    using GroupedOrder = std::vector<GroupedEntry>;
    GroupedOrder GetGroupedOrder() const;
    // CloneWithout in the order this list had when order was taken from it.
    static void CloneWithout(const GroupedOrder& order, CLayoutSet& out, const OptTopLevelLayout* excluded);
    void CollectPendingCandidates();
    // Deep copies in this list's order, each copy linked to the copy of its master (a copy whose
    // master is not in the set stands alone). out's former list is dropped (not deleted).
    void CloneInOrder(CLayoutSet& out) const;
    // For every layout an empty one on the same stock and settings, standing alone.
    void CloneEmpty(CLayoutSet& out) const;

    void DeleteAll();
    // Deletes and removes every layout that holds no part, keeping the order of the rest.
    void RemoveEmptyLayouts();
    // Empties every layout; the layouts, their stocks and settings stay.
    void ClearAll();

    // Appends the parts placed on each layout, one entry per placed copy, in list order.
    void CollectParts(std::vector<const PartProxy*>& out) const;
    // Both sets hold the same multiset of placed parts.
    bool HasSameParts(const CLayoutSet& other) const;
    // Whether this set's multiset of placed parts includes the other's, and the other's this one's.
    struct PartsInclusion
    {
        bool holdsOther = false;
        bool heldByOther = false;
    };
    PartsInclusion CompareParts(const CLayoutSet& other) const;
    // The first other layout on a stock of the same trimmed size (within 2 counts) that is an
    // identical copy or has no copies; null when none.
    OptTopLevelLayout* FindSameSizeLayout(const OptTopLevelLayout* layout) const;

    // Written into the local-optimizer settings every layout carries.
    void SetLocalOptMode(int mode);
    void SetPartOrder(int partOrder);
    void ResetGeometryStyle();
    void ResetCutOrientation(bool ripFirst);

    // Set-wide measures; areas in square inches unless stated.
    double GetPartsArea() const;
    double GetOffCutPartsArea() const;
    double GetInventoryPartsArea() const;
    double GetWasteArea() const;
    // Free area of every layout but the given one: trimmed area less the parts' kerfed areas.
    double GetWasteAreaExcluding(const OptTopLevelLayout* layout) const;
    // Full stock costs per square inch of parts; +infinity when the set places no part area.
    double GetCostPerUsedArea() const;
    double GetProRatedCost() const;
    // The largest free rectangle of any layout, in square counts; 0 without free rectangles.
    std::int64_t GetLargestOffCutArea() const;
    long long GetTotalAlignment() const;
    long long GetEdgeAlignmentCount() const;

    // Measures of one layout shared by the comparers.
    static double PartsAreaOf(const OptTopLevelLayout* layout);
    static double KerfedPartsAreaOf(const OptTopLevelLayout* layout);
    // Unit area cost x parts area, 0 for a layout without part area (so an unusable stock's
    // infinite unit cost never meets a zero area).
    static double ProRatedCostOf(const OptTopLevelLayout* layout);
    static std::int64_t LargestOffCutAreaOf(const OptTopLevelLayout* layout);

private:
    List m_layouts;
};

} // namespace optimization
