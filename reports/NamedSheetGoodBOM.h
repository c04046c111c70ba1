#pragma once

#include "materials/CSheetGoodEx.h"
#include "reports/BOMLineItemBase.h"
#include "reports/NamedOptimizedBOM.h"

// The sheet-goods entry of one sheet good.
class NamedSheetGoodBOM
    : public NamedOptimizedBOM<CSheetGoodEx, MaterialType::SheetGood, BOMLineItemKind::SheetGood>
{
public:
    using NamedOptimizedBOM::NamedOptimizedBOM;
};
