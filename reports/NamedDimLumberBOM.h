#pragma once

#include "materials/CDimLumber.h"
#include "reports/BOMLineItemBase.h"
#include "reports/NamedOptimizedBOM.h"

// The dimensioned-lumber entry of one dimensioned lumber.
class NamedDimLumberBOM
    : public NamedOptimizedBOM<CDimLumber, MaterialType::DimLumber, BOMLineItemKind::DimLumber>
{
public:
    using NamedOptimizedBOM::NamedOptimizedBOM;
};
