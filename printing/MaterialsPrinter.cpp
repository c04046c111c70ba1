/*
 * Prints the raw-materials listing as one titled grid after another. GenerateContent opens the
 * first page in the preferred orientation and runs the content generator on it, which passes its
 * position into a nested grid generator and takes it back after each grid.
 */
#include "printing/MaterialsPrinter.h"

#include "foundation/PreferenceIds.h"
#include "printing/GridContentGenerators.h"
#include "printing/IPrintSource.h"
#include "printing/PrintSections.h"

namespace Printing
{
MaterialsPrinter::MaterialsPrinter(std::shared_ptr<IDeviceDriver> driver, IPrintSource* source)
    : PrintEngineBase(std::move(driver), source, PrintMode::Dialog)
{
}

bool MaterialsPrinter::GenerateContent()
{
    const int orientation = PrintPrefBool(PrefId::OrientationRawMaterials, true) ? Portrait : Landscape;
    const PageRecord& page = PushPage(SectionId::RawMaterials, orientation);
    // The page reference points into the engine's page list, which can grow during Generate, so it
    // is read beforehand.
    MaterialsContentGenerator(MakeGeneratorArgs(page), *this).Generate();
    return true;
}

void MaterialsContentGenerator::Generate()
{
    // Added before the source check, so the title prints even without a source.
    AddSectionTitle(GetSectionTitleId(SectionId::RawMaterials));
    if (!m_args.source)
        return;
    for (const TitledPrintable& grid : m_args.source->GetMaterialsListing())
    {
        // A material, category or kind without rows prints nothing, not even its title.
        if (!grid.printable || grid.printable->IsEmpty())
            continue;
        SubGridContentGenerator sub(m_args, m_engine, grid.printable, grid.title);
        sub.SetPosition({m_current.top, m_current.bottom});
        sub.Generate();
        const auto [top, bottom] = sub.GetPosition();
        m_current.top = top;
        m_current.bottom = bottom;
        AddMarginRow();
    }
}
} // namespace Printing
