#pragma once

#include "platform/core/Tchar.h"

// The schema of the current project file, which the bodies a project holds are read by.
inline constexpr UINT CurrentProjectSchema = 15;
