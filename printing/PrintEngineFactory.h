#pragma once

#include "printing/PrintEngineBase.h"

#include <functional>
#include <memory>

namespace Printing
{
// The kinds of print engine.
namespace PrintEngineKind
{
inline constexpr int Document = 0;
inline constexpr int Materials = 1;
inline constexpr int Labels = 2;
inline constexpr int Proposal = 3;
} // namespace PrintEngineKind

using PrintEngineMaker = std::function<std::unique_ptr<PrintEngineBase>(std::shared_ptr<IDeviceDriver> driver,
                                                                        IPrintSource* source, int mode)>;

// The engine of a kind; a kind without an engine throws std::logic_error "Invalid operation".
std::unique_ptr<PrintEngineBase> CreatePrintEngine(int kind, std::shared_ptr<IDeviceDriver> driver,
                                                   IPrintSource* source, int mode);
// The labels and proposal engines, built beside this library, register their makers at
// start-up (the composition root); a maker replaces what the kind had.
void RegisterPrintEngine(int kind, PrintEngineMaker maker);
bool HasPrintEngine(int kind);
} // namespace Printing
