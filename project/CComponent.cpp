#include "project/CComponent.h"

std::shared_ptr<CComponent> FindComponentById(const ComponentList& list, const CString& id)
{
    for (const auto& component : list)
        if (component && component->GetComponentId().CompareNoCase(id) == 0)
            return component;
    return nullptr;
}
