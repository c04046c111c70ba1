#pragma once

#include <vector>

namespace optimization
{

class CLayoutSet;
class OptTopLevelLayout;
class ParallelOptimizer;
class PartProxy;
class SheetVisitOrder;

// What Fill is asked to do: place one copy of part into one of sheets.
struct FillRequest
{
    const PartProxy* part = nullptr;
    // Visit the sheets one after another (with trials and failed-part marks) instead of one
    // search over all of them.
    bool perSheet = false;
    const std::vector<OptTopLevelLayout*>* sheets = nullptr;
    // The solution's sheets, where the identical copies of a changed sheet are looked after;
    // null for a lone new sheet, which has no copies.
    CLayoutSet* allSheets = nullptr;
    bool updateCopies = false;
    bool noTrials = false;
    ParallelOptimizer* optimizer = nullptr;
    // One sheet alone, in place of sheets (which is then not read): most fills are given one,
    // and need no list made for it.
    OptTopLevelLayout* sheet = nullptr;
    // A run of fills over one list keeps its visit order here, in place of sheets (which is then
    // not read); the fill refreshes the sheet it changes.
    SheetVisitOrder* visitOrder = nullptr;
    // Whether the trials' walk looks up and leaves a memo of the sheet's tree (TryOCD's remember).
    bool rememberTrials = true;
};

} // namespace optimization
