#pragma once

#include "materials/CSheetGoodEx.h"
#include "materials/ISGSC.h"
#include "reports/BOMLineItemBase.h"
#include "reports/NamedOptimizedBOM.h"
#include "reports/SGBOMLineItem.h"

// The sheet-goods entry of one sheet good.
class NamedSheetGoodBOM : public NamedOptimizedBOM<CSheetGoodEx, MaterialType::SheetGood,
                                                   BOMLineItemKind::SheetGood, SGBOMLineItem, ISGSC>
{
public:
    using NamedOptimizedBOM::NamedOptimizedBOM;
};
