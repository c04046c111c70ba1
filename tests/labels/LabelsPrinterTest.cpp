/*
 * Runs the labels engine on the fake driver and source and checks which parts get labels, how
 * many, with what text and where. A test sets preferences and fills the source first, then Print
 * builds the engine and lays out its pages, and Sheets and Texts read the cells back from the
 * engine's rows. Most checks need no painting; one test also paints a page and looks at the
 * driver's recorded texts. The preferences are reached through a global instance, which is why
 * SetUp and TearDown bracket each test.
 */
#include "tests/common/FoundationTestSupport.h"
#include "tests/common/PartFixtures.h"
#include "tests/labels/LabelsFakes.h"

#include "foundation/PreferenceIds.h"
#include "labels/LabelsContentGenerator.h"
#include "labels/LabelsPrintPage.h"
#include "labels/LabelsPrinter.h"
#include "printing/PrintEngineFactory.h"
#include "printing/PrintSections.h"
#include "project/CComponent.h"
#include "project/CPartID.h"
#include "project/PartTexts.h"

#include <gtest/gtest.h>

#include <memory>

using namespace labels_test;
using namespace Printing;

namespace
{
class LabelsPrinterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterLabelsPrinting();
        SetPartIDMode(PartIDMode::Number);
        // Sizes read thickness, width, length; a part made with 10 and 20 shows the 10 first.
        prefs.switches[PartPref::DisplayWidthFirst] = true;
        prefs.switches[PartPref::UseBandingCodes] = true;
        // In dialog mode this makes the source hand over allParts, so most tests fill just that
        // list.
        prefs.printSetup.allParts = true;
    }
    void TearDown() override { UserPrefsBase::SetInstance(nullptr); }

    // A part numbered number of that many copies, kept by the fixture.
    const CMilledPart* Part(int number, int copies)
    {
        // The part is allocated on its own, so the returned pointer stays valid when later calls
        // make the vector grow. It lives until the fixture is destroyed.
        parts.push_back(std::make_unique<CMilledPart>(MakePart(number, 10, 20, copies)));
        // The root component has no name, so the label reads "Part: 4" without a component in
        // front of the number.
        parts.back()->SetComponent(root);
        return parts.back().get();
    }
    // Labels the parts in that mode; the engine's pages.
    std::unique_ptr<PrintEngineBase> Print(int mode = PrintMode::Dialog)
    {
        // The engine gets a plain pointer to the source, which must outlive it; the driver is
        // shared and can still be inspected once the engine is gone.
        auto engine = CreatePrintEngine(PrintEngineKind::Labels, driver, &source, mode);
        // Rows and pages are read after this step, so callers can use the returned engine at once.
        engine->PreparePages();
        return engine;
    }
    // The sheets of the engine's rows, in order.
    static std::vector<const LabelsPrintPage*> Sheets(const PrintEngineBase& engine)
    {
        // The sheets still belong to the engine: keep it in a variable while using them. Rows of
        // another type are skipped.
        std::vector<const LabelsPrintPage*> sheets;
        for (const PrintRowPtr& row : engine.GetRows())
            if (const auto* sheet = dynamic_cast<const LabelsPrintPage*>(row.get()))
                sheets.push_back(sheet);
        return sheets;
    }
    static std::vector<CString> Texts(const PrintEngineBase& engine)
    {
        // The texts are copies, so Texts(*Print()) is fine although the engine is destroyed at the
        // end of that statement.
        std::vector<CString> texts;
        for (const LabelsPrintPage* sheet : Sheets(engine))
            for (const LabelCell& cell : sheet->GetCells())
                texts.push_back(cell.label);
        return texts;
    }

    // The preferences own their store; TearDown ends it.
    FakePrefs& prefs = *[] {
        auto* store = new FakePrefs;
        UserPrefsBase::SetInstance(store);
        return store;
    }();
    std::shared_ptr<LabelsDriver> driver = std::make_shared<LabelsDriver>();
    LabelsSource source;
    std::shared_ptr<CComponent> root = std::make_shared<CComponent>();
    std::vector<std::unique_ptr<CMilledPart>> parts;
};

// At 100 units an inch the standard sheet's label is 262 by 100, 275 apart across and 100 down,
// from 18 at the left and 50 at the top, its text 7 in from each edge.
CRect DefaultCell(int column, int row)
{
    // Column 0, row 0: left 18 + 7 = 25, top 50 + 7 = 57, right 18 + 262 - 7 = 273, bottom 50 +
    // 100 - 7 = 143. Fractions are dropped: a side margin of 3/16 inch is 18.75 units and counts
    // as 18, and the 2 mm inset is 7.87 and counts as 7.
    return CRect(25 + 275 * column, 57 + 100 * row, 273 + 275 * column, 143 + 100 * row);
}

