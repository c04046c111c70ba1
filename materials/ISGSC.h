#pragma once

#include "foundation/TrimmedSize.h"
#include "materials/IAdjustableInventory.h"
#include "materials/IInventoryable.h"
#include "materials/IOptimizableSize.h"
#include "materials/ISheetPriceable.h"

#include <memory>

class ArchiveWrapper;
class CSheetGoodPS;

// ISGSC: interface of a sheet-good size-cost row (SG sheet good, SC size and cost).
// A stock row of a sheet good: one sheet size that can be bought or is in stock.
class ISGSC : public IInventoryable<unsigned>,
              public IOptimizableSize,
              public IAdjustableInventory,
              public ISheetPriceable
{
public:
    ~ISGSC() override = default;

    using IInventoryable<unsigned>::IsOffcut;
    using IInventoryable<unsigned>::IsUnlimited;
    using IInventoryable<unsigned>::CanBuyMore;
    using IBasicStockInfo::GetMarkup;

    // A new row over a copy of the stored values: new identity, no pin identity.
    virtual std::unique_ptr<ISGSC> Clone() const = 0;
    virtual CString GetCommandName() const = 0;
    // As Clone, with copies of its own of the vendor and the nominal size.
    virtual std::unique_ptr<ISGSC> CloneDetached() const = 0;
    virtual bool IsDeleted() const = 0;
    virtual void SetDeleted(bool deleted) = 0;
    // Equal in every value the user sets.
    virtual bool IsSameRow(const ISGSC& other) const = 0;
    virtual void SerializeLegacyBody(ArchiveWrapper& ar) = 0;
    virtual CSheetGoodPS* GetPricingScheme() const = 0;
    // Takes the scheme over; the row's previous scheme is deleted.
    virtual void SetPricingScheme(CSheetGoodPS* scheme) = 0;
    virtual void SetTrimmedSize(const TrimmedSize& size) = 0;
    // Clears the pin identity and takes the database's vendor and nominal size.
    virtual void AttachToDatabase() = 0;
    virtual void AttachDirect() = 0;
    virtual void SetThickness(const CDimension& thickness) = 0;
    virtual void SetUnitCost(const CMoney& cost) = 0;
    virtual CMoney GetUnitPrice() const = 0;
    virtual std::shared_ptr<CNominalSize> DetachNominalSize() = 0;
    // Sheets have no nominal width: always zero.
    virtual CDimension GetNominalWidth() const = 0;

    // Copies every user value of the other row into this one, through this row's setters.
    void AssignValues(const ISGSC& other);

protected:
    ISGSC() = default;
    ISGSC(const ISGSC& other)
        : IManagedIdentity(other), IInventoryable<unsigned>(other), IOptimizableSize(other),
          IAdjustableInventory(other), ISheetPriceable(other)
    {
    }
};

// Whether a row edit changes what the row sells for: markup or taxes.
bool HasSGSCPriceTermsChanged(const ISGSC& before, const ISGSC& after);
