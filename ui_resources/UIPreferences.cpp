/*
 * Reads font and colour preferences from the store and replaces unusable values. Each getter picks
 * the default from the preference number and asks for the store anew, so nothing is cached here
 * and a changed preference shows at the next call.
 */
#include "ui_resources/UIPreferences.h"

#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"

#include <algorithm>

namespace
{
constexpr wchar_t DefaultFace[] = L"Verdana";
constexpr wchar_t DefaultMainTabFace[] = L"Tahoma";
constexpr int DefaultGridSize = 85;
constexpr int DefaultOtherSize = 80;
constexpr int SmallestFontSize = 20;
constexpr int LargestFontSize = 300;
constexpr int DefaultPrimaryColour = 3975740;
constexpr int DefaultSecondaryColour = 16750899;
constexpr int DefaultOtherColour = 3342516;
constexpr int LargestColour = 0xFFFFFF;
}

namespace UIPreferences
{
CString GetFace(int prefId)
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    CString face = prefs ? prefs->GetString(prefId) : CString();
    // A missing store and an empty stored face both end here.
    if (face.IsEmpty())
        face = prefId == PrefId::FontMainTabFace ? DefaultMainTabFace : DefaultFace;
    return face;
}

// For the grid height, a stored 0 gives 85, 10 becomes 20 and 400 becomes 300.
int GetFontSize(int prefId)
{
    const int fallback = prefId == PrefId::FontGridHeight ? DefaultGridSize : DefaultOtherSize;
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    const int size = prefs ? prefs->GetInt(prefId) : fallback;
    // Kept to the range the store allows, as the store keeps what it reads.
    return size <= 0 ? fallback : std::clamp(size, SmallestFontSize, LargestFontSize);
}

int GetColour(int prefId)
{
    int fallback = DefaultOtherColour;
    if (prefId == PrefId::BandingPrimaryColor)
        fallback = DefaultPrimaryColour;
    else if (prefId == PrefId::BandingSecondaryColor)
        fallback = DefaultSecondaryColour;
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    const int colour = prefs ? prefs->GetInt(prefId) : fallback;
    // Both ends are kept: 0 and 0xFFFFFF pass, while -1 or 0x1000000 gives the fallback.
    return colour < 0 || colour > LargestColour ? fallback : colour;
}
}
