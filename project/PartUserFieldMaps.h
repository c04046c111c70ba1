#pragma once

#include "foundation/CDimension.h"
#include "platform/core/CString.h"

#include <map>

class ArchiveWrapper;

// Values of the user-defined text and length columns of a milled part, by field id.
class PartUserFieldMaps
{
public:
    using TextMap = std::map<unsigned, CString>;
    using LengthMap = std::map<unsigned, CDimension>;

    // Version 1, the two counts, the texts then the lengths in ascending field id.
    void Serialize(ArchiveWrapper& ar);

    TextMap texts;
    LengthMap lengths;

    bool IsEmpty() const { return texts.empty() && lengths.empty(); }
    void Clear()
    {
        texts.clear();
        lengths.clear();
    }
};
