#pragma once

// The texts an export ends with: the file was written, or it could not be.
inline constexpr int SucceededText = 4254;
inline constexpr int FailedText = 4249;
