/*
 * Keeps one diagram for a number of identical copies, with a presentation state for each copy.
 * Pinning passes stock, part and banding uses to the registry and the parts, multiplied by the
 * copy count. Edits to the manual layout replace those uses in a fixed order, and splitting or
 * merging moves copies and their states together. Loading checks the record before it replaces the
 * stack's contents.
 */
#include "diagrams/IdenticalDiagramStack.h"

#include "diagrams/DisplayDiagram.h"
#include "diagrams/MilledPartFacts.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"
#include "foundation/IdentityMapper.h"
#include "materials/IBandingMaterial.h"
#include "materials/PinnedItemsRegistry.h"

#include <algorithm>

IdenticalDiagramStack::IdenticalDiagramStack() : m_diagram(std::make_shared<Diagram>()) {}

// A null diagram is replaced by an empty one and a negative count by 0, so the methods use
// m_diagram without checking. The states are sized from m_count, which therefore has to be
// declared before them.
IdenticalDiagramStack::IdenticalDiagramStack(std::shared_ptr<Diagram> diagram, int count,
                                             const PresentationState& state, int currentGeoStyle)
    : m_diagram(diagram ? std::move(diagram) : std::make_shared<Diagram>()), m_count(std::max(count, 0)),
      m_currentGeoStyle(currentGeoStyle), m_states(static_cast<size_t>(m_count), state)
{
}

void IdenticalDiagramStack::AddCopy()
{
    // The new copy looks like the last one; a stack without copies starts from the default state.
    m_states.push_back(m_states.empty() ? PresentationState() : m_states.back());
    ++m_count;
}

void IdenticalDiagramStack::RemoveCopy()
{
    if (m_count <= 0)
        return;
    --m_count;
    if (!m_states.empty())
        m_states.pop_back();
}

DiagramStats IdenticalDiagramStack::GetStats() const
{
    const auto& geoStats = m_diagram->GetGeoStats();
    auto found = geoStats.find(m_currentGeoStyle);
    // A style without cut figures gives unknown values, not zeros that would pass for a layout
    // without cuts.
    const GeometryBasedStats geometry =
        found == geoStats.end() ? GeometryBasedStats::Absent() : found->second;
    return DiagramStats(m_diagram->GetFixedStats(), geometry);
}

DiagramStats IdenticalDiagramStack::GetTotalStats() const
{
    DiagramStats stats = GetStats();
    stats.Scale(m_count);
    return stats;
}

bool IdenticalDiagramStack::IsChecked(bool firstOnly) const
{
    if (m_states.empty())
        return false;
    if (firstOnly)
        return m_states.front().IsChecked;
    return std::any_of(m_states.begin(), m_states.end(),
                       [](const PresentationState& s) { return s.IsChecked; });
}

// An index out of range reads as the default state, and SetPresentationState ignores it, so a
// handle on a copy that has since been removed does no harm.
PresentationState IdenticalDiagramStack::GetPresentationState(int i) const
{
    if (i < 0 || i >= GetStateCount())
        return PresentationState();
    return m_states[static_cast<size_t>(i)];
}

void IdenticalDiagramStack::SetPresentationState(int i, const PresentationState& state)
{
    if (i >= 0 && i < GetStateCount())
        m_states[static_cast<size_t>(i)] = state;
}

void IdenticalDiagramStack::SetFancyAnnotationStyleForAll(bool fancy)
{
    for (PresentationState& state : m_states)
        state.IsFancyAnnotationStyle = fancy;
}

std::shared_ptr<DisplayDiagram> IdenticalDiagramStack::GetDisplayDiagram(int i)
{
    // The handle shares ownership, so the stack must itself be held by a shared_ptr; otherwise
    // shared_from_this throws.
    return std::make_shared<DisplayDiagram>(shared_from_this(), i);
}

void IdenticalDiagramStack::Pin(PinnedItemsRegistry& registry)
{
    m_isPinned = true;
    RegisterPinnedItems(registry);
}

// Gives back what Pin registered, using the present copy count. The count must therefore match
// what was registered, or stock and part counts drift apart.
void IdenticalDiagramStack::Unpin(PinnedItemsRegistry& registry)
{
    m_isPinned = false;
    m_diagram->GetStockSpec().UnregisterPinned(registry, m_count);
    for (const auto& drawn : m_diagram->GetFirstDrawnParts())
        if (drawn)
            MilledPartFacts::UnpinCopies(drawn->GetPart(), m_count);
    registry.RemoveBandingUses(CollectBandingItems(), m_diagram);
}

