#pragma once

#include <memory>

class CMilledPart;
class ITargetCriteria;

// The key of the target a milled part belongs to, from its effective material and its size:
// sheet goods by the part's thickness, dimensioned lumber by the thickness of the board it is
// cut from, rough lumber by the thickness of the cheapest thick-enough stock. None for a part
// without a material of those kinds.
std::shared_ptr<ITargetCriteria> MakeOptimizationTarget(const CMilledPart& part);
