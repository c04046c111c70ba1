#include "optimize/PartReferences.h"

#include "foundation/IdentityMapper.h"
#include "project/CMilledPart.h"

CMilledPart* FindPartByNumber(int number, const IdentityMapper& mapper)
{
    const auto parts = mapper.GetParts();
    if (!parts)
        return nullptr;
    for (CMilledPart* part : *parts)
        if (part && part->GetPartID().GetNumber() == number)
            return part;
    return nullptr;
}
