#pragma once

#include "platform/core/CString.h"

#include <vector>

// Typed settings that live in one private-profile (INI) file and are read or
// written as a group. A setting's initial value is its default.
struct BoolSetting
{
    int id = 0;
    CString section;
    CString key;
    bool value = false;
    bool dirty = false;
};

struct TextSetting
{
    int id = 0;
    CString section;
    CString key;
    CString value;
    bool dirty = false;
};

struct IntSetting
{
    int id = 0;
    CString section;
    CString key;
    int value = 0;
    bool dirty = false;
    int minimum = 0;
    int maximum = 0;
};

class IniFileSettings
{
public:
    void AddBool(int id, const CString& section, const CString& key, bool defaultValue);
    void AddText(int id, const CString& section, const CString& key, const CString& defaultValue);
    void AddInt(int id, const CString& section, const CString& key, int defaultValue, int minimum,
                int maximum);

    // Setters mark a setting that changes as dirty; unknown ids are ignored.
    bool GetBool(int id) const;
    const CString& GetText(int id) const;
    int GetInt(int id) const;
    void SetBool(int id, bool value);
    void SetText(int id, const CString& value);
    void SetInt(int id, int value);

    // Reads every setting when the file exists; otherwise creates it as an
    // empty Unicode text file and keeps the defaults.
    void Load(const CString& path);
    // Booleans, then texts, then integers, each with its current value as default.
    void ReadAll(const CString& path);
    // Writes the dirty settings and clears their flags; false when a write failed
    // (that setting stays dirty).
    bool WriteAll(const CString& path);

    static void ReadBoolSetting(const CString& path, BoolSetting& setting);
    static void ReadIntSetting(const CString& path, IntSetting& setting);
    static void ReadTextSetting(const CString& path, TextSetting& setting);
    static bool WriteBoolSetting(const CString& path, const BoolSetting& setting);
    static bool WriteIntSetting(const CString& path, const IntSetting& setting);
    static bool WriteTextSetting(const CString& path, const TextSetting& setting);

    const std::vector<BoolSetting>& GetBoolSettings() const { return boolSettings; }
    const std::vector<TextSetting>& GetTextSettings() const { return textSettings; }
    const std::vector<IntSetting>& GetIntSettings() const { return intSettings; }

private:
    std::vector<BoolSetting> boolSettings;
    std::vector<TextSetting> textSettings;
    std::vector<IntSetting> intSettings;
};

// "1" or "0".
CString BoolToText(bool value);
// The text is exactly "1".
bool IsTrueText(const CString& text);
