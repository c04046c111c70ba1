#pragma once

#include "Optimization/CuttingRules.h"
#include "Optimization/NestrelApi.h"

#include <vector>

namespace optimization
{

class PlacedPart;
class StockProxy;

// One sheet of a result as the program reads it.
class NESTREL_API ITopLevelLayout
{
public:
    virtual ~ITopLevelLayout();
    // Repeats an earlier layout of the result; the program shows only the first of a group.
    virtual bool IsIdenticalCopy() const = 0;
    virtual const StockProxy* GetStock() const = 0;
    // The sheet is cut this number + 1 times.
    virtual unsigned GetIdenticalCopiesCount() const = 0;
    virtual GeometryStyle GetGeometryStyle() const = 0;
    virtual bool HasLayoutForStyle(GeometryStyle style) const = 0;
    // A new copy owned by the caller; ask HasLayoutForStyle first.
    virtual ITopLevelLayout* GetLayoutForStyle(GeometryStyle style) const = 0;
    virtual const std::vector<const PlacedPart*>& GetPlacedParts() const = 0;
    virtual int GetCutCount(bool withPadding) const = 0;
    virtual double GetCutLength(bool withPadding) const = 0;

protected:
    ITopLevelLayout() = default;
    ITopLevelLayout(const ITopLevelLayout&) = default;
    ITopLevelLayout& operator=(const ITopLevelLayout&) = default;
};

} // namespace optimization
