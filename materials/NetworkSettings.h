#pragma once

#include "platform/core/CString.h"

#include <vector>

// The settings of the shared raw-materials database: three ordered lists of rows, one per kind
// of value, each row addressed by its place in its list. A value type: editors change a copy.
class NetworkSettings
{
public:
    enum BoolId
    {
        SharingEnabled = 0,
        EnableAutoCheckout = 1,
        AllowOfflineEditing = 2,
        AutomaticCheckins = 3,
    };
    enum StringId
    {
        NetworkFolder = 0,
        Username = 1,
        Userid = 2,
    };
    enum IntId
    {
        State = 0,
    };

    template <class T>
    struct Row
    {
        int id = 0;
        CString section;
        CString key;
        T value{};
        bool changed = false;
    };
    struct IntRow : Row<int>
    {
        int minimum = 0;
        int maximum = 0;
    };

    // The rows with their defaults, nothing changed.
    NetworkSettings();

    bool GetBool(int id) const;
    const CString& GetString(int id) const;
    int GetInt(int id) const;
    // Each setter stores a different value and marks the row changed; an integer is first
    // clamped to its row's range.
    void SetBool(int id, bool value);
    void SetString(int id, const CString& value);
    void SetInt(int id, int value);
    // Marks changed every row the other table marks changed.
    void MergeChangedFlags(const NetworkSettings& other);
    void ClearChangedFlags();

    std::vector<Row<bool>>& GetBoolRows() { return m_bools; }
    std::vector<Row<CString>>& GetStringRows() { return m_strings; }
    std::vector<IntRow>& GetIntRows() { return m_ints; }

    // The user name as it is stored: trimmed of white space; valid from 3 characters to the
    // length a check-out record keeps.
    static CString TrimUsername(const CString& typed);
    static bool IsValidUsername(const CString& typed);
    static constexpr int MinUsernameLength = 3;

    // The new table differs significantly from the old one: sharing goes on, or the network
    // folder changes other than in letter case.
    static bool IsSignificantChange(const NetworkSettings& before, const NetworkSettings& after);

private:
    std::vector<Row<bool>> m_bools;
    std::vector<Row<CString>> m_strings;
    std::vector<IntRow> m_ints;
};
