#include "reports/BOMLineItemBase.h"
#include "reports/DLBOMLineItem.h"
#include "reports/RLBOMLineItem.h"
#include "reports/SGBOMLineItem.h"

#include <map>
#include <mutex>

namespace
{
using Maker = std::function<std::shared_ptr<BOMLineItemBase>()>;

struct Makers
{
    std::mutex lock;
    std::map<int, Maker> byKind{
        {BOMLineItemKind::SheetGood, [] { return std::make_shared<SGBOMLineItem>(); }},
        {BOMLineItemKind::DimLumber, [] { return std::make_shared<DLBOMLineItem>(); }},
        {BOMLineItemKind::RoughLumber, [] { return std::make_shared<RLBOMLineItem>(); }}};
};

Makers& Installed()
{
    static Makers makers;
    return makers;
}
}

std::shared_ptr<BOMLineItemBase> CreateBOMLineItemByKind(int kind)
{
    Maker maker;
    {
        std::lock_guard guard(Installed().lock);
        auto found = Installed().byKind.find(kind);
        if (found == Installed().byKind.end())
            return nullptr;
        maker = found->second;
    }
    return maker();
}

void SetBOMLineItemMaker(int kind, Maker maker)
{
    std::lock_guard guard(Installed().lock);
    if (maker)
        Installed().byKind[kind] = std::move(maker);
    else
        Installed().byKind.erase(kind);
}
