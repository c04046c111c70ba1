/*
 * Chooses and builds the generator that prints a given report section. A maker registered for the
 * section is asked first, and the built-in choice follows only when there is none. The mode
 * reaches registered makers and the two layout sections, and the other built-in generators do
 * without it.
 */
#include "printing/ContentGeneratorFactory.h"

#include "foundation/PreferenceIds.h"
#include "printing/CoverPageGenerator.h"
#include "printing/GridContentGenerators.h"
#include "printing/LayoutsSectionContentGenerator.h"
#include "printing/PrintEngineBase.h"
#include "printing/PrintSections.h"

#include <map>
#include <stdexcept>

namespace Printing
{
namespace
{
// A local static is created on first use, so a maker can be registered during static
// initialisation, whatever order the source files are initialised in.
std::map<int, ContentGeneratorMaker>& Registered()
{
    static std::map<int, ContentGeneratorMaker> makers;
    return makers;
}

std::vector<SubGridSpec> BOMSubGrids()
{
    // Read again on each call, so a changed preference takes effect with the next generator. It
    // reaches each sub-grid except 3.
    const bool p = PrintPrefBool(PrefId::PrintPickListsOnNewPages, false);
    return {{3, false, false}, {4, true, p}, {5, true, p},  {6, true, p},
            {7, true, p},      {8, true, p}, {9, false, p}, {10, true, p}};
}
} // namespace

void RegisterContentGenerator(int section, ContentGeneratorMaker maker)
{
    Registered()[section] = std::move(maker);
}

std::unique_ptr<ContentGeneratorBase> CreateContentGenerator(int section, const GeneratorArgs& args,
                                                             IPrintContentReceiver& engine, int mode)
{
    // Stands before the switch so that a registered maker can replace a built-in section or add an
    // id the switch does not know.
    if (const auto found = Registered().find(section); found != Registered().end())
        return found->second(args, engine, mode);
    const PrintSetupSettings setup = CurrentPrintSetup();
    switch (section)
    {
    case SectionId::CoverPage:
        return std::make_unique<CoverPageGenerator>(args, engine);
    case SectionId::Parts:
    case SectionId::OtherItems:
    case SectionId::Labor:
    case SectionId::Components:
    case SectionId::BandingRecap:
    case SectionId::BandingRequirements:
        return std::make_unique<GridContentGenerator>(args, engine, section);
    case SectionId::Pricing:
    {
        // A copy, because the arguments belong to the caller and the other sections keep their
        // grid lines. The preference can only turn the lines off: when they are already off, they
        // stay off.
        GeneratorArgs plain = args;
        if (PrintPrefBool(PrefId::ProposalNoGrid, true))
            plain.gridLines = false;
        return std::make_unique<GridContentGenerator>(plain, engine, section);
    }
    case SectionId::BOM:
        return std::make_unique<CompoundGridContentGenerator>(args, engine, section, BOMSubGrids());
    case SectionId::Statistics:
        return std::make_unique<CompoundGridContentGenerator>(
            args, engine, section, std::vector<SubGridSpec>{{1, false, false}, {2, false, false}});
    case SectionId::Layouts:
        return std::make_unique<LayoutsSectionContentGenerator>(
            args, engine,
            setup.layoutWithTakeOff ? LayoutsSectionMode::DiagramWithTakeOff
                                    : LayoutsSectionMode::DiagramsOnly,
            mode, setup.layoutsPerPageSG, setup.layoutsPerPageDL);
    case SectionId::TakeOffLists:
        return std::make_unique<LayoutsSectionContentGenerator>(args, engine,
                                                                LayoutsSectionMode::TakeOffsOnly, mode, 0, 0);
    default:
        throw std::out_of_range("out of range");
    }
}
} // namespace Printing
