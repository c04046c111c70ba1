// The banding reports as printed under each roll filter: the rows are those the title names.
#include "tests/common/DialogChecks.h"
#include "tests/printing_ui/PrintedKitchen.h"

#include "bom_window/BandingReportsMgr.h"
#include "bom_window/BandingTreePg.h"
#include "bom_window/ReportsViewMgr.h"
#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"
#include "materials/BandingInfo.h"
#include "printing/PrintEngineFactory.h"
#include "printing/PrintSections.h"
#include "printing/ui/ViewPrintJob.h"
#include "shell/IViewMgr.h"
#include "shell/ViewType.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace printing_ui_test;
using namespace Printing;

namespace banding_reports_print
{
// The range value used together with a section mask.
constexpr int SelectedSections = 2;

// Banding names in the default database are plain ASCII.
std::string Narrow(const CString& text)
{
    // Each wide character is cut to one byte below, so a name beyond ASCII would come out changed
    // and not be found in the PDF text.
    const std::wstring wide(text.GetString());
    return std::string(wide.begin(), wide.end());
}

// Two banding materials of the database, the first made roll stock and the second not.
std::pair<std::shared_ptr<IBandingMaterial>, std::shared_ptr<IBandingMaterial>> RollAndStrips()
{
    std::vector<std::shared_ptr<IBandingMaterial>> found;
    for (const auto& material : GetMaterialsDatabase()->GetBandingList())
        if (material && found.size() < 2)
            found.push_back(material);
    // The empty pair holds two null pointers, which the caller's ASSERT_TRUE turns into a failed
    // test.
    if (found.size() < 2)
        return {};
    for (size_t i = 0; i < 2; ++i)
    {
        // A copy: the change reaches the material only through SetBandingInfo.
        BandingInfo info = found[i]->GetBandingInfo();
        // Set for both, so the test does not depend on what the database says about either.
        info.SetRollStock(i == 0);
        found[i]->SetBandingInfo(info);
    }
    return {found[0], found[1]};
}

TEST_F(PrintedKitchen, TheBandingReportsPrintTheRowsTheirRollFilterNames)
{
    MaterialsBase* database = GetMaterialsDatabase();
    ASSERT_NE(database, nullptr);
    birch = FindByName(database->GetSheetGoodList(), L"Birch Plywood");
    const auto [roll, strips] = RollAndStrips();
    ASSERT_TRUE(birch && roll && strips);
    // Set before the Part call that follows. The checks below count on the first part carrying the
    // roll and the second the strips.
    banding = roll;
    Part(birch, L"Rolled side", 0.75, 23.25, 34.5, 2, true);
    banding = strips;
    Part(birch, L"Stripped door", 0.75, 17.5, 30, 2, true);
    Optimize();

    // Starts from the stored setup, so settings other than the range and the mask stay as they
    // are.
    PrintSetupSettings setup = UserPrefsBase::GetInstance()->GetPrintSetup();
    setup.range = SelectedSections;
    setup.sectionMask = SectionBit::BandingRecap | SectionBit::BandingRequirements;
    UserPrefsBase::GetInstance()->SetPrintSetup(setup);

    const std::string rollName = Narrow(roll->GetName());
    const std::string stripsName = Narrow(strips->GetName());
    struct Case
    {
        // Serves both as the index of the button to click and as the value the preference must
        // hold afterwards.
        int filter;
        // The text expected right after each report heading; empty when nothing is filtered.
        const char* title;
        bool rollShown;
        bool stripsShown;
    };
    for (const Case& c : {Case{0, "", true, true}, Case{1, "(Filter: Show roll banding only)", true, false},
                          Case{2, "(Filter: Show non-roll banding only)", false, true}})
    {
        // The filter is chosen on the Reports window's Banding page, as a person does.
        ReportsViewMgr* reports =
            dynamic_cast<ReportsViewMgr*>(view->GetViewMgr()->GetPanel(ViewType::Reports));
        ASSERT_NE(reports, nullptr);
        view->GetViewMgr()->SelectView(ViewType::Reports);
        reports->SelectPage(ReportsViewMgr::BandingPage);
        ASSERT_NE(reports->GetBandingPage(), nullptr);
        Click(*reports->GetBandingPage(), BandingTreePg::FilterIds[static_cast<size_t>(c.filter)]);
        // Makes sure the click reached the preference, so a wrong printout below is not the fault
        // of a filter that was never set.
        ASSERT_EQ(UserPrefsBase::GetInstance()->GetInt(PrefId::BandingRollFilter), c.filter);
        // The filter number keeps the three files apart.
        const std::string pdf = KeptPath("banding_filter_" + std::to_string(c.filter) + ".pdf");
        ASSERT_GT(PrintToPdfFile(Wide(pdf), Source(), PrintEngineKind::Document, PrintMode::Dialog), 0);
        const std::string text = PdfText(pdf);
        for (const char* heading : {"Edge-Banding Parts Recap", "Edge-Banding Requirements"})
        {
            const size_t at = text.find(heading);
            ASSERT_NE(at, std::string::npos) << heading;
            // Skips the one character between the heading and the filter text. With the empty
            // title zero characters are compared, which always matches, so filter 0 only checks
            // that the heading is there.
            EXPECT_EQ(text.compare(at + std::strlen(heading) + 1, std::strlen(c.title), c.title), 0)
                << c.filter << "\n"
                << text;
        }
        // Compares presence with the flag, so a row the filter hides must be missing, just as a
        // shown one must be there.
        EXPECT_EQ(text.find("Rolled side") != std::string::npos, c.rollShown) << c.filter << "\n" << text;
        EXPECT_EQ(text.find("Stripped door") != std::string::npos, c.stripsShown) << c.filter << "\n" << text;
        // Works only while neither banding name is contained in the other, since a hidden name
        // would then be found inside the shown one.
        EXPECT_EQ(text.find(rollName) != std::string::npos, c.rollShown) << c.filter << "\n" << text;
        EXPECT_EQ(text.find(stripsName) != std::string::npos, c.stripsShown) << c.filter << "\n" << text;
    }
}
} // namespace banding_reports_print
