/*
 * Keeps the network sharing settings in three typed tables of rows, each with its section, key,
 * value and changed flag. Getters and setters reach a row by using its id as the index into the
 * table of its type. Setters raise the changed flag only when the value really differs, and the
 * flags stay up until ClearChangedFlags.
 */
#include "materials/NetworkSettings.h"

#include "Vaultkeep/UserCredentials.h"

#include <algorithm>

namespace
{
constexpr int kFirstState = 0;
constexpr int kLastState = 8;

template <class Rows>
auto* FindRow(Rows& rows, int id)
{
    // An id outside the table gives null, which getters turn into a neutral value and setters
    // ignore.
    return id >= 0 && id < static_cast<int>(rows.size()) ? &rows[static_cast<size_t>(id)] : nullptr;
}
} // namespace

NetworkSettings::NetworkSettings()
{
    // Rows are found by position, so each row must stand at the index equal to its id; reordering
    // them would mix up settings.
    m_bools = {{SharingEnabled, L"Setup", L"Sharing Enabled", false, false},
               {EnableAutoCheckout, L"Prefs", L"Enable Auto Checkout", false, false},
               {AllowOfflineEditing, L"Prefs", L"Allow Offline Editing", true, false},
               {AutomaticCheckins, L"Prefs", L"Automatic Checkins", true, false}};
    m_strings = {{NetworkFolder, L"Setup", L"Network Folder", CString(), false},
                 {Username, L"Setup", L"Username", CString(), false},
                 {Userid, L"Setup", L"Userid", CString(), false}};
    IntRow state;
    state.id = State;
    state.section = L"Status";
    state.key = L"State";
    state.minimum = kFirstState;
    state.maximum = kLastState;
    m_ints = {state};
}

bool NetworkSettings::GetBool(int id) const
{
    const auto* row = FindRow(m_bools, id);
    return row && row->value;
}

const CString& NetworkSettings::GetString(int id) const
{
    // Static, so the returned reference stays valid after the call.
    static const CString empty;
    const auto* row = FindRow(m_strings, id);
    return row ? row->value : empty;
}

int NetworkSettings::GetInt(int id) const
{
    const auto* row = FindRow(m_ints, id);
    return row ? row->value : 0;
}

void NetworkSettings::SetBool(int id, bool value)
{
    if (auto* row = FindRow(m_bools, id); row && row->value != value)
    {
        row->value = value;
        row->changed = true;
    }
}

void NetworkSettings::SetString(int id, const CString& value)
{
    if (auto* row = FindRow(m_strings, id); row && row->value != value)
    {
        row->value = value;
        row->changed = true;
    }
}

void NetworkSettings::SetInt(int id, int value)
{
    if (auto* row = FindRow(m_ints, id))
    {
        // Clamped before comparing: with the range 0 to 8, setting 12 stores 8, and setting 12
        // again changes nothing.
        const int clamped = std::clamp(value, row->minimum, row->maximum);
        if (row->value != clamped)
        {
            row->value = clamped;
            row->changed = true;
        }
    }
}

// Takes over only the flags, never the other object's values; a flag already raised here stays
// raised.
void NetworkSettings::MergeChangedFlags(const NetworkSettings& other)
{
    auto merge = [](auto& mine, const auto& theirs) {
        for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i)
            mine[i].changed = mine[i].changed || theirs[i].changed;
    };
    merge(m_bools, other.m_bools);
    merge(m_strings, other.m_strings);
    merge(m_ints, other.m_ints);
}

void NetworkSettings::ClearChangedFlags()
{
    for (auto& row : m_bools)
        row.changed = false;
    for (auto& row : m_strings)
        row.changed = false;
    for (auto& row : m_ints)
        row.changed = false;
}

CString NetworkSettings::TrimUsername(const CString& typed)
{
    CString trimmed = typed;
    trimmed.Trim();
    return trimmed;
}

bool NetworkSettings::IsValidUsername(const CString& typed)
{
    const int length = TrimUsername(typed).GetLength();
    return length >= MinUsernameLength && length <= vaultkeep::UserCredentials::MaxUsernameLength;
}

// Turning sharing on counts, turning it off alone does not. A folder that differs only in letter
// case is the same folder.
bool NetworkSettings::IsSignificantChange(const NetworkSettings& before, const NetworkSettings& after)
{
    if (!before.GetBool(SharingEnabled) && after.GetBool(SharingEnabled))
        return true;
    return before.GetString(NetworkFolder).CompareNoCase(after.GetString(NetworkFolder)) != 0;
}
