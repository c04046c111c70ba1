#pragma once

#include "foundation/IdentityMapper.h"

#include <cstdint>
#include <memory>

class IOptimizableSize;

// How two versions of one sheet-good or dimensioned-lumber stock row differ, for the notices that
// decide what a change of a stock row puts out of date. Lengths compare exactly.
using StockRowPtr = std::shared_ptr<IOptimizableSize>;

bool HasDifferentThickness(const StockRowPtr& a, const StockRowPtr& b);
// Thickness, unlimited inventory, off-cut, or another nominal-size object (not value).
bool AffectsOptimization(const StockRowPtr& a, const StockRowPtr& b);
// The milled parts' flag when the layouts are out of date, else nothing.
uint64_t GetOptimizationHint(const StockRowPtr& a, const StockRowPtr& b);
// Costs when the layouts are out of date; else prices when a taxable flag or the markup differs.
uint64_t GetChangeHint(const StockRowPtr& a, const StockRowPtr& b);
// Thickness, width, length and both trims.
bool IsSameSize(const StockRowPtr& a, const StockRowPtr& b);
// The empty stock row of a stored type tag (1 sheet good, 2 dimensioned lumber), for reading rows
// as typed references; none for another tag.
IdentityMapper::Object CreateOptimizableSize(unsigned typeTag);
