#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Tchar.h"

// Where the main window sits: show command, minimized and maximized corner,
// and the rectangle of its normal (restored) position.
struct WindowPlacement
{
    UINT length = sizeof(WindowPlacement);
    UINT flags = 0;
    UINT showCmd = 0;
    POINT ptMinPosition{0, 0};
    POINT ptMaxPosition{0, 0};
    RECT rcNormalPosition{0, 0, 0, 0};
};
