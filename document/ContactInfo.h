#pragma once

#include "platform/core/CString.h"

class ArchiveWrapper;

// A customer's or the company's address block on a proposal. For the company, `contact` is the
// name printed after "Prepared by:".
struct ContactInfo
{
    CString name;
    CString contact;
    CString address;
    CString city;
    CString state;
    CString zip;
    CString country;
    CString phone;
    CString fax;
    CString email;

    // The stored block: version 1, the nine texts other than the contact, then the contact (absent
    // from version 0 blocks).
    void Serialize(ArchiveWrapper& ar);

    bool operator==(const ContactInfo& other) const = default;
};
