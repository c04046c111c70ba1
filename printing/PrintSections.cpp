/*
 * Answers questions about a report section from one fixed table keyed by section id. The four
 * getters each return one field of the section's entry, and the lookup itself throws for an
 * unknown id. The printing order is a separate list, so a new report section has to be added to
 * both.
 */
#include "printing/PrintSections.h"

#include "foundation/PreferenceIds.h"

#include <map>

namespace Printing
{
namespace
{
struct SectionRow
{
    int name;
    int title;
    // Zero for sections outside the section mask, so testing a mask against it finds nothing.
    int bit;
    // Both banding sections name the same preference, so changing it turns the two together.
    int orientation;
};

// Entries are filled by position: name, title, bit, orientation. All four are plain ints, so
// swapped values would still compile.
const std::map<int, SectionRow>& Table()
{
    static const std::map<int, SectionRow> table = {
        {SectionId::CoverPage, {4776, 4738, SectionBit::CoverPage, PrefId::OrientationCoverPage}},
        {SectionId::Components, {4775, 4736, SectionBit::Components, PrefId::OrientationComponents}},
        {SectionId::Parts, {4779, 4739, SectionBit::Parts, PrefId::OrientationPartsList}},
        {SectionId::OtherItems, {4780, 4760, SectionBit::OtherItems, PrefId::OrientationOtherItems}},
        {SectionId::Labor, {4777, 4749, SectionBit::Labor, PrefId::OrientationLabor}},
        {SectionId::Layouts, {4778, 0, SectionBit::Layouts, PrefId::OrientationLayouts}},
        {SectionId::TakeOffLists, {4782, 4787, SectionBit::TakeOffLists, PrefId::OrientationTakeOffs}},
        {SectionId::BOM, {4774, 4766, SectionBit::BOM, PrefId::OrientationBOM}},
        {SectionId::Pricing, {5153, 5121, SectionBit::Pricing, PrefId::OrientationPricing}},
        {SectionId::BandingRecap, {4773, 4735, SectionBit::BandingRecap, PrefId::OrientationBanding}},
        {SectionId::BandingRequirements,
         {32, 31, SectionBit::BandingRequirements, PrefId::OrientationBanding}},
        {SectionId::Statistics, {75, 74, SectionBit::Statistics, PrefId::OrientationReports}},
        {SectionId::RawMaterials, {4781, 4753, 0, PrefId::OrientationRawMaterials}},
        {SectionId::PageNumberOnly, {0, 0, 0, 0}},
        {SectionId::Labels, {0, 0, 0, 0}},
    };
    return table;
}
} // namespace

const std::vector<int>& GetSectionOrder()
{
    // These are SectionId values: the cover page (1) is followed by the components (5), then the
    // parts (2). Ids 13 to 15 have table entries but no place in this order.
    static const std::vector<int> order = {1, 5, 2, 3, 4, 7, 9, 6, 10, 8, 11, 12};
    return order;
}

int GetSectionNameId(int section)
{
    return Table().at(section).name;
}

int GetSectionTitleId(int section)
{
    return Table().at(section).title;
}

int GetSectionMaskBit(int section)
{
    return Table().at(section).bit;
}

int GetSectionOrientationPref(int section)
{
    return Table().at(section).orientation;
}
} // namespace Printing
