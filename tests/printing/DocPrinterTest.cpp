/*
 * Prepares documents with the print engines on a fake driver and source, then checks the resulting
 * pages, rows and drawn texts. Preferences choose the sections and their orientation, the source
 * supplies the tables, PreparePages turns them into rows placed on pages, and PrintPage draws one
 * page to the driver, which records the texts. Preferences and source therefore have to be filled
 * before a test calls Prepare. Most checks read the page records and row rectangles and need no
 * drawing.
 */
#include "tests/common/FoundationTestSupport.h"
#include "tests/printing/PrintingFakes.h"

#include "foundation/PreferenceIds.h"
#include "printing/ContentGeneratorFactory.h"
#include "printing/DocPrinter.h"
#include "printing/GridPrintRow.h"
#include "printing/MaterialsPrinter.h"
#include "printing/PrintEngineFactory.h"
#include "printing/PrintRows.h"
#include "printing/PrintSections.h"

#include <gtest/gtest.h>

#include <set>

using namespace printing_test;
using namespace Printing;

namespace
{
// Values of the print range preference. The section mask counts only with the second one, which is
// why Select sets both.
constexpr int AllSections = 1;
constexpr int SelectedSections = 2;

// The fake page: 850 x 1100 at 100 units an inch, margins of a quarter and a half inch, bands of
// 0.35 inch: the body runs from 85 to 1015. A grid row is 30 high, a section title 49.
class DocPrinterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UserPrefsBase::SetInstance(owned); // takes it
        // True means portrait. Every section starts that way, and a test turns one off to get
        // landscape.
        for (int section : GetSectionOrder())
            prefs.switches[GetSectionOrientationPref(section)] = true;
        prefs.switches[PrefId::GridGridlines] = true;
        // Take-off lists print beside the layouts and are not a section of their own while this is
        // on.
        prefs.printSetup.layoutWithTakeOff = true;
    }
    void TearDown() override { UserPrefsBase::SetInstance(nullptr); }

    void Select(int mask)
    {
        prefs.printSetup.range = SelectedSections;
        prefs.printSetup.sectionMask = mask;
    }
    // Creates an engine and lays out its pages at once, so later changes to the tables need
    // another call. The engine is given the address of the fixture's source and must not outlive
    // the test.
    std::unique_ptr<PrintEngineBase> Prepare(int mode = PrintMode::Dialog,
                                             int kind = PrintEngineKind::Document)
    {
        auto engine = CreatePrintEngine(kind, driver, &source, mode);
        engine->PreparePages();
        return engine;
    }
    // Reduces the pages to the sequence of sections. A page adds an entry when its section differs
    // from the last one or its numbering restarts at 1, so pages 1 and 2 of section 2 followed by
    // page 1 of section 12 give {2, 12}.
    static std::vector<int> Sections(const PrintEngineBase& engine)
    {
        std::vector<int> sections;
        for (const PageRecord& page : engine.GetPages())
            if (sections.empty() || sections.back() != page.section || page.pageNumber == 1)
                sections.push_back(page.section);
        return sections;
    }

    FakePrefs* owned = new FakePrefs;
    // Refers to the object above, so the declaration order matters. UserPrefsBase takes that
    // object in SetUp, and the reference is not used after TearDown.
    FakePrefs& prefs = *owned;
    std::shared_ptr<FakeDriver> driver = std::make_shared<FakeDriver>();
    FakeSource source;
};

TEST_F(DocPrinterTest, GeometryComesFromThePageAndTheMargins)
{
    Select(SectionBit::Parts);
    const auto engine = Prepare();
    // A margin of 25 at the sides and 50 above and below: 850 - 25 = 825 and 1100 - 50 = 1050. The
    // bands take 35 more at the top and bottom, which gives the body 85 to 1015. Turned, the paper
    // is 1100 x 850, so the limits are 1075 and 800, and the body ends at 765.
    EXPECT_EQ(engine->GetContentRects().portrait, CRect(25, 50, 825, 1050));
    // Margins do not turn with the paper.
    EXPECT_EQ(engine->GetContentRects().landscape, CRect(25, 50, 1075, 800));
    EXPECT_EQ(engine->GetBodyRectsOfPage().portrait, CRect(25, 85, 825, 1015));
    EXPECT_EQ(engine->GetBodyRectsOfPage().landscape, CRect(25, 85, 1075, 765));
}

