/*
 * Keeps the put-off style choices, at most one per sheet, and raises a version with each change so
 * that readers can tell whether what they read still stands.
 */
#include "Optimization/DeferredRestyles.h"

#include "Optimization/CuttingRules.h"
#include "Optimization/OptTopLevelLayout.h"

#include <vector>

namespace optimization
{

void DeferredRestyles::Defer(OptTopLevelLayout* sheet, const PartProxy* mark, int order)
{
    // Dropping an earlier entry raises the version too, so deferring a sheet again takes it from 5
    // to 7.
    Discard(sheet);
    m_pending.push_back(Entry{sheet, mark, order});
    ++m_deferred;
    ++m_version;
}

const DeferredRestyles::Entry* DeferredRestyles::For(const OptTopLevelLayout& sheet) const
{
    // Compares the alternatives object, not the sheet, so a sheet that reads its master's
    // arrangements finds the master's entry.
    const void* read = sheet.GetAlternatives().get();
    for (const Entry& entry : m_pending)
        if (entry.sheet->GetAlternatives().get() == read)
            return &entry;
    return nullptr;
}

bool DeferredRestyles::Entry::Made(int style) const
{
    // Rip and cross count as made once the strip step has run, even when it found neither.
    return style == StdLayout || (stripsMade && (style == PreferRip || style == PreferCross));
}

void DeferredRestyles::NoteStripsMade(const OptTopLevelLayout* sheet, std::pair<bool, bool> found,
                                      const PartProxy* mark, int order)
{
    for (Entry& entry : m_pending)
    {
        if (entry.sheet != sheet)
            continue;
        entry.stripsMade = true;
        entry.stripsFound = found;
        entry.markAfterStrips = mark;
        entry.orderAfterStrips = order;
        ++m_version;
    }
}

void DeferredRestyles::Discard(const OptTopLevelLayout* sheet)
{
    if (std::erase_if(m_pending, [sheet](const Entry& entry) { return entry.sheet == sheet; }) > 0)
        ++m_version;
}

} // namespace optimization
