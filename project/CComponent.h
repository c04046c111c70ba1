#pragma once

#include "platform/core/CString.h"

#include <memory>
#include <vector>

// A component of the project: the parts of a component project taken in some quantity. Parts
// need only its ID and quantity; the document completes the class (held parts, file body, edits).
class CComponent
{
public:
    CComponent() = default;
    explicit CComponent(const CString& componentId) : m_componentId(componentId) {}
    CComponent(const CComponent&) = default;
    CComponent& operator=(const CComponent&) = default;
    virtual ~CComponent() = default;

    const CString& GetComponentId() const { return m_componentId; }
    void SetComponentId(const CString& id) { m_componentId = id; }
    // How many of the component the project makes.
    int GetQuantity() const { return m_quantity; }
    void SetQuantity(int quantity) { m_quantity = quantity; }

private:
    CString m_componentId;
    int m_quantity = 1;
};

using ComponentList = std::vector<std::shared_ptr<CComponent>>;

// The component whose ID equals the text, ignoring case, or null.
std::shared_ptr<CComponent> FindComponentById(const ComponentList& list, const CString& id);
