/*
 * Moves the shared-database settings between one table held by the process and an INI file,
 * walking the table's rows so that each row brings its own section, key and limits. Until Load has
 * run, GetNetworkSettings answers the defaults. Store replaces the whole table in memory but
 * touches only marked rows in the file.
 */
#include "materials/SharedSettingsFile.h"

#include "Vaultkeep/FileServices.h"
#include "foundation/FileUtilities.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PrivateProfile.h"

#include <algorithm>

namespace
{
constexpr const wchar_t* kFileName = L"SharedMats.ini";
constexpr const wchar_t* kProductFolder = L"Plankora";
} // namespace

SharedSettingsFile& SharedSettingsFile::GetInstance()
{
    static SharedSettingsFile instance;
    return instance;
}

SharedSettingsFile::SharedSettingsFile() : m_path(DefaultPath()) {}

CString SharedSettingsFile::DefaultPath()
{
    CString folder;
    if (!GetAppDataFolder(kProductFolder, folder))
        folder = GetProgramFolder();
    return folder + kFileName;
}

void SharedSettingsFile::Load()
{
    m_settings = NetworkSettings();
    if (!DoesFileExist(m_path))
    {
        // The Windows profile functions keep the encoding a file already has, so starting it as
        // Unicode lets folder names hold any character.
        vaultkeep::FileServices().CreateUnicodeTextFile(m_path);
        return;
    }
    for (auto& row : m_settings.GetBoolRows())
        row.value = GetPrivateProfileIntW(row.section, row.key, row.value ? 1 : 0, m_path) != 0;
    // A text is read whole: a network folder cut short would name another folder.
    for (auto& row : m_settings.GetStringRows())
    {
        CString value;
        if (ReadProfileValue(m_path, row.section, row.key, value))
            row.value = value;
    }
    for (auto& row : m_settings.GetIntRows())
    {
        // A negative number comes back as a huge unsigned one. The cast restores its sign before
        // clamping, so -5 with a minimum of 0 becomes 0, not the maximum.
        const int value = static_cast<int>(GetPrivateProfileIntW(row.section, row.key, row.value, m_path));
        row.value = std::clamp(value, row.minimum, row.maximum);
    }
}

void SharedSettingsFile::Store(const NetworkSettings& table)
{
    // The marks are cleared in this copy alone; a caller that stores its own table again writes
    // the same rows again.
    m_settings = table;
    for (auto& row : m_settings.GetBoolRows())
        if (row.changed)
        {
            WritePrivateProfileStringW(row.section, row.key, row.value ? L"1" : L"0", m_path);
            row.changed = false;
        }
    for (auto& row : m_settings.GetStringRows())
        if (row.changed)
        {
            WritePrivateProfileStringW(row.section, row.key, row.value, m_path);
            row.changed = false;
        }
    for (auto& row : m_settings.GetIntRows())
        if (row.changed)
        {
            WritePrivateProfileStringW(row.section, row.key, FormatString(L"%d", row.value), m_path);
            row.changed = false;
        }
}

const NetworkSettings& GetNetworkSettings()
{
    return SharedSettingsFile::GetInstance().GetSettings();
}
