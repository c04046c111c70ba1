#pragma once

#include "platform/core/CString.h"

#include <map>

class ArchiveWrapper;

// The captions of the parts' custom fields, by the parts list's column id.
class CustomColumnSet
{
public:
    // The custom field kinds, in the order the project file numbers them.
    enum Kind
    {
        CustomDim1 = 0,
        CustomDim2 = 1,
        CustomDim3 = 2,
        CustomText1 = 3,
        CustomText2 = 4
    };
    struct Entry
    {
        unsigned kind = 0;
        CString caption;
        bool used = false;

        bool operator==(const Entry&) const = default;
    };

    // The five columns, with no caption and not in use.
    CustomColumnSet();

    // The parts list column of a kind; 0 for a kind that names none.
    static int ColumnOf(unsigned kind);

    // Keeps the entries; every caption empty and none in use.
    void Clear();
    // Each given column comes into use with its caption.
    void SetCaptions(const std::map<int, CString>& captions);
    const std::map<int, Entry>& GetEntries() const { return m_entries; }

    void Serialize(ArchiveWrapper& ar);

    bool operator==(const CustomColumnSet&) const = default;

private:
    std::map<int, Entry> m_entries;
};
