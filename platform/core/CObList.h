#pragma once

#include "platform/core/Collections.h"

// A list of object pointers. It does not own them: whoever fills the list deletes the objects.
// Serialized as a count (CArchive::WriteCount) followed by each object through WriteObject.
class CObList : public CList<CObject*, CObject*>
{
    DECLARE_SERIAL(CObList)
public:
    void Serialize(CArchive& ar) override;
};
