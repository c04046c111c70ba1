#pragma once

#include "project/PartCounts.h"

#include <array>

class CMilledPart;

// Totals of the statistics report, from the finished sizes.
struct PartStatistics
{
    PartCount totalCopies = 0;
    PartCount unplacedCopies = 0;
    double totalArea = 0.0;      // square inches
    double totalPerimeter = 0.0; // inches

    PartStatistics& operator+=(const PartStatistics& other);
};

// Rough lumber, dimensioned lumber, sheet goods.
using MaterialKindStatistics = std::array<PartStatistics, 3>;

// Adds the part's statistics to the totals of its effective material's kind; other kinds add nothing.
MaterialKindStatistics AddPartStatistics(MaterialKindStatistics totals, const CMilledPart& part);
