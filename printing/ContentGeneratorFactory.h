#pragma once

#include "printing/ContentGeneratorBase.h"

#include <functional>
#include <memory>

namespace Printing
{
using ContentGeneratorMaker = std::function<std::unique_ptr<ContentGeneratorBase>(
    const GeneratorArgs& args, IPrintContentReceiver& engine, int mode)>;

// The generator of a report section (1 to 12, 15); an id without one throws std::out_of_range.
std::unique_ptr<ContentGeneratorBase> CreateContentGenerator(int section, const GeneratorArgs& args,
                                                             IPrintContentReceiver& engine, int mode);
// Sections printed by generators built beside this library (the labels, 15) register their maker
// at start-up; a registered maker replaces the built-in one of its section.
void RegisterContentGenerator(int section, ContentGeneratorMaker maker);
} // namespace Printing
