#pragma once

#include "platform/core/CString.h"

// The entry of a database list with this name, matched as a person types it (case aside), or none.
template <class List>
auto FindByName(const List& list, const CString& name) -> typename List::value_type
{
    for (const auto& item : list)
        if (item && item->GetName().CompareNoCase(name) == 0)
            return item;
    return nullptr;
}
