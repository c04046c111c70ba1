#pragma once

#include "foundation/CMoney.h"
#include "foundation/ManagedIdentity.h"
#include "platform/core/CString.h"

#include <functional>
#include <memory>

class ArchiveWrapper;
class CostPriceDTO;
class IdentityMapper;
struct BOMLineItemDTO;

// BOM: bill of materials. One row of a bill: a quantity of one kind of goods with its cost and
// price. Rows are written once and referred to by identity; a locked project keeps them and they
// re-point their own references.
class BOMLineItemBase : public ManagedIdentityNotRemappedOnLockProject
{
public:
    ~BOMLineItemBase() override = default;

    virtual void Serialize(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) = 0;
    virtual void Remap(std::shared_ptr<IdentityMapper> mapper) = 0;

    virtual CMoney GetCost() const = 0;
    virtual CMoney GetPrice() const = 0;
    virtual bool IsTaxable1() const = 0;
    virtual bool IsTaxable2() const = 0;
    virtual CString GetUnitsText() const = 0;
    virtual double GetQuantity() const = 0;
    virtual double GetFromInventory() const = 0;
    virtual double GetToBuy() const = 0;
    virtual CString GetVendorText() const = 0;
    virtual CString GetBinText() const = 0;
    virtual CString GetSizeText() const = 0;
    virtual double GetThickness() const = 0;
    virtual CMoney GetUnitCost() const = 0;
    virtual void Recalculate() = 0;

    // A fresh record: cost and price, each taxable part the whole amount or zero.
    std::shared_ptr<CostPriceDTO> GetCostPriceDTO() const;
    std::shared_ptr<BOMLineItemDTO> MakeDTO() const;

    // Managed identity
    void SerializeBody(ArchiveWrapper& ar, std::shared_ptr<IdentityMapper> mapper) override
    {
        Serialize(ar, std::move(mapper));
    }
    void KeepRef(std::shared_ptr<IdentityMapper> mapper) override { Remap(std::move(mapper)); }

protected:
    BOMLineItemBase() = default;
};

// Kind codes of the stock rows that result files name.
namespace BOMLineItemKind
{
inline constexpr int SheetGood = 1;
inline constexpr int DimLumber = 2;
inline constexpr int RoughLumber = 3;
}

// An empty row of the kind; none for a code without a maker.
std::shared_ptr<BOMLineItemBase> CreateBOMLineItemByKind(int kind);
