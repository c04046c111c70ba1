#pragma once

#include "platform/core/Collections.h"

#include <vector>

// A list of object pointers. It does not own them: whoever fills the list deletes the objects.
// Serialized as a count (CArchive::WriteCount) followed by each object through WriteObject.
class CObList : public CList<CObject*, CObject*>
{
    DECLARE_SERIAL(CObList)
public:
    void Serialize(CArchive& ar) override;

private:
    // Frees the objects a load created, and what lists among them created in turn.
    static void DeleteCreated(std::vector<CObject*>& created);

    // What the last load created, as opposed to what it referred back to.
    std::vector<CObject*> m_created;
};
