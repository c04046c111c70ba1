/*
 * Applies a batch of component changes to the document and takes it back. Do removes components,
 * exchanges values and then adds components; Undo runs the opposite steps in the opposite order.
 * TakeOut moves parts from the document to a component the command holds, and SwapValues trades
 * values, so the command always keeps what the other direction needs. Do and Undo must alternate,
 * because each relies on the state the other left.
 */
#include "document/CComponentEdit.h"

#include "commands/IDoc.h"
#include "foundation/ResourceText.h"
#include "project/CLaborPart.h"
#include "project/CMilledPart.h"
#include "project/CNonMilledPart.h"

#include <algorithm>
#include <stdexcept>

namespace
{
template <class Part>
void SortByNumber(std::vector<Part*>& parts)
{
    // The sort is stable, so parts with equal numbers keep the order in which the document gave
    // them.
    std::stable_sort(parts.begin(), parts.end(), [](const Part* a, const Part* b) {
        return a->GetPartID().GetNumber() < b->GetPartID().GetNumber();
    });
}

void ClearPinned(const CComponent& component)
{
    for (CMilledPart* part : component.GetMilledParts())
        part->ClearPinnedCopies();
}

void AddHint(CommandBase& command, const CComponent& before, const CComponent& after)
{
    const uint64_t flags = ComponentHintFlags(before, after);
    const uint64_t extra = ComponentHintExtraFlags(before, after);
    // Each 64-bit mask is passed as a low and a high half: 0x100000002 goes in as 2 and 1.
    command.AddHintFlags(static_cast<uint32_t>(flags), static_cast<uint32_t>(flags >> 32));
    command.AddExtraHintFlags(static_cast<uint32_t>(extra), static_cast<uint32_t>(extra >> 32));
}
} // namespace

CComponentEdit::CComponentEdit(const Edited& edited, ComponentList removed, ComponentList added,
                               const std::shared_ptr<CComponent>& rootValues, IComponentDoc& doc)
    : CommandBase(0, 0, 0, 0), m_rootValues(rootValues->Clone()), m_removed(std::move(removed)),
      m_added(std::move(added))
{
    // Parts read from a component project never arrive pinned.
    for (const auto& [copy, target] : edited)
    {
        ClearPinned(*copy);
        ClearPinned(*target);
    }
    for (const auto& component : m_removed)
        ClearPinned(*component);
    for (const auto& component : m_added)
        ClearPinned(*component);
    for (const auto& [copy, target] : edited)
    {
        // The clone cuts the command off from later changes to the dialog's copy, while target
        // stays shared because it is the document's own object. The hint must be worked out now,
        // while target still has its old values to compare with.
        m_edited.emplace_back(copy->Clone(), target);
        AddHint(*this, *target, *copy);
    }
    AddHint(*this, *doc.GetRootComponent(), *m_rootValues);
}

CComponentEdit::~CComponentEdit()
{
    // All three lists are reset whichever way the command last ran, so a component that is back in
    // the document must no longer hold its parts here.
    for (const auto& component : m_removed)
        component->Reset();
    for (const auto& component : m_added)
        component->Reset();
    for (const auto& [copy, target] : m_edited)
        copy->Reset();
}

CString CComponentEdit::GetDescription() const
{
    return GetResourceText(DescriptionId);
}

IComponentDoc& CComponentEdit::Components() const
{
    // The cast also yields null for a null document, so both cases end in the exception.
    auto* doc = dynamic_cast<IComponentDoc*>(GetDoc());
    if (!doc)
        throw std::logic_error("component edit run without a project document");
    return *doc;
}

void CComponentEdit::TakeOut(const std::shared_ptr<CComponent>& component)
{
    IComponentDoc& doc = Components();
    // The parts are collected before the component leaves the document and handed to it
    // afterwards, in order of their numbers.
    std::vector<CMilledPart*> milled = doc.CollectMilledParts(*component);
    std::vector<CNonMilledPart*> other = doc.CollectOtherItems(*component);
    std::vector<CLaborPart*> labor = doc.CollectLaborParts(*component);
    SortByNumber(milled);
    SortByNumber(other);
    SortByNumber(labor);
    doc.RemoveComponent(component);
    component->SetMilledParts(milled);
    component->SetNonMilledParts(other);
    component->SetLaborParts(labor);
}

// Each run swaps the document's values with the ones the command holds, so the command alternates
// between holding the new and the old values.
void CComponentEdit::SwapValues(bool reset)
{
    IComponentDoc& doc = Components();
    for (auto& [copy, target] : m_edited)
    {
        // UpdateComponent overwrites target, so its old values are saved first. If the document
        // has quantity 2 and the command 5, one run leaves 5 and 2, and the next run restores 2
        // and 5.
        const CComponent before(*target);
        doc.UpdateComponent(target, *copy);
        copy->CopyFrom(before);
    }
    const CComponent before(*doc.GetRootComponent());
    // Do starts with empty counts; Undo passes on whatever the last Do left in them.
    if (reset)
        m_draggedOff.clear();
    doc.UpdateProjectComponent(*m_rootValues, m_draggedOff, reset);
    m_rootValues->CopyFrom(before);
}

void CComponentEdit::Do()
{
    m_removedAt.clear();
    for (const auto& component : m_removed)
    {
        const ComponentList& list = Components().GetComponents();
        const auto it = std::find(list.begin(), list.end(), component);
        // The index is taken just before each removal, from the list as already shortened.
        // Removing A and B from A, B, C records 0 and 0; undoing backwards puts B at 0 and then A
        // at 0, which gives A, B, C again.
        m_removedAt.push_back(static_cast<size_t>(it - list.begin()));
        TakeOut(component);
    }
    SwapValues(true);
    for (const auto& component : m_added)
    {
        // On a redo the component has been in the document before, so its dragged-off copies are
        // cleared before it goes in again.
        component->ClearDraggedOffCopies();
        Components().AddComponent(component);
    }
}

void CComponentEdit::Undo()
{
    for (const auto& component : m_added)
        TakeOut(component);
    // The values go back after the added components are out and before the removed ones return,
    // mirroring Do.
    SwapValues(false);
    // Last removed first, so every part and component finds the neighbours it had.
    for (size_t i = m_removed.size(); i-- > 0;)
        Components().RestoreComponent(m_removed[i], m_removedAt[i]);
}
