/*
 * Builds the report section by section on top of PrintEngineBase. GenerateContent first has the
 * source optimize when a chosen section depends on it, then offers the sections to PrintSection in
 * the order GetSectionOrder gives. PrintSection filters them through IsSectionPrinted, opens a
 * page and lets a generator from the factory add rows to this engine. Which sections qualify comes
 * from the settings held in m_setup and from what the source has to show.
 */
#include "printing/DocPrinter.h"

#include "layouts/IDeviceDriver.h"
#include "printing/ContentGeneratorFactory.h"
#include "printing/IPrintSource.h"
#include "printing/PrintDrawing.h"
#include "printing/PrintSections.h"

namespace Printing
{
namespace
{
constexpr int AllSections = 1;
constexpr int HeaderFont = IDeviceDriver::SmallHeadingFont;
} // namespace

// The print setup is copied once, here, so settings changed later do not reach this printer.
DocPrinter::DocPrinter(std::shared_ptr<IDeviceDriver> driver, IPrintSource* source, int mode)
    : PrintEngineBase(std::move(driver), source, mode), m_setup(CurrentPrintSetup())
{
}

void DocPrinter::PrintHeader(int page)
{
    const PageRecord& record = Page(page);
    CRect line = record.content;
    line.bottom = line.top + LineHeight(Driver(), HeaderFont);
    Driver().DrawCellText(Source() ? Source()->GetProjectName() : CString(), line, HeaderFont, AlignLeft, 0);
}

void DocPrinter::PrintFooter(int page)
{
    DrawStandardFooter(page, true);
}

bool DocPrinter::IsSectionSelected(int section) const
{
    // Direct mode looks at the section alone and ignores the setup's range and mask.
    if (GetMode() == PrintMode::Direct)
        return section == SectionId::Layouts;
    const int bit = GetSectionMaskBit(section);
    // The layoutWithTakeOff flag counts only here; with a partial range the mask decides alone.
    if (m_setup.range == AllSections)
        return !(bit == SectionBit::TakeOffLists && m_setup.layoutWithTakeOff);
    return (m_setup.sectionMask & bit) != 0;
}

// Without a source, the sections that depend on its data are blank, while the first four still
// count as filled.
bool DocPrinter::IsSectionBlank(int section) const
{
    IPrintSource* source = Source();
    switch (section)
    {
    case SectionId::CoverPage:
    case SectionId::BOM:
    case SectionId::Pricing:
    case SectionId::Statistics:
        return false;
    case SectionId::Components:
        return !source || !source->HasComponents();
    case SectionId::Layouts:
    case SectionId::TakeOffLists:
        return !source || !source->HasLayouts();
    case SectionId::Parts:
    case SectionId::OtherItems:
    case SectionId::Labor:
    case SectionId::BandingRecap:
    case SectionId::BandingRequirements:
    {
        const GridPrintablePtr printable = source ? source->GetSectionPrintable(section) : nullptr;
        return !printable || printable->IsEmpty();
    }
    default:
        return true;
    }
}

bool DocPrinter::IsSectionPrinted(int section) const
{
    if (!IsSectionSelected(section))
        return false;
    return !(m_setup.skipBlankSections && IsSectionBlank(section));
}

bool DocPrinter::NeedsOptimization() const
{
    // Selection is tested rather than blankness, because the answer is needed before the source
    // has optimized.
    for (int section : {SectionId::BOM, SectionId::Pricing, SectionId::Statistics, SectionId::Layouts,
                        SectionId::TakeOffLists})
        if (IsSectionSelected(section))
            return true;
    return false;
}

bool DocPrinter::GenerateContent()
{
    if (NeedsOptimization() && Source() && !Source()->OptimizeIfNeeded())
        return false;
    for (int section : GetSectionOrder())
        PrintSection(section);
    return true;
}

void DocPrinter::PrintSection(int section)
{
    if (!IsSectionPrinted(section))
        return;
    const int orientation = PrintPrefBool(GetSectionOrientationPref(section), true) ? Portrait : Landscape;
    const PageRecord& page = PushPage(section, orientation);
    std::unique_ptr<ContentGeneratorBase> generator =
        CreateContentGenerator(section, MakeGeneratorArgs(page), *this, GetMode());
    // Counted after PushPage, so the new page is already in the baseline; equal counts afterwards
    // mean it is still the last page.
    const size_t pages = GetPages().size();
    const size_t rows = GetRows().size();
    generator->Generate();
    // A section that added nothing (every diagram unchecked) leaves no blank page behind.
    if (GetRows().size() == rows && GetPages().size() == pages)
        DropLastPage();
}
} // namespace Printing
