/*
 * Runs the proposal print job: it gets up-to-date layouts and the stored settings from the source,
 * opens a first page and lets ProposalContentGenerator send its rows to this engine.
 */
#include "proposal_print/ProposalPrinter.h"

#include "document/ProposalSettings.h"
#include "layouts/IDeviceDriver.h"
#include "printing/IPrintSource.h"
#include "printing/PrintEngineFactory.h"
#include "printing/PrintSections.h"
#include "proposal_print/ProposalContentGenerator.h"

namespace Printing
{
ProposalPrinter::ProposalPrinter(std::shared_ptr<IDeviceDriver> driver, IPrintSource* source, int mode)
    : PrintEngineBase(std::move(driver), source, mode)
{
}

OrientedRects ProposalPrinter::GetBodyRects(const OrientedRects& content) const
{
    // The cast drops the fraction: a band of 0.5 inch at 301 pixels per inch would come to 150
    // pixels, not 150.5.
    const int band = static_cast<int>(BandInches * static_cast<float>(Driver().GetPixelsPerInch()));
    OrientedRects body = content;
    body.portrait.bottom -= band;
    body.landscape.bottom -= band;
    return body;
}

bool ProposalPrinter::GenerateContent()
{
    IPrintSource* source = Source();
    if (!source || !source->OptimizeIfNeeded())
        return false;
    const ProposalSettings* stored = source->GetProposalSettings();
    if (!stored)
        return false;
    const CRect page = Driver().GetPageRect();
    // A square page counts as landscape, since only a height greater than the width gives
    // portrait.
    const int orientation = page.Height() > page.Width() ? Portrait : Landscape;
    // The page has to be pushed first, because the generator's arguments are made from its record.
    const PageRecord& first = PushPage(SectionId::PageNumberOnly, orientation);
    GeneratorArgs args = MakeGeneratorArgs(first);
    args.gridLines = false;
    args.stretch = true;
    args.shading = false;
    // The indirect costs are worked out afresh on a copy: printing changes nothing in the project.
    ProposalSettings settings = *stored;
    // The generator takes the settings by non-const reference, hence the local copy, which ends
    // with this call.
    ProposalContentGenerator(args, *this, settings).Generate();
    return true;
}

void RegisterProposalPrinting()
{
    RegisterPrintEngine(PrintEngineKind::Proposal,
                        [](std::shared_ptr<IDeviceDriver> driver, IPrintSource* source,
                           int mode) -> std::unique_ptr<PrintEngineBase> {
                            return std::make_unique<ProposalPrinter>(std::move(driver), source, mode);
                        });
}
} // namespace Printing
