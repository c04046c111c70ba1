#pragma once

// The files of the raw-materials database. The local copy that the shared master replaces is
// the database file itself, under this one name, so the two can never drift apart on a file
// system that tells letter case apart.
namespace MaterialsFile
{
inline constexpr const wchar_t* Database = L"Matls.pkm";
inline constexpr const wchar_t* Backup = L"MatlsBK.pkm";
inline constexpr const wchar_t* Reduced = L"Matls.pkme";
inline constexpr const wchar_t* Defaults = L"DefMats.pkm";
} // namespace MaterialsFile
