#pragma once

#include "materials/NetworkSettings.h"

// "SharedMats.ini": the settings of the shared raw-materials database, apart from the user
// preferences. The one table of the process lives here; callers change a copy and store it.
class SharedSettingsFile
{
public:
    static SharedSettingsFile& GetInstance();

    // The file in the user's "Plankora" application-data folder (the program folder when there
    // is none).
    static CString DefaultPath();
    const CString& GetPath() const { return m_path; }
    // Tests keep their settings in a folder of their own.
    void SetPath(const CString& path) { m_path = path; }

    // The defaults, then what the file holds; a missing file is created empty.
    void Load();
    // Takes the table over and writes the rows it marks changed.
    void Store(const NetworkSettings& table);
    const NetworkSettings& GetSettings() const { return m_settings; }

private:
    SharedSettingsFile();

    CString m_path;
    NetworkSettings m_settings;
};

// The process's table, to read or to copy.
const NetworkSettings& GetNetworkSettings();
