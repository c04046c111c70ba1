/*
 * Looks up the installed preferences object afresh on each call and forwards the id to its typed
 * getter, so callers need no null check.
 */
#include "foundation/PrefValue.h"

#include "foundation/UserPrefsBase.h"

namespace PrefValue
{
bool Bool(int id)
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs != nullptr && prefs->GetBool(id);
}

int Int(int id)
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs != nullptr ? prefs->GetInt(id) : 0;
}

CString Text(int id)
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs != nullptr ? prefs->GetString(id) : CString();
}
} // namespace PrefValue
