/*
 * Maps a kind code to a new, empty stock row of the matching class. A code outside 1 to 3, such as
 * 4, gives null, which callers must check.
 */
#include "reports/BOMLineItemBase.h"
#include "reports/DLBOMLineItem.h"
#include "reports/RLBOMLineItem.h"
#include "reports/SGBOMLineItem.h"

std::shared_ptr<BOMLineItemBase> CreateBOMLineItemByKind(int kind)
{
    switch (kind)
    {
    case BOMLineItemKind::SheetGood:
        return std::make_shared<SGBOMLineItem>();
    case BOMLineItemKind::DimLumber:
        return std::make_shared<DLBOMLineItem>();
    case BOMLineItemKind::RoughLumber:
        return std::make_shared<RLBOMLineItem>();
    default:
        return nullptr;
    }
}