TEST_F(LabelsPrinterTest, ASheetHoldsThirtyLabelsAcrossFirstAndTheThirtyFirstStartsPageTwo)
{
    for (int i = 1; i <= 31; ++i)
        source.allParts.push_back(Part(i, 1));
    const auto engine = Print();
    ASSERT_EQ(engine->GetPageCount(), 2);
    const auto sheets = Sheets(*engine);
    ASSERT_EQ(sheets.size(), 2U);
    ASSERT_EQ(sheets[0]->GetCells().size(), 30U);
    // Index 5, for example, is column 2 of row 1; swapping the two would describe a sheet filled
    // downwards.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(sheets[0]->GetCells()[static_cast<size_t>(i)].text, DefaultCell(i % 3, i / 3)) << i;
    ASSERT_EQ(sheets[1]->GetCells().size(), 1U);
    EXPECT_EQ(sheets[1]->GetCells()[0].text, DefaultCell(0, 0));
    // Find returns 0 when the label begins with the text; the lines after it are left to other
    // tests.
    EXPECT_EQ(sheets[1]->GetCells()[0].label.Find(L"Part: 31"), 0);
    // Each sheet is the whole page, printer margins or not; the second starts the second page.
    EXPECT_EQ(sheets[0]->GetRect(), driver->page);
    // GetLastRowOfPage counts pages from 1 while GetPages is indexed from 0, so both sides speak
    // of the border between the first and second page.
    EXPECT_EQ(engine->GetLastRowOfPage(1) + 1, static_cast<long>(engine->GetPages()[1].firstRow));
    EXPECT_EQ(engine->GetPages()[0].content, driver->page);
    EXPECT_EQ(engine->GetPages()[0].section, SectionId::Labels);
}

TEST_F(LabelsPrinterTest, TheSheetGeometryComesFromTheSettings)
{
    // Labels of 400 by 200 units start at 25 and 100, and the gaps make the steps 450 across and
    // 225 down. With the inset of 7, the second cell starts at 25 + 450 + 7 = 482 and the second
    // row at 100 + 225 + 7 = 332.
    prefs.labels.labelWidth = 4.0;
    prefs.labels.labelHeight = 2.0;
    prefs.labels.numberAcross = 2;
    prefs.labels.numberDown = 2;
    prefs.labels.sideMargin = 0.25;
    prefs.labels.topMargin = 1.0;
    prefs.labels.horizontalGap = 0.5;
    prefs.labels.verticalGap = 0.25;
    // Two by two labels fill a sheet, so the fifth part opens the second page.
    for (int i = 1; i <= 5; ++i)
        source.allParts.push_back(Part(i, 1));
    const auto engine = Print();
    EXPECT_EQ(engine->GetPageCount(), 2);
    const auto sheets = Sheets(*engine);
    ASSERT_EQ(sheets.size(), 2U);
    ASSERT_EQ(sheets[0]->GetCells().size(), 4U);
    EXPECT_EQ(sheets[0]->GetCells()[0].text, CRect(32, 107, 418, 293));
    // The right edge, 868, lies beyond the page's 850: cells follow the settings and aren't cut to
    // the page.
    EXPECT_EQ(sheets[0]->GetCells()[1].text, CRect(482, 107, 868, 293));
    EXPECT_EQ(sheets[0]->GetCells()[3].text, CRect(482, 332, 868, 518));
}

struct CopiesCase
{
    int mode;
    bool onePerCopy;
    // The expected labels in order; their number is also the expected number of labels.
    std::vector<const wchar_t*> texts;
};

class LabelsPerCopy : public LabelsPrinterTest, public ::testing::WithParamInterface<CopiesCase>
{
};

TEST_P(LabelsPerCopy, APartOfFourCopies)
{
    prefs.labels.onePerCopy = GetParam().onePerCopy;
    // With sizes and description off, a label is just its first line and can be compared whole.
    prefs.labels.showDimensions = false;
    prefs.labels.showDescription = false;
    const CMilledPart* part = Part(4, 4);
    // The same part is in both lists, so the mode alone decides whether its copies or its
    // placement are counted.
    source.allParts = {part};
    source.placedParts = {part};
    const auto engine = Print(GetParam().mode);
    const std::vector<CString> texts = Texts(*engine);
    ASSERT_EQ(texts.size(), GetParam().texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i], CString(GetParam().texts[i]));
}

