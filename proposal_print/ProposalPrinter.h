#pragma once

#include "printing/PrintEngineBase.h"

namespace Printing
{
// Prints the project's price proposal for the customer: the page body starts at the top margin,
// only the footer band (owner and page number) is kept free.
class ProposalPrinter : public PrintEngineBase
{
public:
    ProposalPrinter(std::shared_ptr<IDeviceDriver> driver, IPrintSource* source, int mode);
    bool UsesPageOrientation() const override { return false; }

protected:
    void PrintHeader(int) override {}
    void PrintFooter(int page) override { DrawStandardFooter(page, false); }
    // False when the layouts could not be brought up to date (the user cancelled) or the project
    // has no proposal: the job then has no pages.
    bool GenerateContent() override;
    OrientedRects GetBodyRects(const OrientedRects& content) const override;
};

// Makes the proposal engine the one of its kind; the composition root calls it once at start-up.
void RegisterProposalPrinting();
} // namespace Printing
