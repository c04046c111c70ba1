#pragma once

#include "platform/core/CString.h"

#include <vector>

// The names of a list's items (anything held by pointer with GetName), in list order.
template <class List>
std::vector<CString> NamesOf(const List& list)
{
    std::vector<CString> names;
    for (const auto& item : list)
        names.push_back(item->GetName());
    return names;
}