// Four copies give four numbered labels when each copy gets one. With a single label per part, the
// count still appears, as "1 of 4". In direct mode the four copies don't matter: one placement
// gives one label.
INSTANTIATE_TEST_SUITE_P(
    Labels, LabelsPerCopy,
    ::testing::Values(CopiesCase{PrintMode::Dialog,
                                 true,
                                 {L"Part: 4  (1 of 4)", L"Part: 4  (2 of 4)", L"Part: 4  (3 of 4)",
                                  L"Part: 4  (4 of 4)"}},
                      CopiesCase{PrintMode::Dialog, false, {L"Part: 4  (1 of 4)"}},
                      // Straight from the layouts: one label per placement, without a count.
                      CopiesCase{PrintMode::Direct, true, {L"Part: 4"}}));

TEST_F(LabelsPrinterTest, AComponentOfTwoTimesThreeCopiesGivesSixLabels)
{
    auto cabinet = std::make_shared<CComponent>(CString(L"K1"));
    // Two cabinets with three pieces each make 2 * 3 = 6 labels, and the numbering runs on to 6
    // instead of starting again for the second cabinet.
    cabinet->SetQuantity(2);
    // Built here rather than with Part, which would attach it to the root component.
    parts.push_back(std::make_unique<CMilledPart>(MakePart(3, 10, 20, 3)));
    parts.back()->SetComponent(cabinet);
    source.allParts = {parts.back().get()};
    prefs.labels.showDimensions = false;
    prefs.labels.showDescription = false;
    const std::vector<CString> texts = Texts(*Print());
    ASSERT_EQ(texts.size(), 6U);
    // Find gives -1 for a missing text and 0 for one at the start; above 0 means the number is
    // there with something in front of it.
    EXPECT_GT(texts[0].Find(L"3  (1 of 6)"), 0) << texts[0].GetString();
    EXPECT_GT(texts[5].Find(L"3  (6 of 6)"), 0) << texts[5].GetString();
}

TEST_F(LabelsPrinterTest, DirectPrintingLabelsEveryPlacementOnTheCheckedDiagrams)
{
    // The copies, 5 and 9, differ from the placements, 3 and 1, on purpose: counting copies would
    // give 14 labels instead of 4.
    const CMilledPart* side = Part(1, 5);
    const CMilledPart* shelf = Part(2, 9);
    // Twice on one checked diagram, once on another.
    source.placedParts = {side, shelf, side, side};
    prefs.labels.showDimensions = false;
    prefs.labels.showDescription = false;
    const std::vector<CString> texts = Texts(*Print(PrintMode::Direct));
    EXPECT_EQ(source.askedMode, PrintMode::Direct);
    ASSERT_EQ(texts.size(), 4U);
    // The labels keep the order of the placements; the shelf stays between the sides instead of
    // equal parts being grouped.
    EXPECT_EQ(texts[0], CString(L"Part: 1"));
    EXPECT_EQ(texts[1], CString(L"Part: 2"));
    EXPECT_EQ(texts[3], CString(L"Part: 1"));
}

TEST_F(LabelsPrinterTest, SelectedPartsAreAskedForWhenThePrintSetupSaysSo)
{
    prefs.printSetup.allParts = false;
    source.allParts = {Part(1, 1), Part(2, 1)};
    // The selection is the second part alone, so a single label beginning with "Part: 2" shows
    // that the full list was not used.
    source.selectedParts = {source.allParts[1]};
    const std::vector<CString> texts = Texts(*Print());
    EXPECT_FALSE(source.askedAll);
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_EQ(texts[0].Find(L"Part: 2"), 0);
}

TEST_F(LabelsPrinterTest, NothingToLabelPrintsNoPage)
{
    // Nothing chosen, or only parts without copies: no blank sheet goes through the printer.
    for (const auto& chosen :
         {std::vector<const CMilledPart*>{}, std::vector<const CMilledPart*>{Part(1, 0)}})
    {
        // The part without copies is kept by the fixture, so this pointer remains valid after the
        // loop ends.
        source.allParts = chosen;
        const auto engine = Print();
        EXPECT_EQ(engine->GetPageCount(), 0);
        // Answers from the source and mode alone, without a driver or an engine, and has to agree
        // with the page count above.
        EXPECT_FALSE(LabelsContentGenerator::HasLabelsToPrint(source, PrintMode::Dialog));
    }
    // The part without copies is still in the list; one part that has a copy is enough for a yes.
    source.allParts.push_back(Part(2, 1));
    EXPECT_TRUE(LabelsContentGenerator::HasLabelsToPrint(source, PrintMode::Dialog));
    // Direct mode looks at the placements, which are empty here, whatever allParts holds.
    EXPECT_FALSE(LabelsContentGenerator::HasLabelsToPrint(source, PrintMode::Direct)) << "nothing checked";
}

