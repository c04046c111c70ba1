#pragma once

#include "Optimization/OptDim.h"
#include "Optimization/ParLocalOpt.h"

#include <array>
#include <memory>
#include <vector>

namespace optimization
{

class OptTopLevelLayout;
class PartProxy;
class StockProxy;

// How an off-cut layout squeezes a sheet: along the stock's length (the side off-cut) or across
// its width (the bottom one), from the sheet's depth that way down through the trial depths.
struct OffCutPlan
{
    bool alongLength = false;
    OptDim depth;
    // The sheet's extent the other way, in inches.
    double run = 0.0;
    std::vector<OptDim> trials;
};

// What a rebuild of a sheet in one style reads of that sheet: the settings, stock and extents an
// empty copy takes over (CreateEmptyLike) and the parts. Two sheets with equal inputs rebuild the
// same way from the same part order.
struct StyleBuildInput
{
    ParLocalOpt settings;
    const StockProxy* stock = nullptr;
    int fromInventory = 0;
    int styleMarker = 0;
    // Read only for a strip root (markers 1 and 2).
    int stripDirection = 0;
    OptDim width;
    OptDim length;
    std::vector<const PartProxy*> parts;

    static StyleBuildInput Of(const OptTopLevelLayout& sheet);
    bool operator==(const StyleBuildInput& other) const;
};

// One rebuild of a sheet's style layouts made ahead of its turn, on a stand-in with the inputs the
// sheet will have then and in an optimizer of its own. It is taken at its turn only when the sheet
// and the solution's part order are what it started from; it leaves the part order it ended with.
struct RebuildAhead
{
    bool made = false;
    StyleBuildInput input;
    int startOrder = 0;
    int endOrder = 0;
    // The trial depth of an off-cut trial.
    OptDim depth;
    // Null when the rebuild failed.
    std::unique_ptr<OptTopLevelLayout> result;

    bool Fits(const OptTopLevelLayout& sheet, int partOrder) const;
    bool Fits(const OptTopLevelLayout& sheet, int partOrder, const OptDim& trialDepth) const;
};

// Which of a style choice's builds are made ahead: all of them, or one step of a choice made in
// two (the strip layouts a re-cut reads first, or the off-cut layouts that follow them).
enum class StyleBuildSteps
{
    All,
    StripsOnly,
    OffCutsOnly
};

// The rebuilds of one sheet's style choice made ahead: the rip and the cross strip layouts, and
// the trial depths of the side and the bottom off-cut layouts in their order.
struct StyleBuildsAhead
{
    std::array<RebuildAhead, 2> strips;
    std::array<std::vector<RebuildAhead>, 2> offCuts;
    // The builds it covers; the slots of the others stay unmade.
    StyleBuildSteps steps = StyleBuildSteps::All;

    RebuildAhead* Strip(bool ripFirst) { return &strips[ripFirst ? 0 : 1]; }
    std::vector<RebuildAhead>* OffCut(bool bottom) { return &offCuts[bottom ? 1 : 0]; }
};

} // namespace optimization
