/*
 * Prints labels as a document with a single section. GenerateContent opens the section over the
 * driver's page rectangle, lets a generator fill this engine with rows and reports whether it made
 * any labels. RegisterLabelsPrinting ties the engine and the generator to their factories, so it
 * has to run before labels are printed.
 */
#include "labels/LabelsPrinter.h"

#include "labels/LabelsContentGenerator.h"
#include "layouts/IDeviceDriver.h"
#include "printing/ContentGeneratorFactory.h"
#include "printing/PrintEngineFactory.h"
#include "printing/PrintSections.h"

namespace Printing
{
LabelsPrinter::LabelsPrinter(std::shared_ptr<IDeviceDriver> driver, IPrintSource* source, int mode)
    : PrintEngineBase(std::move(driver), source, mode)
{
}

PrintTextGroup LabelsPrinter::GetPrinterSettings() const
{
    return CurrentPrintSetup().labelsPrinter;
}

bool LabelsPrinter::GenerateContent()
{
    const PageRecord& page = PushPage(SectionId::Labels, Portrait, Driver().GetPageRect());
    GeneratorArgs args = MakeGeneratorArgs(page);
    args.gridLines = false;
    args.stretch = false;
    args.shading = false;
    const std::unique_ptr<ContentGeneratorBase> generator =
        CreateContentGenerator(SectionId::Labels, args, *this, GetMode());
    generator->Generate();
    // The factory returns the base type, but the label count is on the derived class. A generator
    // of another type registered for this section would make the result false even if it had added
    // rows.
    const auto* labels = dynamic_cast<const LabelsContentGenerator*>(generator.get());
    return labels != nullptr && labels->GetLabelCount() > 0;
}

void RegisterLabelsPrinting()
{
    RegisterPrintEngine(PrintEngineKind::Labels,
                        [](std::shared_ptr<IDeviceDriver> driver, IPrintSource* source,
                           int mode) -> std::unique_ptr<PrintEngineBase> {
                            return std::make_unique<LabelsPrinter>(std::move(driver), source, mode);
                        });
    // The mode is passed on, so the generator applies the copy rule of the mode the engine was
    // started in.
    RegisterContentGenerator(SectionId::Labels,
                             [](const GeneratorArgs& args, IPrintContentReceiver& engine,
                                int mode) -> std::unique_ptr<ContentGeneratorBase> {
                                 return std::make_unique<LabelsContentGenerator>(args, engine, mode);
                             });
}
} // namespace Printing
