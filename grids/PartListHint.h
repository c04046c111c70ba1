#pragma once

#include "commands/UpdateHint.h"

#include <cstdint>

// The hint words of a change to the order or numbers of a part list: the list's own flag, and for
// milled parts the part reports as well.
template <class T>
uint64_t PartListHintWords(const T* part)
{
    if (!part)
        return 0;
    const uint64_t type = part->GetListHintFlag();
    return type == HintFlags::MilledParts ? (type | HintFlags::PartReports) : type;
}
