/*
 * Looks the preferences singleton up anew on each call and caches nothing, so reads and writes
 * reach the store as soon as it exists, with no set-up here.
 */
#include "import/ImportPrefs.h"

#include "foundation/UserPrefsBase.h"

namespace ImportPrefs
{
CString GetString(int id)
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs ? prefs->GetString(id) : CString();
}

void SetString(int id, const CString& value)
{
    if (UserPrefsBase* prefs = UserPrefsBase::GetInstance())
        prefs->SetString(id, value);
}

bool GetBool(int id, bool fallback)
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs ? prefs->GetBool(id) : fallback;
}

void SetBool(int id, bool value)
{
    if (UserPrefsBase* prefs = UserPrefsBase::GetInstance())
        prefs->SetBool(id, value);
}

CString GetFolder(int id)
{
    CString folder = GetString(id);
    // The emptiness test comes first because indexing would otherwise start at -1. A folder
    // "C:\Data" becomes "C:\Data/".
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != L'/' &&
        folder[folder.GetLength() - 1] != L'\\')
        folder += L'/';
    return folder;
}
} // namespace ImportPrefs
