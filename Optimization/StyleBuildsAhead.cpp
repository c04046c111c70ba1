/*
 * Decides whether a rebuild made ahead can be taken for a sheet: its inputs are captured afresh
 * and compared with those stored at the start, parts by pointer and in list order.
 */
#include "Optimization/StyleBuildsAhead.h"

#include "Optimization/OptTopLevelLayout.h"

namespace optimization
{

// Strip direction becomes 0 unless the marker is 1 or 2, so two sheets of marker 0 differing only
// there compare equal.
StyleBuildInput StyleBuildInput::Of(const OptTopLevelLayout& sheet)
{
    StyleBuildInput input;
    input.settings = sheet.GetLocalOpt();
    input.stock = sheet.GetStock();
    input.fromInventory = sheet.GetFromInventory();
    input.styleMarker = sheet.GetCutState().styleMarker;
    const bool stripRoot = input.styleMarker == 1 || input.styleMarker == 2;
    input.stripDirection = stripRoot ? sheet.GetCutState().stripDirection : 0;
    input.width = sheet.GetWidth();
    input.length = sheet.GetLength();
    input.parts = sheet.GetPartList();
    return input;
}

bool StyleBuildInput::operator==(const StyleBuildInput& other) const
{
    // Lengths compare by their counts: equal within a tolerance is not the same input.
    return settings == other.settings && stock == other.stock && fromInventory == other.fromInventory &&
           styleMarker == other.styleMarker && stripDirection == other.stripDirection &&
           width.ToEncodedInt() == other.width.ToEncodedInt() &&
           length.ToEncodedInt() == other.length.ToEncodedInt() && parts == other.parts;
}

bool RebuildAhead::Fits(const OptTopLevelLayout& sheet, int partOrder) const
{
    // The cheap tests come first, sparing a copy of the part list. The result is not looked at: it
    // may still be null.
    return made && startOrder == partOrder && input == StyleBuildInput::Of(sheet);
}

bool RebuildAhead::Fits(const OptTopLevelLayout& sheet, int partOrder, const OptDim& trialDepth) const
{
    // Depths must match to the count, without tolerance.
    return depth.ToEncodedInt() == trialDepth.ToEncodedInt() && Fits(sheet, partOrder);
}

} // namespace optimization
