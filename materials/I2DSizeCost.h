#pragma once

#include "platform/core/CString.h"

#include <memory>

class CMoney;
class CVendor;
class TrimmedSize;

// The records of stock with a width and a length: dimensioned lumber and sheet goods.
class I2DSizeCost
{
public:
    virtual ~I2DSizeCost() = default;

    virtual const TrimmedSize& GetTrimmedSize() const = 0;
    virtual CMoney GetExtraCost() const = 0;
    virtual const CMoney& GetPrice() const = 0;
    virtual const std::shared_ptr<CVendor>& GetVendor() const = 0;
    virtual const CString& GetBin() const = 0;
    virtual bool IsOffcut() const = 0;
    virtual bool CanBuyMore() const = 0;
    virtual bool IsUnlimited() const = 0;
    virtual CString GetNominalSizeText() const = 0;
    virtual double GetInventoryAmount() const = 0;
};
