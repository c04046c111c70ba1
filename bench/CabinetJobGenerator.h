#pragma once

#include "tests/common/InstanceReader.h"

#include <cstdint>
#include <string>

namespace enginetest
{

// Makes cabinet-shop jobs the way a shop's cut lists look: boxes of base, wall and tall cabinets
// with sides, bottoms, shelves, stretchers, doors and drawer fronts, cut from one to four sheet
// sizes with prices, a 1/8 inch kerf and edge trims. Visible parts keep the grain when the
// material has one. The same seed always gives the same jobs.
class CabinetJobGenerator
{
public:
    explicit CabinetJobGenerator(std::uint64_t seed);

    // A job of exactly partCount parts (counting copies); 0 picks a count from 20 to 500.
    BenchInstance Next(const std::string& name, std::uint32_t partCount = 0);

private:
    std::uint64_t Draw();
    // A whole number from low to high, both included.
    std::uint32_t Between(std::uint32_t low, std::uint32_t high);
    bool Chance(unsigned percent);

    std::uint64_t state;
};

} // namespace enginetest