void IdenticalDiagramStack::RegisterPinnedItems(PinnedItemsRegistry& registry)
{
    RegisterItems(registry, true);
}

void IdenticalDiagramStack::RestorePinnedItems(PinnedItemsRegistry& registry)
{
    RegisterItems(registry, false);
}

// Both ways add stock and banding uses. They differ for parts: movePlaced turns placed copies into
// pinned ones, while restoring just adds to the pinned count.
void IdenticalDiagramStack::RegisterItems(PinnedItemsRegistry& registry, bool movePlaced)
{
    m_diagram->GetStockSpec().RegisterPinned(registry, m_count);
    for (const auto& drawn : m_diagram->GetFirstDrawnParts())
    {
        if (!drawn)
            continue;
        if (movePlaced)
            MilledPartFacts::PinCopies(drawn->GetPart(), m_count);
        else
            MilledPartFacts::AddPinnedCopies(drawn->GetPart(), m_count);
    }
    const BandingSet bandings = CollectBandingItems();
    // The IDs are ensured before the registry receives the bandings.
    for (const auto& banding : bandings)
        banding->EnsurePinnableID();
    registry.AddBandingUses(bandings, m_diagram);
}

IdenticalDiagramStack::BandingSet IdenticalDiagramStack::CollectBandingItems() const
{
    // A set, so a banding shared by several parts is listed once.
    BandingSet bandings;
    for (const CMilledPart* part : m_diagram->GetParts())
        MilledPartFacts::CollectBandingMaterials(part, bandings);
    return bandings;
}

bool IdenticalDiagramStack::AddDrawnPart(PinnedItemsRegistry& registry, const DrawnPart::Ptr& drawnPart)
{
    // Edits need an existing manual layout; without one the stack stays as it is and the caller
    // gets false.
    if (!drawnPart || !m_diagram->HasGeometry(Diagram::Manual))
        return false;
    EditManual(registry, drawnPart, true);
    return true;
}

bool IdenticalDiagramStack::RemoveDrawnPart(PinnedItemsRegistry& registry, const DrawnPart::Ptr& drawnPart)
{
    if (!drawnPart || !m_diagram->HasGeometry(Diagram::Manual))
        return false;
    EditManual(registry, drawnPart, false);
    return true;
}

void IdenticalDiagramStack::EditManual(PinnedItemsRegistry& registry, const DrawnPart::Ptr& drawnPart,
                                       bool add)
{
    // The bandings are collected from the diagram's current parts, so the old uses must come off
    // before the edit changes those parts. Afterwards the set is collected anew and added back.
    registry.RemoveBandingUses(CollectBandingItems(), m_diagram);
    DrawnPart::Vector parts = m_diagram->GetDrawnParts(Diagram::Manual);
    // The manual layout's cut figures are carried over as they stand.
    const GeometryBasedStats stats = m_diagram->GetGeoStats().at(Diagram::Manual);
    if (add)
        parts.push_back(drawnPart);
    else
        parts.erase(std::remove(parts.begin(), parts.end(), drawnPart), parts.end());
    m_diagram->SetGeometry(Diagram::Manual, std::move(parts), stats);
    const BandingSet bandings = CollectBandingItems();
    for (const auto& banding : bandings)
        banding->EnsurePinnableID();
    registry.AddBandingUses(bandings, m_diagram);
    // One drawn part stands for a piece on each copy: with 3 copies, adding it counts 3 pinned
    // pieces and removing it takes 3 off.
    MilledPartFacts::AddPinnedCopies(drawnPart->GetPart(), add ? m_count : -m_count);
    // Comes last because the totals depend on the edited parts.
    m_diagram->RecomputeFixedStats();
}

