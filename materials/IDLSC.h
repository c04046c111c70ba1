#pragma once

#include "foundation/CDimension.h"

#include <memory>

class CMoney;
class CMarkup;
class CNominalSize;
class TrimmedSize;

// A stock row of dimensioned lumber: one board size that can be bought or is in stock.
class IDLSC
{
public:
    virtual ~IDLSC() = default;

    // Actual width, length and the trim per side of each.
    virtual const TrimmedSize& GetTrimmedSize() const = 0;
    // The width by which the board is named.
    virtual CDimension GetNominalWidth() const = 0;
    // Price per pricing unit.
    virtual const CMoney& GetUnitCost() const = 0;
    virtual const CMarkup& GetMarkup() const = 0;
    virtual std::shared_ptr<CNominalSize> GetNominalSize() const = 0;
};
