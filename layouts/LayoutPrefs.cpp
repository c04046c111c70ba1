/*
 * Reads and writes preferences through the shared UserPrefsBase instance, which is fetched anew on
 * each call because it may not exist yet; without it reads give a default and writes are dropped.
 */
#include "layouts/LayoutPrefs.h"

#include "foundation/UserPrefsBase.h"

#include <algorithm>

namespace
{
constexpr wchar_t DefaultFace[] = L"Verdana";
constexpr int SmallestFontSize = 20;
constexpr int LargestFontSize = 300;
}

namespace LayoutPrefs
{
bool GetBool(int id, bool fallback)
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs ? prefs->GetBool(id) : fallback;
}

int GetInt(int id, int fallback)
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs ? prefs->GetInt(id) : fallback;
}

double GetDouble(int id, double fallback)
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    return prefs ? prefs->GetDouble(id) : fallback;
}

CString GetFace(int id)
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    CString face = prefs ? prefs->GetString(id) : CString();
    return face.IsEmpty() ? CString(DefaultFace) : face;
}

// Zero or less counts as unset and gives the fallback unclamped; other sizes are clamped, so 15
// becomes 20 and 400 becomes 300.
int GetFontSize(int id, int fallback)
{
    const int size = GetInt(id, fallback);
    return size <= 0 ? fallback : std::clamp(size, SmallestFontSize, LargestFontSize);
}

void SetBool(int id, bool value)
{
    if (UserPrefsBase* prefs = UserPrefsBase::GetInstance())
        prefs->SetBool(id, value);
}

void SetInt(int id, int value)
{
    if (UserPrefsBase* prefs = UserPrefsBase::GetInstance())
        prefs->SetInt(id, value);
}
}
