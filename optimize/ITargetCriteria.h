#pragma once

#include "foundation/CDimension.h"
#include "foundation/ManagedIdentity.h"
#include "platform/core/CString.h"

#include <memory>

class IOptimizableMaterial;
class IOptimizableSize;

// The key that groups milled parts into one optimization target: a material and a thickness.
class ITargetCriteria
{
public:
    virtual ~ITargetCriteria() = default;

    virtual bool IsEqual(const std::shared_ptr<ITargetCriteria>& other) const = 0;
    // 1 rough lumber, 2 dimensioned lumber, 3 sheet good.
    virtual int GetMaterialKind() const = 0;
    virtual const CDimension& GetThickness() const = 0;
    virtual void GetDisplayText(CString& text) const = 0;

protected:
    ITargetCriteria() = default;
    ITargetCriteria(const ITargetCriteria&) = default;
    ITargetCriteria& operator=(const ITargetCriteria&) = default;
};

// The criteria of the targets the layout engine optimizes: sheet goods and dimensioned lumber.
class OptTargetCriteria : public ITargetCriteria, public ManagedIdentityNotRemappedOnLockProject
{
public:
    virtual std::shared_ptr<IOptimizableMaterial> GetMaterial() const = 0;
    virtual void GetThicknessText(CString& text) const = 0;
    virtual bool AcceptsStock(const IOptimizableSize& row) const = 0;
    virtual bool IsLess(const OptTargetCriteria& other) const = 0;
};
