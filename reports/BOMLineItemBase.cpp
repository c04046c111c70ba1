/*
 * Builds plain records from a row's virtual getters, so a row class supplies only the values.
 */
#include "reports/BOMLineItemBase.h"

#include "reports/BOMLineItemDTO.h"
#include "reports/CostPriceDTO.h"

std::shared_ptr<CostPriceDTO> BOMLineItemBase::GetCostPriceDTO() const
{
    auto dto = std::make_shared<CostPriceDTO>();
    const bool taxable1 = IsTaxable1();
    const bool taxable2 = IsTaxable2();
    dto->Cost = GetCost();
    dto->Price = GetPrice();
    // The two tax flags are independent: a row with cost 10 and price 15 that is taxable only
    // under the first gets 10 and 15 in the first pair, and the second pair stays untouched.
    if (taxable1)
    {
        dto->TaxableCost1 = dto->Cost;
        dto->TaxablePrice1 = dto->Price;
    }
    if (taxable2)
    {
        dto->TaxableCost2 = dto->Cost;
        dto->TaxablePrice2 = dto->Price;
    }
    return dto;
}

// The record is a snapshot; later changes to the row don't reach it.
std::shared_ptr<BOMLineItemDTO> BOMLineItemBase::MakeDTO() const
{
    auto dto = std::make_shared<BOMLineItemDTO>();
    dto->UnitsText = GetUnitsText();
    dto->Quantity = GetQuantity();
    dto->FromInventory = GetFromInventory();
    dto->ToBuy = GetToBuy();
    dto->VendorText = GetVendorText();
    dto->BinText = GetBinText();
    dto->SizeText = GetSizeText();
    dto->Thickness = GetThickness();
    dto->UnitCost = GetUnitCost();
    return dto;
}
