#pragma once

#include "printing/PrintEngineBase.h"

namespace Printing
{
// Prints the project report: the chosen sections in their fixed order, each from a page of its
// own with its own page numbers, under the project name and over the standard footer.
class DocPrinter : public PrintEngineBase
{
public:
    DocPrinter(std::shared_ptr<IDeviceDriver> driver, IPrintSource* source, int mode);
    bool UsesPageOrientation() const override { return true; }

    bool IsSectionPrinted(int section) const;
    bool IsSectionSelected(int section) const;
    bool IsSectionBlank(int section) const;
    bool NeedsOptimization() const;

protected:
    void PrintHeader(int page) override;
    void PrintFooter(int page) override;
    bool GenerateContent() override;
    void PrintSection(int section);

private:
    PrintSetupSettings m_setup;
};
} // namespace Printing
