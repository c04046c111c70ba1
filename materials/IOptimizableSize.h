#pragma once

#include "foundation/CDimension.h"
#include "foundation/ManagedIdentity.h"
#include "materials/IBasicStockInfo.h"
#include "materials/PinnableID.h"

#include <memory>

class CMoney;
class CNominalSize;

// A stock size as the optimizer and the layouts see it: sheet goods and dimensioned lumber.
class IOptimizableSize : public IBasicStockInfo,
                         public ManagedIdentityRemappedOnLockProject,
                         public PinnableID
{
public:
    ~IOptimizableSize() override = default;

    // A new row of the same kind over a copy of the stored values.
    virtual std::shared_ptr<IOptimizableSize> CloneRow() const = 0;
    virtual CString GetDescription() const = 0;
    virtual const CDimension& GetWidth() const = 0;
    virtual const CDimension& GetLength() const = 0;
    virtual const CDimension& GetWidthTrim() const = 0;
    virtual const CDimension& GetLengthTrim() const = 0;
    virtual const std::shared_ptr<CNominalSize>& GetNominalSize() const = 0;
    virtual void SetNominalSize(const std::shared_ptr<CNominalSize>& size) = 0;
    virtual const CDimension& GetThickness() const = 0;
    virtual CString GetThicknessText() const = 0;
    virtual CDimension GetNetWidth() const = 0;
    virtual CDimension GetNetLength() const = 0;
    // The cost of one whole stock piece of this row.
    virtual CMoney GetStockCost() const = 0;
    virtual bool IsOffcut() const = 0;
    virtual bool IsUnlimited() const = 0;
    virtual bool CanBuyMore() const = 0;
    // 2147483647 while not tracked.
    virtual unsigned GetInventoryCount() const = 0;
    virtual CString GetNominalSizeText() const = 0;

protected:
    IOptimizableSize() = default;
    IOptimizableSize(const IOptimizableSize& other)
        : IManagedIdentity(other), IBasicStockInfo(other), ManagedIdentityRemappedOnLockProject(other),
          PinnableID()
    {
        // A copy is another row: it takes a new identity and no pin identity.
    }
};
