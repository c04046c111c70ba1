#pragma once

// Resource texts of the raw-materials database and its sharing.
namespace DatabaseText
{
inline constexpr int DatabaseUnavailable = 370;
inline constexpr int BackupUsed = 4226;
inline constexpr int DefaultsUsed = 4227;
inline constexpr int NoDatabaseFiles = 4228;
inline constexpr int ReducedCopyUsed = 5950;
inline constexpr int StoreOverFailedLoad = 5951;
inline constexpr int RestoreReducedOverFull = 5952;
inline constexpr int DiscardLocalChanges = 5953;
} // namespace DatabaseText
