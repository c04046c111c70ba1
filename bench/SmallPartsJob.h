#pragma once

#include "tests/common/InstanceReader.h"

#include <cstdint>
#include <string>

namespace enginetest
{

// A cabinet shop's small parts on 3/4" plywood (drawer boxes, stretchers, face-frame pieces):
// partCount parts of 2 to 22 in by 3 to 43 in with one to three copies each, all free to turn,
// on 48 x 96 sheets that may be bought and three 60 x 120 sheets in inventory, 1/8 in kerf.
// Part k is the (2k+1)-th of the formula below, so every job is a prefix of the larger ones.
BenchInstance MakeSmallPartsJob(const std::string& name, std::uint32_t partCount);

} // namespace enginetest