// Returns null unless at least one copy stays behind. With 5 copies, i = 4 and n = 2, first is
// min(4, 3) = 3, so states 3 and 4 are erased and 3 copies remain. Both copies in the new stack
// start with the state of copy 4.
IdenticalDiagramStack::Ptr IdenticalDiagramStack::SplitOffCopies(int i, int n)
{
    if (n < 1 || n >= m_count || i < 0 || i >= m_count)
        return nullptr;
    const PresentationState state = GetPresentationState(i);
    // The diagram is cloned so that a later edit to one stack does not alter the other.
    auto split = std::make_shared<IdenticalDiagramStack>(m_diagram->Clone(), n, state, m_currentGeoStyle);
    split->m_isPinned = m_isPinned;
    // The copies that leave take their states with them, starting with copy i.
    const int first = std::min(i, GetStateCount() - n);
    // Negative if there are fewer states than copies leaving; nothing is erased then.
    if (first >= 0)
        m_states.erase(m_states.begin() + first, m_states.begin() + first + n);
    m_count -= n;
    return split;
}

// Takes the copies back without changing the other stack. Its first state is used for each
// returning copy, and a position past the end appends: i = 4 in a stack of 3 becomes 3.
void IdenticalDiagramStack::MergeCopies(const IdenticalDiagramStack& other, int i)
{
    const int at = std::clamp(i, 0, GetStateCount());
    std::vector<PresentationState> returning(static_cast<size_t>(other.m_count),
                                             other.GetPresentationState(0));
    m_states.insert(m_states.begin() + at, returning.begin(), returning.end());
    m_count += other.m_count;
}

void IdenticalDiagramStack::SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper)
{
    if (ar.IsLoading())
    {
        ReadBody(ar, mapper);
        return;
    }
    // ReadBody takes the fields in this same order, so a change here needs the same change there
    // and a new version.
    ar.WriteInt(Version)
        .WriteInt(m_count)
        .WriteUnsigned(static_cast<unsigned>(m_currentGeoStyle))
        .WriteBool(m_isPinned);
    IdentityMapper::SerializeRef(ar, mapper, m_diagram);
    ar.WriteInt(static_cast<int>(m_states.size()));
    for (const PresentationState& state : m_states)
        ar.WriteInt(PresentationState::Version)
            .WriteBool(state.IsChecked)
            .WriteBool(state.IsOverrideRotation)
            .WriteBool(state.IsFancyAnnotationStyle);
}

// Reads into locals and assigns them at the end, so a record that fails partway leaves the stack
// as it was.
void IdenticalDiagramStack::ReadBody(ArchiveWrapper& ar, const std::shared_ptr<IdentityMapper>& mapper)
{
    ReadSchemaVersion(ar, Version);
    int count = 0;
    unsigned style = 0;
    bool pinned = false;
    ar.ReadInt(count).ReadUnsigned(style).ReadBool(pinned);
    // Checked before the count sizes the states, where a negative number would convert to a huge
    // one.
    if (count < 1 || count > MaxCopies)
        ThrowBadSchema(ar);
    auto diagram = IdentityMapper::CastRef<Diagram>(
        ar, IdentityMapper::SerializeRef(ar, mapper, std::make_shared<Diagram>()));
    int stateCount = 0;
    ar.ReadInt(stateCount);
    if (stateCount < 0)
        ThrowBadSchema(ar);
    std::vector<PresentationState> states;
    for (int i = 0; i < stateCount; ++i)
    {
        ReadSchemaVersion(ar, PresentationState::Version);
        PresentationState state;
        ar.ReadBool(state.IsChecked)
            .ReadBool(state.IsOverrideRotation)
            .ReadBool(state.IsFancyAnnotationStyle);
        states.push_back(state);
    }
    // One state per copy: older files could hold more or fewer.
    states.resize(static_cast<size_t>(count), states.empty() ? PresentationState() : states.back());

    // Capped while still unsigned, so a stored 4,000,000,000 becomes Manual + 1 and not a negative
    // style.
    int current = static_cast<int>(std::min(style, static_cast<unsigned>(Diagram::Manual) + 1));
    // A style the diagram does not hold is shown as the lowest style it does hold.
    if (!diagram->HasGeometry(current))
        current = diagram->GetLowestStyle();

    m_diagram = std::move(diagram);
    m_count = count;
    m_currentGeoStyle = current;
    m_isPinned = pinned;
    m_states = std::move(states);
}

void IdenticalDiagramStack::KeepRef(std::shared_ptr<IdentityMapper> mapper)
{
    m_diagram->KeepRef(mapper);
}
