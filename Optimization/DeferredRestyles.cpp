#include "Optimization/DeferredRestyles.h"

#include "Optimization/OptTopLevelLayout.h"

#include <vector>

namespace optimization
{

void DeferredRestyles::Defer(OptTopLevelLayout* sheet, const PartProxy* mark, int order)
{
    Discard(sheet);
    m_pending.push_back(Entry{sheet, mark, order});
    ++m_deferred;
}

const DeferredRestyles::Entry* DeferredRestyles::For(const OptTopLevelLayout& sheet) const
{
    const void* read = sheet.GetAlternatives().get();
    for (const Entry& entry : m_pending)
        if (entry.sheet->GetAlternatives().get() == read)
            return &entry;
    return nullptr;
}

void DeferredRestyles::Discard(const OptTopLevelLayout* sheet)
{
    std::erase_if(m_pending, [sheet](const Entry& entry) { return entry.sheet == sheet; });
}

} // namespace optimization
