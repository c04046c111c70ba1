#pragma once

#include "foundation/CDimension.h"
#include "foundation/ManagedIdentity.h"
#include "materials/IAdjustableInventory.h"
#include "materials/IBasicStockInfo.h"
#include "materials/IInventoryable.h"
#include "materials/IYieldable.h"

#include <memory>

class ArchiveWrapper;
class CMoney;
class CNominalSize;
class CRoughLumberPS;

// IRLSC: interface of a rough-lumber size-cost row (RL rough lumber, SC size and cost).
// A stock row of rough lumber: what can be bought or is in stock at one nominal thickness.
class IRLSC : public IInventoryable<double>,
              public IBasicStockInfo,
              public IYieldable,
              public IAdjustableInventory,
              public ManagedIdentityRemappedOnLockProject
{
public:
    ~IRLSC() override = default;

    virtual CRoughLumberPS* GetPricingScheme() const = 0;
    virtual void SetPricingScheme(CRoughLumberPS* scheme) = 0;
    virtual void SetNominalSize(const std::shared_ptr<CNominalSize>& size) = 0;
    virtual const std::shared_ptr<CNominalSize>& GetNominalSize() const = 0;
    virtual void AttachToDatabase() = 0;
    virtual void AttachDirect() = 0;
    virtual void RegisterNominalSize() = 0;
    // The actual thickness of the nominal size.
    virtual const CDimension& GetThickness() const = 0;
    virtual const CMoney& GetUnitCost() const = 0;
    virtual void SetUnitCost(const CMoney& cost) = 0;
    virtual CMoney GetUnitPrice() const = 0;
    // What the estimate being computed has not charged yet.
    virtual double GetRemaining() const = 0;
    virtual void AddUsage(double amount) = 0;
    virtual std::shared_ptr<CNominalSize> DetachNominalSize() = 0;
    virtual void ResetUsage() = 0;
    // Stock left for the estimate: untracked, some left, or more can be bought.
    virtual bool IsAvailable() const = 0;
    virtual bool HasInventoryLeft() const = 0;
    virtual CString GetNominalSizeName() const = 0;
    virtual std::unique_ptr<IRLSC> Clone() const = 0;
    virtual CString GetCommandName() const = 0;
    virtual std::unique_ptr<IRLSC> CloneDetached() const = 0;
    virtual bool IsDeleted() const = 0;
    virtual CString GetNominalSizeNameWithActual() const = 0;
    virtual void SetDeleted(bool deleted) = 0;
    virtual bool IsSameThickness(const IRLSC& other) const = 0;
    virtual void SerializeLegacyBody(ArchiveWrapper& ar) = 0;

    // Copies every user value of the other row into this one, through this row's setters.
    void AssignValues(const IRLSC& other);

protected:
    IRLSC() = default;
    IRLSC(const IRLSC& other)
        : IManagedIdentity(other), IInventoryable<double>(other), IBasicStockInfo(other), IYieldable(other),
          IAdjustableInventory(other), ManagedIdentityRemappedOnLockProject(other)
    {
    }
};

// The unit cost per unit of finished wood: cost divided by the yield.
double GetRLSCEffectiveCost(const IRLSC& row);
// Thinnest first, by the exact thickness.
bool CompareRLSCByThickness(const std::shared_ptr<IRLSC>& a, const std::shared_ptr<IRLSC>& b);
// Cheapest first by effective cost.
bool CompareRLSCByCost(const std::shared_ptr<IRLSC>& a, const std::shared_ptr<IRLSC>& b);
// Whether a row edit changes what the row sells for: markup or taxes.
bool HasRLSCPriceTermsChanged(const IRLSC& before, const IRLSC& after);
