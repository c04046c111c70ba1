// A metric project's printed layout diagrams: their captions show their whole millimetre texts.
#include "tests/printing_ui/PrintedKitchen.h"

#include "foundation/DimensionDisplayFormat.h"
#include "foundation/DisplayFormatPreferences.h"
#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"
#include "printing/PrintEngineFactory.h"
#include "printing/PrintSections.h"
#include "printing/ui/ViewPrintJob.h"

#include <gtest/gtest.h>

using namespace printing_ui_test;
using namespace Printing;

namespace metric_diagram_caption
{
// The range that makes the print setup's section mask count, here with the layouts alone.
constexpr int SelectedSections = 2;
// Parts are entered in inches, so the metric sizes below are divided by this: 700 / 25.4 is about
// 27.56 inches.
constexpr double MillimetresPerInch = 25.4;

// The text without the blanks pdftotext puts between columns and lines.
std::string Squeezed(const std::string& text)
{
    std::string out;
    // Only spaces and line feeds are dropped; other characters, such as the × or a tab, stay. "Qty
    // this diag.:" becomes "Qtythisdiag.:".
    for (char c : text)
        if (c != ' ' && c != '\n')
            out += c;
    return out;
}

TEST_F(PrintedKitchen, AMetricProjectsDiagramCaptionsShowTheirWholeTexts)
{
    UserPrefsBase* prefs = UserPrefsBase::GetInstance();
    prefs->SetInt(PrefId::NumbersDimensionsStyle, DimensionDisplayFormat::Millimetres);
    // The style has to be stored first, since this call takes the display format from the
    // preferences.
    ApplyDisplayFormatPreferences(*prefs);
    MaterialsBase* database = GetMaterialsDatabase();
    ASSERT_NE(database, nullptr);
    birch = FindByName(database->GetSheetGoodList(), L"Birch Plywood");
    ASSERT_TRUE(birch);
    Part(birch, L"Carcass side", 19.1 / MillimetresPerInch, 380 / MillimetresPerInch,
         700 / MillimetresPerInch, 12);
    // Layout diagrams exist only after the optimization, so it comes after the part is entered and
    // before the first print.
    Optimize();

    PrintSetupSettings setup = prefs->GetPrintSetup();
    setup.range = SelectedSections;
    setup.sectionMask = SectionBit::Layouts;
    prefs->SetPrintSetup(setup);
    // One diagram a page with its take-off list, two a page, and four.
    struct Case
    {
        bool withTakeOff;
        int perPage;
    };
    // The number is a choice, not a count: 0 stands for one diagram a page, 1 for two and 2 for
    // four. The diagrams shrink from case to case, which leaves less room for the captions.
    for (const Case& c : {Case{true, 0}, Case{false, 1}, Case{false, 2}})
    {
        const bool withTakeOff = c.withTakeOff;
        setup.layoutWithTakeOff = withTakeOff;
        setup.layoutsPerPageSG = c.perPage;
        // The settings are stored again in each round because the print job reads them from the
        // preferences, not from this local copy.
        prefs->SetPrintSetup(setup);
        const std::string name =
            "metric_layouts_" + std::to_string(c.perPage) + (withTakeOff ? "_takeoff" : "");
        const std::string pdf = KeptPath(name + ".pdf");
        ASSERT_GT(PrintToPdfFile(Wide(pdf), Source(), PrintEngineKind::Document, PrintMode::Dialog), 0);
        const std::string text = PdfText(pdf, 1);
        // An ellipsis in the text would show that a caption was cut to fit its space.
        EXPECT_EQ(text.find("…"), std::string::npos) << withTakeOff << "\n" << text;
        const std::string all = Squeezed(text);
        // The sheet measures 48 x 96 inches, which gives 48 * 25.4 = 1219.2 mm and 96 * 25.4 =
        // 2438.4 mm. The 3/4 inch thickness is 19.05 mm, shown as 19.1.
        for (const char* expected : {"BirchPlywood:19.1mmx1219.2mmx2438.4mm", "Qtythisdiag.:"})
            EXPECT_NE(all.find(expected), std::string::npos) << expected << " " << withTakeOff << "\n"
                                                             << text;
        EXPECT_TRUE(KeepPagePicture(pdf, 1, name + "_page"));
    }
}
} // namespace metric_diagram_caption
