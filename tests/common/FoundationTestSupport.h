/*
 * Offers file helpers, a scoped redirection of the user's folders and preferences held in memory.
 * FakePrefs keeps a separate map for each type of value, so one id can hold a text and a number
 * without either affecting the other. A test fills the maps directly or through the setters, and
 * an id that was never set reads as empty, false or zero.
 */
#pragma once

#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"
#include "platform/core/CString.h"
#include "tests/common/TempFolder.h"

#include <filesystem>
#include <map>
#include <string>

void WriteTextFile(const std::filesystem::path& path, const std::string& utf8);
std::string ReadTextFile(const std::filesystem::path& path);

// Points the user's application-data and home folders at a temporary folder
// for the life of the object.
class UserFoldersOverride
{
public:
    // Creates "data" and "home" under root and points the variables there. Nested objects have to
    // end in reverse order, as each restores what it found.
    explicit UserFoldersOverride(const std::filesystem::path& root);
    ~UserFoldersOverride();

private:
    std::string savedDataHome;
    std::string savedHome;
    bool hadDataHome;
    bool hadHome;
};

// Preferences in memory, for code that only reads and writes them by id.
class FakePrefs : public UserPrefsBase
{
public:
    bool firstRun = false;
    std::map<int, CString> texts;
    std::map<int, bool> switches;
    std::map<int, int> integers;
    std::map<int, double> reals;
    PrintSetupSettings printSetup;
    LabelSettings labels;

    bool IsFirstRun() override { return firstRun; }
    // Reads change nothing: the optimization reads preferences from its worker threads.
    const CString& GetString(int id) override
    {
        // The result is a reference, so a missing text needs an object that outlives the call.
        static const CString none;
        const auto found = texts.find(id);
        return found != texts.end() ? found->second : none;
    }
    bool GetBool(int id) override { return Read(switches, id); }
    int GetInt(int id) override { return Read(integers, id); }
    double GetDouble(int id) override { return Read(reals, id); }
    void SetDouble(int id, double value) override { reals[id] = value; }
    void SetString(int id, const CString& value) override { texts[id] = value; }
    void SetBool(int id, bool value) override { switches[id] = value; }
    void SetInt(int id, int value) override { integers[id] = value; }
    // Indexing creates a missing switch as false, so the first toggle of an unset id turns it on.
    void Toggle(int id) override { switches[id] = !switches[id]; }
    PrintSetupSettings& GetPrintSetup() override { return printSetup; }
    void SetPrintSetup(const PrintSetupSettings& settings) override { printSetup = settings; }
    void ResetPrinters() override {}
    void RegisterDxfLayerNames() override {}
    LabelSettings& GetLabelSettings() override { return labels; }
    bool IsMetric() override
    {
        const int style = Read(integers, PrefId::NumbersDimensionsStyle);
        // A test turns metric on by storing 4 or 5 under this id; an unset style reads as 0, which
        // is not metric.
        return style == 4 || style == 5;
    }
    void SaveProposalDefaults(const ProposalDefaults&, int, bool) override {}
    bool DeletePrefsFile() override { return true; }

private:
    template <typename Value>
    static Value Read(const std::map<int, Value>& values, int id)
    {
        // Uses find because operator[] would insert the missing id, and an insertion during reads
        // from several threads would be a data race.
        const auto found = values.find(id);
        return found != values.end() ? found->second : Value();
    }
};
