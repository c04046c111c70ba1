/*
 * Collects what changed into flag words, per-grid row lists and actions, and a sender, so that
 * several commands' hints can be joined into one pending hint. Grid hints are created only when
 * asked for or merged in, and a null one means that nothing was said to that grid. Flags
 * accumulate by OR, while rows, actions and the sender are replaced by the latest hint that sets
 * them. Reset returns the object to its empty state.
 */
#include "commands/UpdateHint.h"

#include <stdexcept>

namespace
{
uint64_t Word(uint32_t low, uint32_t high)
{
    // high is widened before the shift, since shifting a 32-bit value by 32 is undefined. Low 0x1
    // and high 0x2 give 0x200000001.
    return (uint64_t{high} << 32) | low;
}

template <class Hint>
void MergeRows(Hint& mine, const Hint& theirs)
{
    if (!theirs)
        return;
    // A hint object of its own is made rather than sharing theirs, so later merges into mine leave
    // the command's hint as it was.
    if (!mine)
        mine = std::make_shared<typename Hint::element_type>();
    if (theirs->rowsGiven)
    {
        mine->rowsGiven = true;
        // Replaces the rows instead of appending, so the last command decides the selection; an
        // empty list given on purpose clears it.
        mine->rows = theirs->rows;
    }
}

template <class Hint>
void MergeAction(Hint& mine, const Hint& theirs)
{
    if (!theirs)
        return;
    if (!mine)
        mine = std::make_shared<typename Hint::element_type>();
    // Zero means no action, so it does not wipe out an insert or undone delete merged earlier.
    if (theirs->action != 0)
        mine->action = theirs->action;
}
}

UpdateHint::UpdateHint(uint32_t flagsLow, uint32_t flagsHigh, uint32_t extraLow, uint32_t extraHigh)
    : m_flags(Word(flagsLow, flagsHigh)), m_extraFlags(Word(extraLow, extraHigh))
{
}

void UpdateHint::AddFlags(uint32_t low, uint32_t high)
{
    m_flags |= Word(low, high);
}

void UpdateHint::AddExtraFlags(uint32_t low, uint32_t high)
{
    m_extraFlags |= Word(low, high);
}

void UpdateHint::AddLayoutViewFlags(uint32_t low, uint32_t high)
{
    m_layoutViewFlags |= Word(low, high);
}

UpdateHint::SourceHint& UpdateHint::GetSourceGridHint(int index)
{
    if (index < 0 || index > 1)
        throw std::out_of_range("UpdateHint: grid source index");
    auto& hint = m_sourceHints[static_cast<size_t>(index)];
    if (!hint)
        hint = std::make_shared<GridHintOf<IGridSource>>();
    return hint;
}

UpdateHint::SourceHint UpdateHint::FindSourceGridHint(int index) const
{
    if (index < 0 || index > 1)
        return nullptr;
    return m_sourceHints[static_cast<size_t>(index)];
}

UpdateHint::TakeOffHint& UpdateHint::GetTakeOffGridHint()
{
    if (!m_takeOffHint)
        m_takeOffHint = std::make_shared<GridHintOf<TAKEOFFITEM>>();
    return m_takeOffHint;
}

void UpdateHint::SelectNoPartRows()
{
    // rowsGiven with an empty list means "clear the selection"; without the flag the grid would be
    // told nothing about it.
    auto clear = [](auto& hint) {
        hint->rowsGiven = true;
        hint->rows.clear();
    };
    clear(GetGridHint<CMilledPart>());
    clear(GetGridHint<CNonMilledPart>());
    clear(GetGridHint<CLaborPart>());
}

void UpdateHint::MarkPartGridsInserted()
{
    GetGridHint<CMilledPart>()->action = 1;
    GetGridHint<CNonMilledPart>()->action = 1;
    GetGridHint<CLaborPart>()->action = 1;
}

void UpdateHint::SetSender(void* object, const std::shared_ptr<void>& owner)
{
    // The aliasing constructor points at object but shares ownership with owner, so object must
    // live as long as owner does.
    m_sender = std::shared_ptr<void>(owner, object);
}

void UpdateHint::SetAll()
{
    // FullRefresh does not hold every bit: ProjectLock, OptimizationOption, CaptureToolbar and
    // SharedResources, for instance, stay out of it. Both words are overwritten, not added to.
    m_flags = HintFlags::FullRefresh;
    m_extraFlags = ExtraHintFlags::All;
}

void UpdateHint::MergeFlags(const UpdateHint& other)
{
    m_flags |= other.m_flags;
    m_extraFlags |= other.m_extraFlags;
}

void UpdateHint::MergeGridRows(const UpdateHint& other)
{
    std::apply(
        [&](auto&... mine) {
            (MergeRows(mine, std::get<std::remove_reference_t<decltype(mine)>>(other.m_gridHints)), ...);
        },
        m_gridHints);
    MergeRows(m_sourceHints[1], other.m_sourceHints[1]);
}

void UpdateHint::MergeGridActions(const UpdateHint& other)
{
    std::apply(
        [&](auto&... mine) {
            (MergeAction(mine, std::get<std::remove_reference_t<decltype(mine)>>(other.m_gridHints)), ...);
        },
        m_gridHints);
    MergeAction(m_sourceHints[1], other.m_sourceHints[1]);
}

void UpdateHint::MergeSender(const UpdateHint& other)
{
    // A hint without a sender leaves the earlier one in place.
    if (other.m_sender)
        m_sender = other.m_sender;
}

void UpdateHint::Merge(const UpdateHint& other)
{
    MergeFlags(other);
    MergeGridRows(other);
    MergeGridActions(other);
    MergeSender(other);
}

void UpdateHint::Reset()
{
    m_flags = 0;
    m_extraFlags = 0;
    m_layoutViewFlags = 0;
    m_gridHints = GridHints{};
    m_takeOffHint.reset();
    m_sourceHints = {};
    m_sender.reset();
}
