/*
 * Reads and writes the address block through one ordered list of fields, which keeps the order the
 * same in both directions.
 */
#include "document/ContactInfo.h"

#include "foundation/ArchiveVersion.h"
#include "foundation/ArchiveWrapper.h"

namespace
{
constexpr int BlockVersion = 1;
}

void ContactInfo::Serialize(ArchiveWrapper& ar)
{
    CString* const stored[] = {&name, &address, &city, &state, &zip, &country, &phone, &fax, &email};
    if (ar.IsStoring())
    {
        ar.WriteInt(BlockVersion);
        for (CString* text : stored)
            ar.WriteString(*text);
        ar.WriteString(contact);
        return;
    }
    int version = 0;
    ar.ReadInt(version);
    // The cast also refuses negative versions: -1 becomes a huge unsigned number, well above 1.
    if (static_cast<unsigned>(version) > BlockVersion)
        ThrowBadSchema(ar);
    for (CString* text : stored)
        ar.ReadString(*text);
    // A version 0 block leaves the contact as it was.
    if (version >= 1)
        ar.ReadString(contact);
}
