/*
 * Keeps three lists of typed settings, each found by its id, and moves them between memory and one
 * INI file. The Add methods fill the lists first, since loading and saving walk only what was
 * added. Load then replaces the defaults with the file's values, the setters flag what really
 * changes, and WriteAll stores just the flagged settings. A value in memory also serves as the
 * fallback when its key is read.
 */
#include "foundation/IniFileSettings.h"

#include "foundation/SessionLog.h"
#include "foundation/StringTableEntry.h"
#include "foundation/StringUtilities.h"
#include "platform/core/AtomicFileWriter.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PrivateProfile.h"

#include <algorithm>

namespace
{

constexpr DWORD kTextBufferSize = 255;

// Finds the first setting with the id, so of two settings added under one id only the earlier can
// be reached by it. The pointer leads into the vector and is invalid once another setting is
// added.
template <class Setting>
Setting* FindSetting(std::vector<Setting>& settings, int id)
{
    const auto it =
        std::find_if(settings.begin(), settings.end(), [id](const Setting& s) { return s.id == id; });
    return it == settings.end() ? nullptr : &*it;
}

template <class Setting>
const Setting* FindSetting(const std::vector<Setting>& settings, int id)
{
    const auto it =
        std::find_if(settings.begin(), settings.end(), [id](const Setting& s) { return s.id == id; });
    return it == settings.end() ? nullptr : &*it;
}

template <class Setting, class Value>
void Assign(std::vector<Setting>& settings, int id, const Value& value)
{
    Setting* setting = FindSetting(settings, id);
    // An equal value leaves the flag as it is and does not clear it: after 5, 7 and 5 again the
    // setting is still dirty and gets written.
    if (!setting || setting->value == value)
        return;
    setting->value = value;
    setting->dirty = true;
}

} // namespace

void IniFileSettings::AddBool(int id, const CString& section, const CString& key, bool defaultValue)
{
    boolSettings.push_back({id, section, key, defaultValue, false});
}

void IniFileSettings::AddText(int id, const CString& section, const CString& key, const CString& defaultValue)
{
    textSettings.push_back({id, section, key, defaultValue, false});
}

void IniFileSettings::AddInt(int id, const CString& section, const CString& key, int defaultValue,
                             int minimum, int maximum)
{
    intSettings.push_back({id, section, key, defaultValue, false, minimum, maximum});
}

bool IniFileSettings::GetBool(int id) const
{
    const BoolSetting* setting = FindSetting(boolSettings, id);
    return setting && setting->value;
}

const CString& IniFileSettings::GetText(int id) const
{
    // The method returns a reference, so the text for an unknown id must outlive the call.
    static const CString empty;
    const TextSetting* setting = FindSetting(textSettings, id);
    return setting ? setting->value : empty;
}

int IniFileSettings::GetInt(int id) const
{
    const IntSetting* setting = FindSetting(intSettings, id);
    return setting ? setting->value : 0;
}

void IniFileSettings::SetBool(int id, bool value)
{
    Assign(boolSettings, id, value);
}

void IniFileSettings::SetText(int id, const CString& value)
{
    Assign(textSettings, id, value);
}

void IniFileSettings::SetInt(int id, int value)
{
    Assign(intSettings, id, value);
}

void IniFileSettings::Load(const CString& path)
{
    if (DoesFileExist(path))
    {
        ReadAll(path);
        return;
    }
    // The byte order mark is the whole content of the new file. A failure is only logged, and the
    // program goes on with the values in memory.
    static const unsigned char kUtf8Bom[] = {0xEF, 0xBB, 0xBF};
    if (!WriteFileAtomically(path, kUtf8Bom, sizeof(kUtf8Bom)))
        SessionLog::Instance().Log(2, _T("Could not create the settings file ") + path);
}

void IniFileSettings::ReadAll(const CString& path)
{
    for (BoolSetting& setting : boolSettings)
        ReadBoolSetting(path, setting);
    for (TextSetting& setting : textSettings)
        ReadTextSetting(path, setting);
    for (IntSetting& setting : intSettings)
        ReadIntSetting(path, setting);
}

namespace
{

// These overloads let the generic loop in WriteAll pick the right writer from the setting's type.
bool WriteSetting(const CString& path, const BoolSetting& setting)
{
    return IniFileSettings::WriteBoolSetting(path, setting);
}

bool WriteSetting(const CString& path, const TextSetting& setting)
{
    return IniFileSettings::WriteTextSetting(path, setting);
}

bool WriteSetting(const CString& path, const IntSetting& setting)
{
    return IniFileSettings::WriteIntSetting(path, setting);
}

} // namespace

bool IniFileSettings::WriteAll(const CString& path)
{
    bool ok = true;
    // One failed write does not stop the others. The failed setting keeps its flag, so the next
    // WriteAll tries it again, and however many fail, the log gets a single line.
    auto writeDirty = [&](auto& settings) {
        for (auto& setting : settings)
        {
            if (!setting.dirty)
                continue;
            if (WriteSetting(path, setting))
                setting.dirty = false;
            else
                ok = false;
        }
    };
    writeDirty(boolSettings);
    writeDirty(textSettings);
    writeDirty(intSettings);
    if (!ok)
        SessionLog::Instance().Log(2, _T("Could not write the settings file ") + path);
    return ok;
}

void IniFileSettings::ReadBoolSetting(const CString& path, BoolSetting& setting)
{
    // Any number but zero reads as true, so a 2 in the file counts as true here although
    // IsTrueText would refuse it.
    setting.value = GetPrivateProfileIntW(setting.section, setting.key, setting.value ? 1 : 0, path) != 0;
}

void IniFileSettings::ReadIntSetting(const CString& path, IntSetting& setting)
{
    // The profile function returns an unsigned value; the cast brings a negative one back,
    // 4294967291 becoming -5.
    const int value =
        static_cast<int>(GetPrivateProfileIntW(setting.section, setting.key, setting.value, path));
    // The fallback passes through the limits too. std::clamp needs an upper bound not below the
    // lower one, which the inner max ensures: with minimum 1 and maximum 0 every value read
    // becomes 1.
    setting.value = std::clamp(value, setting.minimum, std::max(setting.minimum, setting.maximum));
}

void IniFileSettings::ReadTextSetting(const CString& path, TextSetting& setting)
{
    setting.value = ReadProfileText(path, setting.section, setting.key, setting.value, kTextBufferSize);
}

bool IniFileSettings::WriteBoolSetting(const CString& path, const BoolSetting& setting)
{
    return WritePrivateProfileStringW(setting.section, setting.key, BoolToText(setting.value), path) != FALSE;
}

bool IniFileSettings::WriteIntSetting(const CString& path, const IntSetting& setting)
{
    return WritePrivateProfileStringW(setting.section, setting.key, IntToText(setting.value), path) != FALSE;
}

bool IniFileSettings::WriteTextSetting(const CString& path, const TextSetting& setting)
{
    return WritePrivateProfileStringW(setting.section, setting.key, setting.value, path) != FALSE;
}

CString BoolToText(bool value)
{
    return value ? _T("1") : _T("0");
}

bool IsTrueText(const CString& text)
{
    return text == _T("1");
}