TEST_F(DocPrinterTest, AllSectionsFollowTheFixedOrder)
{
    prefs.printSetup.range = AllSections;
    // Blank sections are kept, so that sections without rows still show their place in the order.
    // That order is not the order of the ids: 5 comes before 2, and 10 before 8.
    prefs.printSetup.skipBlankSections = false;
    source.layouts = false;
    auto engine = Prepare();
    // The layouts sections have no diagrams here and leave no page; the take-off lists print
    // beside the diagrams.
    EXPECT_EQ(Sections(*engine), (std::vector<int>{1, 5, 2, 3, 4, 6, 10, 8, 11, 12}));
    EXPECT_FALSE(DocPrinter(driver, &source, PrintMode::Dialog).IsSectionSelected(SectionId::TakeOffLists));
    prefs.printSetup.layoutWithTakeOff = false;
    EXPECT_TRUE(DocPrinter(driver, &source, PrintMode::Dialog).IsSectionSelected(SectionId::TakeOffLists));
}

TEST_F(DocPrinterTest, MaskBitsSelectSections)
{
    struct Case
    {
        int mask;
        std::vector<int> sections;
    };
    source.sections[SectionId::Labor] = RowsTable(2);
    source.sections[SectionId::Parts] = RowsTable(2);
    // The two single bits show that each selects its own section; the combined mask shows that
    // bits add up and that the result follows the section order.
    for (const Case& c : {Case{SectionBit::Labor, {4}}, Case{SectionBit::BOM, {6}},
                          Case{SectionBit::Parts | SectionBit::Statistics, {2, 12}}})
    {
        Select(c.mask);
        EXPECT_EQ(Sections(*Prepare()), c.sections) << c.mask;
    }
}

