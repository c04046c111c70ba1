#pragma once

#include "diagrams/Diagram.h"
#include "diagrams/DiagramStats.h"
#include "diagrams/PresentationState.h"
#include "foundation/ManagedIdentity.h"

#include <memory>
#include <set>
#include <vector>

class DisplayDiagram;
class IBandingMaterial;
class PinnedItemsRegistry;

// A diagram cut a number of times, with the style shown, whether it is pinned, and one
// presentation state per copy. The number of states always equals the number of copies.
class IdenticalDiagramStack : public ManagedIdentityNotRemappedOnLockProject,
                              public std::enable_shared_from_this<IdenticalDiagramStack>
{
public:
    static constexpr int Version = 1;
    // More copies of one layout than any job cuts: a file that says so is damaged.
    static constexpr int MaxCopies = 1000000;
    using Ptr = std::shared_ptr<IdenticalDiagramStack>;
    using BandingSet = std::set<std::shared_ptr<IBandingMaterial>>;

    // Empty, before loading.
    IdenticalDiagramStack();
    IdenticalDiagramStack(std::shared_ptr<Diagram> diagram, int count, const PresentationState& state,
                          int currentGeoStyle);

    const std::shared_ptr<Diagram>& GetDiagram() const { return m_diagram; }
    const StockSpec& GetStockSpec() const { return m_diagram->GetStockSpec(); }
    // The stock of the diagram is relinked to the database's material and row.
    void ResolveStock() { m_diagram->GetStockSpec().RelinkToDatabase(); }
    int GetCount() const { return m_count; }
    bool IsMultiple() const { return m_count > 1; }
    // One more or one fewer copy, each with its presentation state.
    void AddCopy();
    void RemoveCopy();

    int GetCurrentGeoStyle() const { return m_currentGeoStyle; }
    void SetCurrentGeoStyle(int style) { m_currentGeoStyle = style; }
    bool IsPinned() const { return m_isPinned; }
    bool IsUnpinned() const { return !m_isPinned; }

    // The current style's parts; empty when the diagram does not hold that style.
    const DrawnPart::Vector& GetCurrentDrawnParts() const
    {
        return m_diagram->GetDrawnParts(m_currentGeoStyle);
    }
    DiagramStats GetStats() const;
    DiagramStats GetTotalStats() const;
    Diagram::Parts GetParts() const { return m_diagram->GetParts(); }
    double GetWasteRatio() const { return m_diagram->GetFixedStats().GetWasteRatio(); }

    // With firstOnly the first copy's check mark, else whether any copy is checked.
    bool IsChecked(bool firstOnly) const;
    int GetStateCount() const { return static_cast<int>(m_states.size()); }
    // The state of copy i; a default state for a copy the stack does not have.
    PresentationState GetPresentationState(int i) const;
    void SetPresentationState(int i, const PresentationState& state);
    void SetFancyAnnotationStyleForAll(bool fancy);
    std::shared_ptr<DisplayDiagram> GetDisplayDiagram(int i);

    void Pin(PinnedItemsRegistry& registry);
    void Unpin(PinnedItemsRegistry& registry);
    // Placed copies of the parts become pinned copies.
    void RegisterPinnedItems(PinnedItemsRegistry& registry);
    // The pinned copies are counted again; placed copies stay as they are.
    void RestorePinnedItems(PinnedItemsRegistry& registry);
    // The banding materials on the parts of the diagram's lowest style.
    BandingSet CollectBandingItems() const;

    // Hand edits of the manual layout; false when the diagram has none.
    bool AddDrawnPart(PinnedItemsRegistry& registry, const DrawnPart::Ptr& drawnPart);
    bool RemoveDrawnPart(PinnedItemsRegistry& registry, const DrawnPart::Ptr& drawnPart);

    // A new stack of n copies of copy i's layout, taken off this one; none unless 1 <= n and
    // copies are left here.
    Ptr SplitOffCopies(int i, int n);
    // Takes back a stack split off at copy i.
    void MergeCopies(const IdenticalDiagramStack& other, int i);

    void SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override;
    void KeepRef(std::shared_ptr<IdentityMapper> mapper) override;

private:
    void RegisterItems(PinnedItemsRegistry& registry, bool movePlaced);
    void ReadBody(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper);
    void EditManual(PinnedItemsRegistry& registry, const DrawnPart::Ptr& drawnPart, bool add);

    std::shared_ptr<Diagram> m_diagram;
    int m_count = 0;
    int m_currentGeoStyle = Diagram::StdLayout;
    bool m_isPinned = false;
    std::vector<PresentationState> m_states;
};
