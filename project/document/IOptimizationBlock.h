#pragma once

#include <memory>

class ArchiveWrapper;
class IdentityMapper;

// The optimization manager's block of the project file: its bills of materials and its targets. The
// document owns one and hands it the archive at the block's place; the manager supplies its own.
class IOptimizationBlock
{
public:
    virtual ~IOptimizationBlock() = default;
    virtual void Serialize(ArchiveWrapper& ar, bool locked,
                           const std::shared_ptr<IdentityMapper>& mapper) = 0;
};
