#include "reports/BOMLineItemBase.h"

std::shared_ptr<BOMLineItemBase> CreateBOMLineItemByKind(int)
{
    return nullptr;
}
