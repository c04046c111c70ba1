#pragma once

#include "reports/BOMBase.h"

#include <memory>

class IOptimizedMaterialBOM;

// The bill of an engine-optimized kind (sheet goods, dimensioned lumber), through which the
// optimization owner walks its entries.
class IOptimizedTopLevelBOM : public BOMBase
{
public:
    static constexpr int OptimizedVersion = 1;

    virtual bool IsDimLumber() const = 0;
    // Callers pass 0 to the count - 1.
    virtual std::shared_ptr<IOptimizedMaterialBOM> GetMaterialBOM(size_t index) const = 0;
};
