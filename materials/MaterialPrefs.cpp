/*
 * Reads preferences through the one shared store, fetched anew at each call. While no store
 * exists, callers get the fallback they passed.
 */
#include "materials/MaterialPrefs.h"

#include "foundation/UserPrefsBase.h"

namespace MaterialPrefs
{
double GetDouble(int id, double fallback)
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs ? prefs->GetDouble(id) : fallback;
}

int GetInt(int id, int fallback)
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs ? prefs->GetInt(id) : fallback;
}

bool GetBool(int id, bool fallback)
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs ? prefs->GetBool(id) : fallback;
}

// Without a store the answer is false, not metric.
bool IsMetric()
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs && prefs->IsMetric();
}
}
