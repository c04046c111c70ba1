#pragma once

#include "legacy/LegacyArchive.h"
#include "platform/core/CArchive.h"

#include <memory>
#include <vector>

namespace legacy
{
// The two stored forms of an aggregate's items. The object list names each item's class.
template <class Item>
void ReadPLIList(CArchive& ar, std::vector<std::shared_ptr<Item>>& items)
{
    const CRuntimeClass* itemClass = Item().GetRuntimeClass();
    for (ULONGLONG n = ar.ReadCount(); n > 0; --n)
        items.push_back(std::shared_ptr<Item>(ReadOwned<Item>(ar, itemClass)));
}

// The counted form: version 0, a count, then the item bodies without class information.
template <class Item>
void SerializePLIVector(CArchive& ar, std::vector<std::shared_ptr<Item>>& items)
{
    ReadZeroVersion(ar);
    unsigned count = 0;
    ar >> count;
    for (unsigned i = 0; i < count; ++i)
    {
        auto item = std::make_shared<Item>();
        item->Serialize(ar);
        items.push_back(std::move(item));
    }
}
}
