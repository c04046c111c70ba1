#pragma once

#include "document/IOptimizationBlock.h"

// The block of a manager that holds no bill entries, no targets and no results: until the manager
// itself takes part, the document writes this and reads it back. A block that holds entries cannot be
// read by it and is refused as damage.
class EmptyOptimizationBlock : public IOptimizationBlock
{
public:
    void Serialize(ArchiveWrapper& ar, bool locked, const std::shared_ptr<IdentityMapper>& mapper) override;
};
