#pragma once

#include <memory>
#include <vector>

// GDM: grid display manager, the object that shows a list of rows in a grid.
// How a grid holds its rows: by raw pointer (parts owned by the document's containers)
// or by shared pointer (materials and stock rows). Grid hints store row references the same way.
template <class T>
struct GDMStorageRawPtr
{
    using ItemRef = T*;
    using Container = std::vector<ItemRef>;
};

template <class T>
struct GDMStorageSP
{
    using ItemRef = std::shared_ptr<T>;
    using Container = std::vector<ItemRef>;
};
