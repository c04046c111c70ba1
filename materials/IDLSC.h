#pragma once

#include "foundation/TrimmedSize.h"
#include "materials/IAdjustableInventory.h"
#include "materials/IInventoryable.h"
#include "materials/IOptimizableSize.h"

#include <memory>

class ArchiveWrapper;
class CDimLumberPS;

// IDLSC: interface of a dimensioned-lumber size-cost row (DL dimensioned lumber, SC size and cost).
// A stock row of dimensioned lumber: one board size that can be bought or is in stock.
class IDLSC : public IInventoryable<unsigned>, public IOptimizableSize, public IAdjustableInventory
{
public:
    ~IDLSC() override = default;

    using IInventoryable<unsigned>::IsOffcut;
    using IInventoryable<unsigned>::IsUnlimited;
    using IInventoryable<unsigned>::CanBuyMore;

    virtual CDimLumberPS* GetPricingScheme() const = 0;
    // Takes the scheme over; the row's previous scheme is deleted.
    virtual void SetPricingScheme(CDimLumberPS* scheme) = 0;
    // The database's equal nominal size, or this one added to the database.
    virtual void RegisterNominalSize() = 0;
    // Clears the pin identity and takes the database's vendor and nominal size.
    virtual void AttachToDatabase() = 0;
    virtual void AttachDirect() = 0;
    // Actual width, length and the trim per side of each.
    virtual const TrimmedSize& GetTrimmedSize() const = 0;
    virtual void SetTrimmedSize(const TrimmedSize& size) = 0;
    // The width by which the board is named.
    virtual CDimension GetNominalWidth() const = 0;
    virtual void SetNominalWidth(const CDimension& width) = 0;
    // Price per pricing unit.
    virtual const CMoney& GetUnitCost() const = 0;
    virtual void SetUnitCost(const CMoney& cost) = 0;
    virtual CMoney GetUnitPrice() const = 0;
    virtual std::shared_ptr<CNominalSize> DetachNominalSize() = 0;
    // A new row over a copy of the stored values: new identity, no pin identity.
    virtual std::unique_ptr<IDLSC> Clone() const = 0;
    virtual CString GetCommandName() const = 0;
    // As Clone, with copies of its own of the vendor and the nominal size.
    virtual std::unique_ptr<IDLSC> CloneDetached() const = 0;
    virtual bool IsDeleted() const = 0;
    virtual void SetDeleted(bool deleted) = 0;
    // Equal in every value the user sets.
    virtual bool IsSameRow(const IDLSC& other) const = 0;
    virtual void SerializeLegacyBody(ArchiveWrapper& ar) = 0;

    // Copies every user value of the other row into this one, through this row's setters.
    void AssignValues(const IDLSC& other);

protected:
    IDLSC() = default;
    IDLSC(const IDLSC& other)
        : IManagedIdentity(other), IInventoryable<unsigned>(other), IOptimizableSize(other),
          IAdjustableInventory(other)
    {
    }
};

// Whether a row edit changes what the row sells for: markup or taxes.
bool HasDLSCPriceTermsChanged(const IDLSC& before, const IDLSC& after);
// Thinnest first, by the exact thickness, so that sorts see a strict weak order.
bool CompareDLSCByThickness(const std::shared_ptr<IDLSC>& a, const std::shared_ptr<IDLSC>& b);
