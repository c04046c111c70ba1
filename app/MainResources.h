#pragma once

#include "platform/core/Tchar.h"

#include <vector>

// The main window's resources: menu 3 and the bar menu 272, the three tool-bar resources, their
// icon strips at 16 and 24 pixels and the accelerator table 3. Registered once, before the main
// frame is made.
namespace MainResources
{
inline constexpr UINT MainMenu = 3;
inline constexpr UINT BarsMenu = 272;
inline constexpr UINT StandardToolBar = 3;
inline constexpr UINT CaptureToolBar = 267;
inline constexpr UINT SharedToolBar = 32052;
inline constexpr UINT Accelerators = 3;
inline constexpr UINT StandardIcons16 = 134;
inline constexpr UINT StandardIcons24 = 119;
inline constexpr UINT CaptureIcons16 = 127;
inline constexpr UINT CaptureIcons24 = 115;
inline constexpr UINT SharedIcons16 = 32060;
inline constexpr UINT SharedIcons24 = 32054;
inline constexpr UINT PinIcon16 = 32041;

void Register();
const std::vector<UINT>& StandardButtons();
const std::vector<UINT>& CaptureButtons();
const std::vector<UINT>& SharedButtons();
} // namespace MainResources
