#pragma once

#include <functional>

class UserPrefsBase;

// Puts the display preferences in force: the part-ID display mode (3015), CAD
// style (2095), length display style (3016), fraction precision (3017),
// decimals (3018, at most 2 for centimetres and 1 for millimetres; the
// preference keeps its value), hidden units (2009), length cell alignment
// (3021) and nominal size format (3028).
void ApplyDisplayFormatPreferences(UserPrefsBase& prefs);

// The parts model keeps the part-ID display mode; it lives in a higher layer
// and installs the function that takes the mode at start-up.
void SetPartIDModeHandler(std::function<void(int mode)> handler);