TEST_F(LabelsPrinterTest, TheLabelShowsTheChosenFields)
{
    // Owned by this test, not by the fixture, so the source's pointer is good until the test
    // returns, which covers both prints.
    auto part = std::make_unique<CMilledPart>(MakePart(7, 10, 20, 2));
    part->SetThickness(CDimension::FromInches(0.75));
    part->SetDescription(L"Side");
    part->SetNotes(L"Grain up");
    part->SetInfo(L"Bin 4");
    auto cabinet = std::make_shared<CComponent>(CString(L"K1"));
    part->SetComponent(cabinet);
    part->SetFromComponent(true);
    source.allParts = {part.get()};
    // Comes first in the part's id, before the component and the number: "A", "K1" and 7 are shown
    // as "A-K1-7".
    source.ownComponentId = L"A";
    // Two copies then share one label, which still carries "(1 of 2)".
    prefs.labels.onePerCopy = false;
    prefs.labels.showNotes = true;
    prefs.labels.showInfo = true;
    // Built with Format, so the expected text follows whatever dimension format is in force.
    const CString sizes = CDimension::FromInches(0.75).Format() + L" x " +
                          CDimension::FromInches(10).Format() + L" x " + CDimension::FromInches(20).Format();
    {
        // The inner block ends this engine before the preferences are changed for the second
        // print.
        const auto engine = Print();
        const auto sheets = Sheets(*engine);
        ASSERT_EQ(sheets.size(), 1U);
        const LabelCell& cell = sheets[0]->GetCells().at(0);
        // One line each for id, sizes, description and notes. The two spaces after the description
        // belong to the label and remain when the notes are off. The info text is kept apart,
        // because it is drawn in its own font.
        EXPECT_EQ(cell.label, L"Part: A-K1-7  (1 of 2)\n" + sizes + L"\nSide  \nGrain up");
        EXPECT_EQ(cell.info, CString(L"Bin 4"));
        // Painted: the label text in the label font, the info line in the info font.
        driver->texts.clear();
        // Pages are numbered from 1. The single cell gives two texts, the label before its info
        // line.
        engine->PrintPage(1);
        ASSERT_EQ(driver->texts.size(), 2U);
        EXPECT_EQ(driver->texts[0].font, IDeviceDriver::LabelMainFont);
        EXPECT_EQ(driver->texts[0].rect, DefaultCell(0, 0));
        EXPECT_EQ(driver->texts[1].text, CString(L"Bin 4"));
        EXPECT_EQ(driver->texts[1].font, IDeviceDriver::LabelInfoFont);
    }
    // Length before width, and no info line.
    prefs.switches[PartPref::DisplayWidthFirst] = false;
    prefs.labels.showInfo = false;
    // Switching the count off also removes the two spaces before it, so the id is directly
    // followed by the line break.
    prefs.labels.showCopies = false;
    prefs.labels.showNotes = false;
    const std::vector<CString> texts = Texts(*Print());
    // Only width and length trade places; the thickness stays in front.
    const CString lengthFirst = CDimension::FromInches(0.75).Format() + L" x " +
                                CDimension::FromInches(20).Format() + L" x " +
                                CDimension::FromInches(10).Format();
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_EQ(texts[0], L"Part: A-K1-7\n" + lengthFirst + L"\nSide  ");
}

TEST_F(LabelsPrinterTest, TheDriverGetsTheTwoLabelFonts)
{
    // The third value is the size and the fourth the weight, as the checks below read them.
    prefs.labels.labelFont = {L"Arial", -13, 100, 700, true};
    prefs.labels.infoFont = {L"Courier", -11, 70, 400, false};
    source.allParts = {Part(1, 1)};
    // The engine is dropped at once: the fonts reach the driver without any page being painted,
    // and the driver keeps its copies.
    Print();
    EXPECT_EQ(driver->mainFont.face, CString(L"Arial"));
    EXPECT_EQ(driver->mainFont.size, 100);
    EXPECT_EQ(driver->mainFont.weight, 700);
    EXPECT_TRUE(driver->mainFont.italic);
    EXPECT_EQ(driver->infoFont.face, CString(L"Courier"));
    EXPECT_EQ(driver->infoFont.size, 70);
}

TEST_F(LabelsPrinterTest, LabelsUseTheLabelsPrinterAndNoPageTurns)
{
    prefs.printSetup.labelsPrinter.device = L"Label writer";
    // Built directly and without preparing pages: the printer settings and the orientation answer
    // are available from a new engine, even with an empty source.
    const LabelsPrinter engine(driver, &source, PrintMode::Dialog);
    EXPECT_EQ(engine.GetPrinterSettings().device, CString(L"Label writer"));
    EXPECT_FALSE(engine.UsesPageOrientation());
}
} // namespace
