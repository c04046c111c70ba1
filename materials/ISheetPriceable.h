#pragma once

class CMoney;
class CMarkup;
class TrimmedSize;

// The view of a sheet-good row that its pricing scheme works on.
class ISheetPriceable
{
public:
    virtual ~ISheetPriceable() = default;

    virtual const CMoney& GetUnitCost() const = 0;
    virtual const CMarkup& GetMarkup() const = 0;
    virtual const TrimmedSize& GetTrimmedSize() const = 0;
};
