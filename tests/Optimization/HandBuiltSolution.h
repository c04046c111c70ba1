#pragma once

// Solutions built sheet by sheet for the tests of single passes, and the bookkeeping check every
// such test ends with.

#include "tests/common/EngineJob.h"
#include "tests/common/LayoutChecker.h"

#include "Optimization/CLayoutSet.h"
#include "Optimization/JobSolution.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/OptimizationJob.h"
#include "Optimization/ParallelOptimizer.h"
#include "Optimization/PartUsageTracker.h"
#include "Optimization/PlacedPart.h"
#include "Optimization/StockUsageTracker.h"

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace handbuilt
{

inline optimization::ParallelOptimizer& MakeOptimizer(enginetest::EngineJob& job)
{
    return dynamic_cast<optimization::ParallelOptimizer&>(job.Create());
}

inline optimization::JobSolution& Solution(optimization::ParallelOptimizer& optimizer)
{
    return optimizer.GetJob().GetSolution();
}

inline optimization::CLayoutSet& Sheets(optimization::ParallelOptimizer& optimizer)
{
    return Solution(optimizer).GetLayouts();
}

// The placed parts of a sheet, position by position, as one comparable text ("none" for no sheet).
inline std::string Arrangement(const optimization::OptTopLevelLayout* sheet)
{
    if (sheet == nullptr)
        return "none";
    std::vector<std::string> parts;
    for (const optimization::PlacedPart* placed : sheet->GetPlacedParts())
    {
        const CRect& r = placed->GetRect();
        std::ostringstream out;
        out << placed->GetPartProxy()->descriptor.partNumber << '@' << r.left << ',' << r.top << ','
            << r.right << ',' << r.bottom << (placed->IsRotated() ? 'r' : '-');
        parts.push_back(out.str());
    }
    std::sort(parts.begin(), parts.end());
    std::string joined;
    for (const std::string& part : parts)
        joined += part + ' ';
    return joined;
}

// No stored arrangement, as sheets are before the style pass.
inline constexpr int NoStoredStyle = -1;

// A sheet on stock holding parts, appended to the solution and counted; its present arrangement
// is stored under storedStyle (the standard style by default, as the style pass leaves every
// sheet). Null when the parts do not fit.
inline optimization::OptTopLevelLayout* AddSheet(optimization::ParallelOptimizer& optimizer,
                                                 const optimization::StockProxy* stock,
                                                 const std::vector<const optimization::PartProxy*>& parts,
                                                 int storedStyle = optimization::StdLayout)
{
    using namespace optimization;
    auto sheet = std::make_unique<OptTopLevelLayout>(optimizer.GetJob().GetLocalOpt(), stock, 1);
    if (!optimizer.FillPartsIntoSheet(sheet.get(), parts))
        return nullptr;
    JobSolution& solution = Solution(optimizer);
    for (const PartProxy* part : parts)
        solution.GetPartTracker(part)->IncrementPlacedCount();
    if (storedStyle != NoStoredStyle)
        sheet->StoreAlternative(static_cast<GeometryStyle>(storedStyle), sheet.get());
    OptTopLevelLayout* added = sheet.release();
    solution.GetLayouts().Add(added);
    solution.RecountStockUsage();
    return added;
}

inline unsigned SheetsOn(optimization::ParallelOptimizer& optimizer, const optimization::StockProxy* stock)
{
    unsigned n = 0;
    for (const optimization::OptTopLevelLayout* sheet : Sheets(optimizer))
        n += sheet->GetStock() == stock ? 1u : 0u;
    return n;
}

// Everything the trackers and the group links claim, checked against what the sheets hold;
// empty when all agree.
inline std::string Mismatches(optimization::ParallelOptimizer& optimizer)
{
    using namespace optimization;
    JobSolution& solution = Solution(optimizer);
    const CLayoutSet& sheets = solution.GetLayouts();
    std::ostringstream out;

    std::map<const PartProxy*, unsigned> onSheets;
    std::map<const StockProxy*, unsigned> pieces;
    for (const OptTopLevelLayout* sheet : sheets)
    {
        for (const PartProxy* part : sheet->GetPartList())
            ++onSheets[part];
        ++pieces[sheet->GetStock()];
        if (sheet->GetPlacedParts().size() != sheet->GetPartList().size())
            out << "a sheet's placed list and part list differ\n";
        if (sheet->IsEmpty())
            out << "an empty sheet is left in the solution\n";
    }
    for (const auto& tracker : solution.GetPartTrackers())
    {
        const PartProxy* part = tracker->GetPartProxy();
        if (tracker->GetPlacedCopiesCount() != onSheets[part])
            out << "part " << part->descriptor.partNumber << ": tracker " << tracker->GetPlacedCopiesCount()
                << ", sheets " << onSheets[part] << "\n";
    }
    for (const auto& tracker : solution.GetStockTrackers())
        if (tracker->GetUsedCount() != pieces[tracker->GetStock()])
            out << "stock " << tracker->GetStockIndex() << ": tracker " << tracker->GetUsedCount()
                << ", sheets " << pieces[tracker->GetStock()] << "\n";

    for (const OptTopLevelLayout* sheet : sheets)
    {
        const OptTopLevelLayout* master = sheet->GetIdenticalTo();
        if (master != nullptr && std::find(sheets.begin(), sheets.end(), master) == sheets.end())
            out << "a copy's master is not in the solution\n";
        if (master != nullptr)
        {
            std::vector<const PartProxy*> own = sheet->GetPartList();
            std::vector<const PartProxy*> masters = master->GetPartList();
            std::sort(own.begin(), own.end(), OptTopLevelLayout::PartIdentityLess);
            std::sort(masters.begin(), masters.end(), OptTopLevelLayout::PartIdentityLess);
            if (own != masters)
                out << "a copy holds other parts than its master\n";
        }
        if (master == nullptr)
        {
            const auto copies = static_cast<unsigned>(
                std::count_if(sheets.begin(), sheets.end(), [sheet](const OptTopLevelLayout* other) {
                    return other->GetIdenticalTo() == sheet;
                }));
            if (copies != sheet->GetIdenticalCopiesCount())
                out << "a master counts " << sheet->GetIdenticalCopiesCount() << " copies, " << copies
                    << " link to it\n";
        }
    }
    return out.str();
}

// The layout checker's rules for the geometry of every sheet (inside the sheet, no overlap, kerf
// kept, guillotine cuts, rotation rules); the rules for a finished result (groups formed, styles
// stored) hold only once the whole run is through.
inline std::string GeometryViolations(optimization::ParallelOptimizer& optimizer)
{
    std::vector<std::string> violations;
    int n = 0;
    for (const optimization::OptTopLevelLayout* sheet : Sheets(optimizer))
        enginetest::LayoutChecker::CheckSheet(
            enginetest::LayoutChecker::Describe(*sheet, "sheet " + std::to_string(++n)), violations);
    return enginetest::JoinLines(violations);
}

// The sheets' stored styles are completed by the style pass at the end of a run; a single
// earlier pass may leave a sheet's own style without a stored layout.
inline std::string CheckBeforeTheStylePass(const enginetest::EngineJob& job)
{
    std::vector<std::string> violations;
    for (const std::string& line : job.Check())
        if (line.find("has no stored layout") == std::string::npos)
            violations.push_back(line);
    return enginetest::JoinLines(violations);
}

} // namespace handbuilt
