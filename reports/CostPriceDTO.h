#pragma once

#include "foundation/CMoney.h"

class ArchiveWrapper;

// CostPriceDTO: cost and price data transfer object. The money of one bill row, entry or bill:
// cost and price, and for each the part that each of the two taxes falls on.
class CostPriceDTO
{
public:
    static constexpr int Version = 1;

    CMoney Cost;
    CMoney TaxableCost1;
    CMoney TaxableCost2;
    CMoney Price;
    CMoney TaxablePrice1;
    CMoney TaxablePrice2;

    CostPriceDTO& operator+=(const CostPriceDTO& other);
    void Reset();
    // Version 1 and the six amounts in the order of the fields above.
    void Serialize(ArchiveWrapper& ar);

    bool operator==(const CostPriceDTO& other) const;
};
