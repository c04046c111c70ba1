#pragma once

#include "project/CComponent.h"

#include <map>
#include <memory>

class CLaborPart;
class CMilledPart;
class CNonMilledPart;

// The document's components as the component edit changes them.
class IComponentDoc
{
public:
    // Dragged-off copy counts of the root's milled parts, kept while a root quantity change resets them.
    using DraggedOffCounts = std::map<CMilledPart*, int>;

    virtual ~IComponentDoc() = default;

    virtual std::shared_ptr<CComponent> GetRootComponent() const = 0;
    virtual const ComponentList& GetComponents() const = 0;
    // The parts linked to the component, in list order.
    virtual std::vector<CMilledPart*> CollectMilledParts(const CComponent& component) const = 0;
    virtual std::vector<CNonMilledPart*> CollectOtherItems(const CComponent& component) const = 0;
    virtual std::vector<CLaborPart*> CollectLaborParts(const CComponent& component) const = 0;
    // Takes the component's parts out of the project (the caller keeps them) and the component out of
    // the list.
    virtual void RemoveComponent(const std::shared_ptr<CComponent>& component) = 0;
    // The listed component takes the new values; its parts follow a new quantity.
    virtual void UpdateComponent(const std::shared_ptr<CComponent>& component, const CComponent& values) = 0;
    // The same for the root, which also gives the project its name. With reset, a changed quantity
    // records and clears the dragged-off copies of the root's parts; without, it puts them back.
    virtual void UpdateProjectComponent(const CComponent& values, DraggedOffCounts& counts, bool reset) = 0;
    // Appends the component and takes over the parts it holds, after the project's own.
    virtual void AddComponent(const std::shared_ptr<CComponent>& component) = 0;
    // Puts a removed component back at its place in the list and its parts back at their numbers.
    virtual void RestoreComponent(const std::shared_ptr<CComponent>& component, size_t listIndex) = 0;
};
