#pragma once

#include "reports/BOMBase.h"

#include <memory>
#include <vector>

class DomainUpdateInfo;
class IdenticalDiagramStack;
class IOptimizedBOMOwner;
class IOptimizedMaterialBOM;

// The bill of an engine-optimized kind (sheet goods, dimensioned lumber), through which the
// optimization owner walks its entries. Each operation below runs the entry operation of the same
// name on every entry, first to last.
class IOptimizedTopLevelBOM : public BOMBase
{
public:
    static constexpr int OptimizedVersion = 1;
    using Stacks = std::vector<std::shared_ptr<IdenticalDiagramStack>>;

    virtual bool IsDimLumber() const = 0;
    // Callers pass 0 to the count - 1.
    virtual std::shared_ptr<IOptimizedMaterialBOM> GetMaterialBOM(size_t index) const = 0;

    // True at the first entry that has one.
    bool HasCheckedStack(bool firstCopyOnly) const;
    void ResetTargetsWithAffectedParts(const DomainUpdateInfo& notice, IOptimizedBOMOwner& owner);
    void ResetAffectedTargets(const DomainUpdateInfo& notice, IOptimizedBOMOwner& owner);
    void ApplySawSetupStyle(const DomainUpdateInfo& notice);
    void CollectDiagramStacks(Stacks& out) const;
    void SetFancyAnnotationStyleForAll(bool fancy);
    // Every results set of every entry takes its diagram names again.
    void ReindexAll();
};
