#pragma once

// The take-off list's three tabs, as the preference "TakeOff Mode" stores them.
namespace TakeOffMode
{
inline constexpr int MaterialThickness = 0;
inline constexpr int SelectedDiagram = 1;
inline constexpr int UnplacedParts = 2;
inline constexpr int Count = 3;
} // namespace TakeOffMode
