/*
 * Holds the one process-wide pointer to the current roles; installing new ones returns the
 * previous pointer in the same atomic step, so a caller can restore it.
 */
#include "project/ProjectMaterialRoles.h"

#include <atomic>

namespace
{
std::atomic<const IProjectMaterialRoles*> g_current{nullptr};
}

const IProjectMaterialRoles* GetCurrentProjectMaterialRoles()
{
    return g_current.load();
}

const IProjectMaterialRoles* SetCurrentProjectMaterialRoles(const IProjectMaterialRoles* roles)
{
    return g_current.exchange(roles);
}
