/*
 * Prints projects to PDF files and reads the text back to check page counts and contents. The
 * tests cover a whole report, the parts section at two project sizes, and a project with nothing
 * to print. The print range and mask go into the stored user preferences before printing, because
 * PrintToPdfFile is given neither. A section's pages are then found by the footer, which holds the
 * section's name and its own page number.
 */
#include "tests/printing_ui/PrintedKitchen.h"

#include "foundation/PreferenceIds.h"
#include "foundation/UserPrefsBase.h"
#include "printing/PrintEngineBase.h"
#include "printing/PrintEngineFactory.h"
#include "printing/PrintSections.h"
#include "printing/ui/ViewPrintJob.h"

#include <gtest/gtest.h>

using namespace printing_ui_test;
using namespace Printing;

namespace
{
constexpr int AllSections = 1;
constexpr int SelectedSections = 2;

// Both fields are written on each call, so a mask from an earlier call does not linger.
// SelectedSections needs a mask; AllSections is used without one.
void SetRange(int range, int mask = 0)
{
    PrintSetupSettings setup = UserPrefsBase::GetInstance()->GetPrintSetup();
    setup.range = range;
    setup.sectionMask = mask;
    UserPrefsBase::GetInstance()->SetPrintSetup(setup);
}

// The first page whose footer ends with the section's first page number.
int FindPage(const std::string& pdf, int pages, const std::string& footer)
{
    // Pages count from 1 and the first match wins. That matters because "Parts: 1" is also found
    // in "Parts: 10", which comes later.
    for (int page = 1; page <= pages; ++page)
        if (PdfText(pdf, page).find(footer) != std::string::npos)
            return page;
    return -1;
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    // Goes on after the end of each match, so overlapping ones count once. The text looked for
    // must not be empty, or the search would never move forward.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

TEST_F(PrintedKitchen, TheWholeReportReadsBackFromThePdf)
{
    EnterKitchen();
    SetRange(AllSections);
    // The parts list has many columns: a shop prints it across the page.
    UserPrefsBase::GetInstance()->SetBool(PrefId::OrientationPartsList, false);
    const std::string pdf = KeptPath("kitchen_report.pdf");
    const int pages = PrintToPdfFile(Wide(pdf), Source(), PrintEngineKind::Document, PrintMode::Dialog);
    // Stops early when the report is too short, before the single pages are looked up.
    ASSERT_GT(pages, 3);
    EXPECT_EQ(PdfPages(pdf), pages);
    // A second print is the same.
    const std::string again = KeptPath("kitchen_report_again.pdf");
    // Only the number of pages is compared, not the contents.
    EXPECT_EQ(PrintToPdfFile(Wide(again), Source(), PrintEngineKind::Document, PrintMode::Dialog), pages);
    const std::string text = PdfText(pdf);
    for (const char* expected : {"Project Cover Page",
                                 "Smith Kitchen",
                                 "Parts List",
                                 "Base side",
                                 "Base bottom",
                                 "Wall side",
                                 "Shelf",
                                 "Door",
                                 "Drawer side",
                                 "Drawer front",
                                 "Stile",
                                 "Rail",
                                 "Birch Plywood: 3/4\" x 48\" x 96\"",
                                 "MDF: 1/2\" x 48\" x 96\"",
                                 "Pine (Select): 4/4 x 4\" (nom.) x 96\"",
                                 "Bill of Materials",
                                 "Cost Summary",
                                 "Sheet Goods",
                                 "Project Statistics",
                                 "Parts Summary",
                                 "Material Details",
                                 "Project Total",
                                 "$",
                                 "Parts: 1",
                                 "Cover Page: 1",
                                 "Layouts: 1",
                                 "B.O.M.: 1",
                                 "Statistics: 1"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    // Every part is printed once in the parts list.
    const std::string parts = PdfText(pdf, FindPage(pdf, pages, "Parts: 1"));
    // Counted on the first parts page alone, as the other sections may name the same part again.
    EXPECT_EQ(Count(parts, "Base side"), 1U);
    EXPECT_EQ(Count(parts, "Drawer front"), 1U);
    // The banding reports print their own rows, not the statistics that share their window's grid.
    const std::string recap = PdfText(pdf, FindPage(pdf, pages, "Banding Parts Recap: 1"));
    EXPECT_NE(recap.find("Base side"), std::string::npos) << recap;
    // "Project Total" was found in the whole report above, so its absence here shows that this
    // page was not filled from the statistics.
    EXPECT_EQ(recap.find("Project Total"), std::string::npos) << recap;

    // The pages are found by their footers, so the pictures stay right when an earlier section
    // grows or shrinks.
    EXPECT_TRUE(KeepPagePicture(pdf, FindPage(pdf, pages, "Cover Page: 1"), "kitchen_cover_page"));
    EXPECT_TRUE(KeepPagePicture(pdf, FindPage(pdf, pages, "Layouts: 1"), "kitchen_layouts_page"));
    EXPECT_TRUE(KeepPagePicture(pdf, FindPage(pdf, pages, "Parts: 1"), "kitchen_cut_list_page"));
}

TEST_F(PrintedKitchen, PagesFollowThePageBreaksOfASmallAndALargeProject)
{
    MaterialsBase* database = GetMaterialsDatabase();
    ASSERT_NE(database, nullptr);
    const auto plywood = FindByName(database->GetSheetGoodList(), L"Birch Plywood");
    // With one section printed, its page numbers equal those of the file, which the footer check
    // below relies on.
    SetRange(SelectedSections, SectionBit::Parts);
    UserPrefsBase::GetInstance()->SetBool(PrefId::OrientationPartsList, false);
    // How many parts the project already has from the round before.
    int previous = 0;
    for (int count : {12, 500})
    {
        std::vector<CMilledPart*> added;
        // The second round adds only what is missing: i runs from 12 to 499 and makes Panel0013 to
        // Panel0500.
        for (int i = static_cast<int>(previous); i < count; ++i)
        {
            auto* part = new CMilledPart();
            part->SetComponent(Project().GetRootComponent());
            part->SetOwnMaterial(plywood);
            CString description;
            // Four digits keep one name from being the start of another: "Panel1" would also be
            // found in "Panel10" and spoil the count below.
            description.Format(L"Panel%04d", i + 1);
            part->SetDescription(description);
            part->SetThickness(CDimension::FromInches(0.75));
            part->SetWidth(CDimension::FromInches(10));
            part->SetLength(CDimension::FromInches(20));
            part->SetCopies(1);
            added.push_back(part);
        }
        // One command inserts all the parts of the round, and it has to run before printing.
        GetCmdHistory().Execute(std::make_shared<CPartInsert<CMilledPart>>(added));
        previous = count;
        const std::string pdf = KeptPath("parts_" + std::to_string(count) + ".pdf");
        const int pages = PrintToPdfFile(Wide(pdf), Source(), PrintEngineKind::Document, PrintMode::Dialog);
        EXPECT_EQ(PdfPages(pdf), pages);
        // Twelve rows must fit on one page, while 500 must run over many page breaks.
        if (count == 12)
        {
            EXPECT_EQ(pages, 1);
        }
        else
        {
            EXPECT_GT(pages, 10);
        }
        // Collects the text of all pages, so a row lost at a page break counts 0 below and one
        // printed on both sides of it counts 2.
        std::string all;
        for (int page = 1; page <= pages; ++page)
        {
            const std::string text = PdfText(pdf, page);
            // Every page is numbered in its section and starts its rows under the column headings.
            EXPECT_NE(text.find("Parts: " + std::to_string(page)), std::string::npos) << page;
            EXPECT_NE(text.find("Description"), std::string::npos) << page;
            all += text;
        }
        for (int i = 1; i <= count; ++i)
        {
            // Room enough for "Panel", four digits and the closing zero, 10 characters in all.
            char name[16];
            std::snprintf(name, sizeof name, "Panel%04d", i);
            EXPECT_EQ(Count(all, name), 1U) << name;
        }
    }
}

TEST_F(PrintedKitchen, NothingToPrintWritesNoFile)
{
    // This test enters no parts, so the only section chosen has no rows.
    SetRange(SelectedSections, SectionBit::Parts);
    const std::string pdf = out.Native("empty.pdf");
    EXPECT_EQ(PrintToPdfFile(Wide(pdf), Source(), PrintEngineKind::Document, PrintMode::Dialog), 0);
    // A return value of 0 is not enough: no empty file may be left behind either.
    EXPECT_FALSE(std::filesystem::exists(pdf));
}
} // namespace