TEST_F(DocPrinterTest, EmptySectionsAreSkippedOnlyWhenAsked)
{
    Select(SectionBit::Components);
    source.components = false;
    // The same empty section is prepared twice: skipping leaves no page, and not skipping gives
    // one page with headings only.
    prefs.printSetup.skipBlankSections = true;
    EXPECT_EQ(Prepare()->GetPageCount(), 0);
    prefs.printSetup.skipBlankSections = false;
    const auto engine = Prepare();
    ASSERT_EQ(engine->GetPageCount(), 1);
    // The title and the column header of an empty grid.
    ASSERT_EQ(engine->GetRows().size(), 2U);
    EXPECT_NE(dynamic_cast<SectionTitlePrintRow*>(engine->GetRows()[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<ColumnHeaderPrintRow*>(engine->GetRows()[1].get()), nullptr);
}

TEST_F(DocPrinterTest, OnlyLayoutAndCostSectionsOptimize)
{
    for (int bit : {SectionBit::Parts, SectionBit::OtherItems, SectionBit::Labor, SectionBit::Components,
                    SectionBit::BandingRecap, SectionBit::BandingRequirements})
    {
        Select(bit);
        Prepare();
    }
    // The counter runs on through the whole test. Six sections leave it at 0, and the five below
    // bring it to 5, one optimization for each Prepare.
    EXPECT_EQ(source.optimizeCalls, 0);
    for (int bit : {SectionBit::BOM, SectionBit::Layouts, SectionBit::TakeOffLists, SectionBit::Pricing,
                    SectionBit::Statistics})
    {
        Select(bit);
        Prepare();
    }
    EXPECT_EQ(source.optimizeCalls, 5);
}

TEST_F(DocPrinterTest, CancelledOptimizationLeavesNoPages)
{
    // Parts alone would not optimize; the bill of materials does. When that fails, the parts are
    // dropped as well although they have rows, so nothing prints from a half-prepared document.
    Select(SectionBit::Parts | SectionBit::BOM);
    source.sections[SectionId::Parts] = RowsTable(3);
    source.optimizeResult = false;
    const auto engine = Prepare();
    EXPECT_EQ(engine->GetPageCount(), 0);
    // Page 1 does not exist here, and asking for it must draw nothing.
    engine->PrintPage(1);
    EXPECT_TRUE(driver->texts.empty());
}

TEST_F(DocPrinterTest, GridPagesFollowTheRoomLeft)
{
    // An empty list is a blank section, skipped. First page: title 49 and header 30 leave 851 for 28 rows;
    // further pages 900 after their header, 30 rows.
    struct Case
    {
        int rows;
        int pages;
    };
    Select(SectionBit::Parts);
    // The cases sit on the page limits: 28 rows fill the first page and 29 need a second; 28 + 30
    // = 58 fill two and 59 need a third. For 500 rows, 472 are left after the first page, which
    // takes 16 more, 17 in all.
    for (const Case& c : {Case{0, 0}, Case{28, 1}, Case{29, 2}, Case{58, 2}, Case{59, 3}, Case{500, 17}})
    {
        source.sections[SectionId::Parts] = RowsTable(c.rows);
        const auto engine = Prepare();
        EXPECT_EQ(engine->GetPageCount(), c.pages) << c.rows;
        for (int page = 2; page <= engine->GetPageCount(); ++page)
        {
            // Page numbers count from 1 and the vector from 0. firstRow indexes the engine's
            // single list of rows for all pages; on a continued page that row must be the repeated
            // column header.
            const auto& first = engine->GetRows()[engine->GetPages()[static_cast<size_t>(page - 1)].firstRow];
            EXPECT_NE(dynamic_cast<ColumnHeaderPrintRow*>(first.get()), nullptr) << "page " << page;
            EXPECT_EQ(engine->GetPages()[static_cast<size_t>(page - 1)].pageNumber, page);
        }
        for (const PrintRowPtr& row : engine->GetRows())
            EXPECT_LE(row->GetRect().bottom, 1015);
    }
}

TEST_F(DocPrinterTest, EverySectionStartsItsOwnPageAndNumbering)
{
    Select(SectionBit::Parts | SectionBit::OtherItems);
    // 40 rows take two pages, 28 and 12, so the other items begin on the third page of the
    // document.
    source.sections[SectionId::Parts] = RowsTable(40);
    source.sections[SectionId::OtherItems] = RowsTable(1);
    const auto engine = Prepare();
    ASSERT_EQ(engine->GetPageCount(), 3);
    EXPECT_EQ(engine->GetPages()[2].section, SectionId::OtherItems);
    EXPECT_EQ(engine->GetPages()[2].pageNumber, 1);
    engine->PrintPage(1);
    EXPECT_TRUE(driver->Drew(L"Parts: 1"));
    EXPECT_TRUE(driver->Drew(L"- Oak Shop -"));
    EXPECT_TRUE(driver->Drew(L"Kitchen"));
    // PrintPage takes the position in the whole document, while the printed number is that of the
    // section: page 3 shows "Other Items: 1".
    engine->PrintPage(3);
    EXPECT_TRUE(driver->Drew(L"Other Items: 1"));
}

TEST_F(DocPrinterTest, LandscapeSectionsGetTheLandscapeBody)
{
    Select(SectionBit::Parts | SectionBit::Labor);
    // Only labor is turned, so one document holds both orientations and each page has to carry its
    // own body rectangle.
    prefs.switches[PrefId::OrientationLabor] = false;
    source.sections[SectionId::Parts] = RowsTable(1);
    source.sections[SectionId::Labor] = RowsTable(1);
    const auto engine = Prepare();
    ASSERT_EQ(engine->GetPageCount(), 2);
    EXPECT_EQ(engine->GetPageOrientation(1), Portrait);
    EXPECT_EQ(engine->GetPageOrientation(2), Landscape);
    EXPECT_EQ(engine->GetPages()[1].body, engine->GetBodyRectsOfPage().landscape);
    // A page number past the end falls back to portrait.
    EXPECT_EQ(engine->GetPageOrientation(9), Portrait);
}

TEST_F(DocPrinterTest, ARowTallerThanAPageStopsAtTheBody)
{
    Select(SectionBit::Parts);
    auto table = RowsTable(2);
    CString note;
    for (int i = 0; i < 200; ++i)
        note += L"long note text ";
    table->notes[0] = note; // 3000 characters, 38 lines of 80: 760 units, beside 30 of cells
    // Twice the text is about 75 lines, or 1500 units at 20 a line, more than the 930 of a whole
    // body, so moving the row to a new page cannot make it fit.
    table->notes[1] = note + note;
    source.sections[SectionId::Parts] = table;
    const auto engine = Prepare();
    for (const PrintRowPtr& row : engine->GetRows())
        EXPECT_LE(row->GetRect().bottom, 1015);
    for (int page = 1; page <= engine->GetPageCount(); ++page)
        engine->PrintPage(page);
    // The row rectangles were checked above; this checks the drawn text too, since a row could be
    // cut to the body and still draw its note beyond it.
    for (const DrawnText& text : driver->texts)
        if (text.text.Find(L"long note") >= 0)
        {
            EXPECT_LE(text.rect.bottom, 1015);
        }
}

TEST_F(DocPrinterTest, BillOfMaterialsLeavesOutEmptySubGridsAndBreaksPagesWhenAsked)
{
    Select(SectionBit::BOM);
    // Only these three reports have tables; the others must leave neither a title nor a header
    // behind.
    source.reports[3] = RowsTable(2, L"Cost");
    source.reports[6] = RowsTable(2, L"Sheet");
    source.reports[7] = RowsTable(2, L"Banding");
    auto engine = Prepare();
    EXPECT_EQ(engine->GetPageCount(), 1);
    // Title, then three sub-grids of title, header, two rows and a margin.
    EXPECT_EQ(engine->GetRows().size(), 1U + 3U * 5U);
    // The first sub-grid stays on the page of the section title and each later one starts a new
    // page, hence three pages and not four.
    prefs.switches[PrefId::PrintPickListsOnNewPages] = true;
    engine = Prepare();
    EXPECT_EQ(engine->GetPageCount(), 3);
}

TEST_F(DocPrinterTest, DirectPrintingPrintsTheLayoutsAlone)
{
    Select(SectionBit::Parts);
    source.sections[SectionId::Parts] = RowsTable(3);
    // Direct mode overrides the section mask: parts are selected and filled, yet only the layouts
    // count. The printer is made here and not through Prepare, so the selection can be asked
    // before the pages are laid out.
    auto document = std::make_unique<DocPrinter>(driver, &source, PrintMode::Direct);
    EXPECT_TRUE(document->IsSectionSelected(SectionId::Layouts));
    EXPECT_FALSE(document->IsSectionSelected(SectionId::Parts));
    // Without diagrams there is nothing to print, and no blank page.
    document->PreparePages();
    EXPECT_EQ(document->GetPageCount(), 0);
}

TEST_F(DocPrinterTest, EnginesByKind)
{
    EXPECT_NE(
        dynamic_cast<DocPrinter*>(CreatePrintEngine(PrintEngineKind::Document, driver, &source, 0).get()),
        nullptr);
    EXPECT_NE(dynamic_cast<MaterialsPrinter*>(
                  CreatePrintEngine(PrintEngineKind::Materials, driver, &source, 0).get()),
              nullptr);
    // Unknown kinds on either side of the valid range throw; no null engine is returned.
    EXPECT_THROW(CreatePrintEngine(4, driver, &source, 0), std::logic_error);
    EXPECT_THROW(CreatePrintEngine(-1, driver, &source, 0), std::logic_error);
    // The prepared engine is a temporary that lives until the end of the full expression, long
    // enough for the call that takes it by reference.
    EXPECT_THROW(CreateContentGenerator(13, GeneratorArgs{driver, CRect(), 1, true, true, false, &source},
                                        *Prepare(), 0),
                 std::out_of_range);
    EXPECT_THROW(GetSectionNameId(16), std::out_of_range);
    // This section id is valid but has no name, so it gives an empty text where an unknown id
    // throws.
    EXPECT_TRUE(PrintEngineBase::GetSectionName(SectionId::PageNumberOnly).IsEmpty());
}

TEST_F(DocPrinterTest, MaterialsListingPrintsTitledGridsWithRows)
{
    // The listing with no rows must disappear together with its title, so Cherry is missing from
    // the expected titles.
    source.listing = {{L"Walnut (Rough Lumber)", RowsTable(2)},
                      {L"Cherry (Rough Lumber)", RowsTable(0)},
                      {L"Other Items Category: Hinges", RowsTable(1)}};
    prefs.switches[PrefId::OrientationRawMaterials] = false;
    const auto engine = Prepare(PrintMode::Dialog, PrintEngineKind::Materials);
    ASSERT_EQ(engine->GetPageCount(), 1);
    EXPECT_EQ(engine->GetPageOrientation(1), Landscape);
    // A set compares which titles are present, regardless of their order.
    std::set<CString> titles;
    for (const PrintRowPtr& row : engine->GetRows())
        if (auto* title = dynamic_cast<SectionTitlePrintRow*>(row.get()))
            titles.insert(title->GetText());
    EXPECT_EQ(titles, (std::set<CString>{L"Raw Materials", L"Walnut (Rough Lumber)",
                                         L"Other Items Category: Hinges"}));
    engine->PrintPage(1);
    EXPECT_TRUE(driver->Drew(L"Raw Materials: 1"));
}

TEST_F(DocPrinterTest, CoverPageSaysWhatTheSettingsAre)
{
    Select(SectionBit::CoverPage);
    // The objective and the two flags are joined into one sentence line: objective 1 gives
    // "Minimize total cost.", and each flag adds its own sentence after it.
    source.cover.objective = 1;
    source.cover.offCutsFirst = true;
    source.cover.inventoryFirst = true;
    source.notes = L"Glue the face frames first.";
    const auto engine = Prepare();
    ASSERT_EQ(engine->GetPageCount(), 1);
    engine->PrintPage(1);
    for (const wchar_t* text :
         {L"Project Cover Page", L"Kitchen", L"Round up costs to the next whole board or sheet",
          L"Layouts are drawn to scale", L"Minimize total cost. Use off-cuts first. Use inventory first.",
          L"Not Specified", L"/home/shop/Kitchen.pkr", L"Glue the face frames first.", L"Cover Page: 1"})
        EXPECT_TRUE(driver->Drew(text)) << testing::PrintToString(std::wstring(text));
}
} // namespace
