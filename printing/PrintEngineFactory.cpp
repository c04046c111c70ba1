/*
 * Keeps a table from a kind number to the function that builds that kind's engine. Registering,
 * asking and creating all go through this one table, which starts with the document and materials
 * makers. A kind registered elsewhere must therefore be registered before its first engine is
 * asked for.
 */
#include "printing/PrintEngineFactory.h"

#include "printing/DocPrinter.h"
#include "printing/MaterialsPrinter.h"

#include <map>
#include <stdexcept>

namespace Printing
{
namespace
{
std::map<int, PrintEngineMaker>& Makers()
{
    // Built on the first call, so a registration made during static initialisation already finds
    // it filled.
    static std::map<int, PrintEngineMaker> makers = {
        {PrintEngineKind::Document,
         [](std::shared_ptr<IDeviceDriver> driver, IPrintSource* source,
            int mode) -> std::unique_ptr<PrintEngineBase> {
             return std::make_unique<DocPrinter>(std::move(driver), source, mode);
         }},
        {PrintEngineKind::Materials,
         [](std::shared_ptr<IDeviceDriver> driver, IPrintSource* source,
            int) -> std::unique_ptr<PrintEngineBase> {
             return std::make_unique<MaterialsPrinter>(std::move(driver), source);
         }},
    };
    return makers;
}
} // namespace

void RegisterPrintEngine(int kind, PrintEngineMaker maker)
{
    Makers()[kind] = std::move(maker);
}

bool HasPrintEngine(int kind)
{
    return Makers().count(kind) != 0;
}

std::unique_ptr<PrintEngineBase> CreatePrintEngine(int kind, std::shared_ptr<IDeviceDriver> driver,
                                                   IPrintSource* source, int mode)
{
    // Looked up with find, because operator[] would insert an empty maker and HasPrintEngine would
    // then answer true for that kind.
    const auto found = Makers().find(kind);
    if (found == Makers().end())
        throw std::logic_error("Invalid operation");
    return found->second(std::move(driver), source, mode);
}
} // namespace Printing
