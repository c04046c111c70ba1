#pragma once

#include <functional>

// Whether the raw-materials database may be changed now: the raw-materials window's check that a
// shared database is checked out (the view manager's CanChangeMaterials). It tells the user
// itself why not. An empty check allows every change.
using MayEditMaterials = std::function<bool()>;

inline bool MayEdit(const MayEditMaterials& mayEdit)
{
    return !mayEdit || mayEdit();
}
