#pragma once

#include "foundation/UserPrefsBase.h"
#include "foundation/WindowPlacement.h"

#include <functional>
#include <map>

// The user preferences, kept in "Prefs.ini" in the user's "Plankora"
// application-data folder: read once at start-up with their defaults and
// bounds, handed out by id, and written back entry by entry when they change.
class CUserPrefs : public UserPrefsBase
{
public:
    // The raw-materials database lives in a higher layer; on a first run it
    // seeds its file in the given folder (ending with a separator).
    using MaterialsSeeder = std::function<bool(const CString& folder)>;

    // The program folder (ending with a separator) is where an older
    // installation kept its files and where the first run copies from.
    explicit CUserPrefs(const CString& programFolder, MaterialsSeeder seeder = {});
    CUserPrefs();

    // Makes the one store, keeps it for Instance and installs it as the
    // program-wide provider. Load is called next.
    static CUserPrefs* CreateInstance();
    static CUserPrefs* CreateInstance(const CString& programFolder, MaterialsSeeder seeder = {});
    // The store made by CreateInstance while it is the program-wide one, else null.
    static CUserPrefs* Instance();

    bool IsFirstRun() override;
    const CString& GetString(int id) override;
    bool GetBool(int id) override;
    int GetInt(int id) override;
    double GetDouble(int id) override;
    void SetDouble(int id, double value) override;
    void SetString(int id, const CString& value) override;
    void SetBool(int id, bool value) override;
    void SetInt(int id, int value) override;
    void Toggle(int id) override;
    PrintSetupSettings& GetPrintSetup() override;
    void SetPrintSetup(const PrintSetupSettings& settings) override;
    void ResetPrinters() override;
    void RegisterDxfLayerNames() override;
    LabelSettings& GetLabelSettings() override;
    bool IsMetric() override;
    void SaveProposalDefaults(const ProposalDefaults& settings, int scope, bool withLanguage) override;
    bool DeletePrefsFile() override;

    void Load();
    void SetLabelSettings(const LabelSettings& settings);
    // The main window's placement, kept in section "5.0" of the application's
    // registry profile.
    void LoadWindowPlacement(WindowPlacement& placement);
    void SaveWindowPlacement(const WindowPlacement& placement);

    void LoadFolders();
    void LoadFile();
    bool MigrateFromProgramFolder();
    void SetUpFirstRun();
    void RegisterAll();
    void LoadPrintSettings();
    void ApplyNumberFormats();

    void RegisterString(int id, const CString& section, const CString& key, const CString& defaultValue);
    void RegisterBool(int id, const CString& section, const CString& key, bool defaultValue);
    void RegisterInt(int id, const CString& section, const CString& key, int defaultValue, int minimum,
                     int maximum);
    void RegisterDouble(int id, const CString& section, const CString& key, double defaultValue,
                        double minimum, double maximum);

    const CString& AppDataFolder() const { return appDataFolder; }
    const CString& DocumentsFolder() const { return documentsFolder; }
    const CString& PrefsFile() const { return prefsFile; }
    const CString& GridStateFile() const { return gridStateFile; }
    // 0 the file existed, 1 first run, 2 taken over from an older installation.
    int GetLoadState() const { return loadState; }

private:
    void Write(int id, const CString& value);
    void WriteAllRegistered();

    std::map<int, CString> texts;
    std::map<int, bool> switches;
    std::map<int, int> integers;
    std::map<int, double> reals;
    std::map<int, CString> sections;
    std::map<int, CString> keys;
    CString programFolder;
    MaterialsSeeder materialsSeeder;
    CString appDataFolder;
    CString prefsFile;
    // After the file was deleted on request the run writes none again: the next start is a first run.
    bool prefsFileDeleted = false;
    CString gridStateFile;
    CString documentsFolder;
    PrintSetupSettings printSetup;
    LabelSettings labelSettings;
    int loadState = 0;
};
