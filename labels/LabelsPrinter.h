#pragma once

#include "printing/PrintEngineBase.h"

namespace Printing
{
// Prints part labels on sheets of adhesive labels, laid out from the paper's printable area: the
// printer margins do not apply, the label sheet's own do. No header, no footer.
class LabelsPrinter : public PrintEngineBase
{
public:
    LabelsPrinter(std::shared_ptr<IDeviceDriver> driver, IPrintSource* source, int mode);
    bool UsesPageOrientation() const override { return false; }
    PrintTextGroup GetPrinterSettings() const override;

protected:
    void PrintHeader(int) override {}
    void PrintFooter(int) override {}
    // False when there is nothing to label: the job then prints nothing rather than a blank sheet.
    bool GenerateContent() override;
};

// Makes the labels engine and the labels section's generator the ones of their kind; the
// composition root calls it once at start-up.
void RegisterLabelsPrinting();
} // namespace Printing
