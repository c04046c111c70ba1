// A parts list squeezed onto a portrait page: its headings break between words, never inside one.
#include "tests/printing_ui/PrintedKitchen.h"

#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"
#include "printing/PrintEngineFactory.h"
#include "printing/PrintSections.h"
#include "printing/ui/ViewPrintJob.h"

#include <gtest/gtest.h>

#include <regex>

using namespace printing_ui_test;
using namespace Printing;

namespace squeezed_headings
{
constexpr int SelectedSections = 2;

TEST_F(PrintedKitchen, APortraitPartsListBreaksItsHeadingsBetweenWords)
{
    EnterKitchen();
    PrintSetupSettings setup = UserPrefsBase::GetInstance()->GetPrintSetup();
    setup.range = SelectedSections;
    setup.sectionMask = SectionBit::Parts;
    UserPrefsBase::GetInstance()->SetPrintSetup(setup);
    UserPrefsBase::GetInstance()->SetBool(PrefId::OrientationPartsList, true);
    const std::string pdf = KeptPath("portrait_parts.pdf");
    ASSERT_GT(PrintToPdfFile(Wide(pdf), Source(), PrintEngineKind::Document, PrintMode::Dialog), 0);
    const std::string text = PdfText(pdf, 1);
    // Every word of the headings stands whole on the header's lines (pdftotext puts a wrapped
    // heading's words on the lines of the header, column by column).
    const size_t header = text.find("Part");
    ASSERT_NE(header, std::string::npos) << text;
    const size_t end = text.find("Base side", header);
    ASSERT_NE(end, std::string::npos) << text;
    const std::string headings = text.substr(header, end - header);
    for (const char* word : {"Part", "Sub-Assembly", "Description", "Copies", "Thick", "Width", "Length",
                             "Material", "Type", "Name", "Rotate", "Banding", "<Info>", "Diagram"})
        EXPECT_TRUE(std::regex_search(headings, std::regex(std::string("(^|\\s)") + word + "(\\s|$)")))
            << word << "\n"
            << headings;
    EXPECT_TRUE(KeepPagePicture(pdf, 1, "portrait_parts_page"));
}
} // namespace squeezed_headings
