/*
 * Prints a small proposal to PDF files and reads them back with the pdftotext and pdfinfo command
 * line tools, so the checks see the text a reader of the page would see. ProposalSource hands the
 * print engine the settings of a BilledProposalDoc, and the fixture fills that document with
 * amounts worked out by hand. A test changes the document or the source first and prints
 * afterwards, because the engine reads the settings while printing. The last test checks two text
 * helpers directly, without a PDF.
 */
#include "tests/common/BilledProposalDoc.h"
#include "tests/common/TempFolder.h"
#include "tests/common/UiTestEnvironment.h"

#include "printing/IPrintSource.h"
#include "printing/PrintEngineBase.h"
#include "printing/PrintEngineFactory.h"
#include "printing/ui/ViewPrintJob.h"
#include "proposal_print/ProposalContentGenerator.h"
#include "proposal_print/ProposalPrinter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>

using namespace Printing;

namespace
{
// Runs a shell command and returns what it wrote to standard output; error messages are thrown
// away. If the pipe can't be opened the result is empty, so a search for expected text then fails
// instead of crashing.
std::string RunTool(const std::string& command)
{
    std::string output;
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return output;
    char buffer[4096];
    // A read of zero bytes ends the loop. The count is passed to append because the buffer has no
    // terminating null.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    ::pclose(pipe);
    return output;
}

// Keeps characters below 128 and turns each other one into a single '?', so a text compares
// exactly only when it is plain ASCII.
std::string Utf8(const CString& text)
{
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i)
        out += static_cast<char>(text[i] < 128 ? text[i] : '?');
    return out;
}

// Builds expected amounts with CMoney's own formatting, so the tests don't depend on a particular
// currency sign or separator.
std::string Money(double amount)
{
    return Utf8(CMoney(amount).FormatText());
}

// The project as the proposal engine reads it: its proposal and its layouts' state.
class ProposalSource : public IPrintSource
{
public:
    explicit ProposalSource(BilledProposalDoc& project) : doc(project) {}
    // Held by reference, so the document must outlive this source.
    BilledProposalDoc& doc;
    // The answer of OptimizeIfNeeded. False plays the part of an optimization the user cancelled.
    bool optimized = true;

    CString GetProjectName() override { return L"Kitchen"; }
    CString GetOwnerName() override { return L"Oak Shop"; }
    CString GetPathName() override { return L"/home/shop/Kitchen.pkr"; }
    CString GetNotes() override { return {}; }
    CoverFacts GetCoverFacts() override { return {}; }
    bool HasComponents() override { return false; }
    bool HasLayouts() override { return false; }
    bool OptimizeIfNeeded() override { return optimized; }
    GridPrintablePtr GetSectionPrintable(int) override { return nullptr; }
    GridPrintablePtr GetReportPrintable(int) override { return nullptr; }
    std::vector<std::shared_ptr<DisplayDiagram>> GetDisplayDiagrams() override { return {}; }
    DiagramFacts GetDiagramFacts(const std::shared_ptr<DisplayDiagram>&) override { return {}; }
    bool IsSameStockSize(const std::shared_ptr<DisplayDiagram>&,
                         const std::shared_ptr<DisplayDiagram>&) override
    {
        return false;
    }
    GridPrintablePtr GetTakeOffPrintable(const std::shared_ptr<DisplayDiagram>&) override { return nullptr; }
    std::vector<TitledPrintable> GetMaterialsListing() override { return {}; }
    // Asks the document at each call, so changes a test makes after the source was created still
    // reach the print.
    const ProposalSettings* GetProposalSettings() override { return doc.GetProposalSettings(); }
};

// A small priced project: $100.00 of assembly (40.00 an hour for 2.5 hours) and $10.00 of
// hinges (4 at 2.50), both taxable by the first tax; overhead 10% of labor; a $12.00 discount;
// $15.00 shipping, not taxed; GST 8.25%.
class ProposalPdfTest : public ::testing::Test
{
protected:
    // The settings lead to 10.00 hardware + 100.00 labor + 10.00 overhead = 120.00 as sub-total,
    // then 120.00 - 12.00 + 15.00 = 123.00 before tax, and 131.91 with 8.91 of GST. Changing a
    // value here changes the expected numbers in several tests.
    void SetUp() override
    {
        // Done before any printing, as Print asks for the engine by its kind.
        RegisterProposalPrinting();
        doc.AddLabor(L"Assembly", 40.0, 2.5, true, false);
        doc.AddItem(2.5, 4, true, false);
        ProposalSettings& s = doc.settings;
        s.company.name = L"Oak Shop";
        s.company.address = L"12 Mill Road";
        s.company.phone = L"555-0100";
        s.customer.name = L"Smith";
        s.customer.city = L"Salem";
        s.customer.state = L"IL";
        s.customer.zip = L"62701";
        s.projectID = L"K-17";
        // Rates are fractions, so 0.10 of the 100.00 of labor gives 10.00.
        s.overhead = CostBasis(PercentOfLabor, CMoney(), PercentValue(0.10F, 0));
        s.includeOverhead = true;
        s.includeContingency = false;
        s.includeProfit = false;
        // A fixed 12.00, with the percentage left at zero.
        s.discount = DiscountSettings(true, true, 12.0, 0.0F, 0);
        s.shipping = CostBasis(FixedAmount, CMoney(15.0), PercentValue());
        s.includeShipping = true;
        // Keeps the 15.00 out of the taxed base, though it still counts in the price before taxes.
        s.shippingTaxable1 = false;
        s.includeTax1 = true;
        s.tax1Name = L"GST";
        s.tax1Rate = PercentValue(0.0825F, 2);
        // Brings the 10.00 of overhead into the taxed base, which is why the expected GST counts
        // it.
        s.tax1OnIndirect = true;
        s.includeTax2 = false;
        s.validity = L"30 days";
        s.validityIsPeriod = true;
        s.terms = L"Half on order";
        s.includeSignature = true;
    }
    // Returns the number of pages printed, 0 when the optimization was cancelled. The path is
    // widened byte by byte, which holds for ASCII paths.
    int Print(const std::string& pdf)
    {
        return PrintToPdfFile(CString(std::wstring(pdf.begin(), pdf.end()).c_str()), source,
                              PrintEngineKind::Proposal, PrintMode::ProposalPreview);
    }
    // Prints under the given name in the test's own folder, leaves the page count in pages and
    // returns the text. The -layout option keeps columns side by side, which OnOneLine relies on
    // to find a label and its amount together. The path stands in single quotes, so the name must
    // not contain one.
    std::string PrintedText(const char* name)
    {
        const std::string pdf = (folder.Path() / name).string();
        pages = Print(pdf);
        return RunTool("pdftotext -layout '" + pdf + "' -");
    }
    // Whether a line of the text holds both, the first before the second.
    static bool OnOneLine(const std::string& text, const std::string& first, const std::string& second)
    {
        size_t start = 0;
        while (start < text.size())
        {
            // Without a newline find returns npos, and the minimum then makes the last line end
            // with the text.
            const size_t end = std::min(text.find('\n', start), text.size());
            const std::string line = text.substr(start, end - start);
            const size_t a = line.find(first);
            // The second search starts behind the first match, so the two can't overlap.
            if (a != std::string::npos && line.find(second, a + first.size()) != std::string::npos)
                return true;
            // After an unterminated last line this goes past the size and ends the loop.
            start = end + 1;
        }
        return false;
    }

    // Declared before source, which refers to it, so it is built first and destroyed last.
    BilledProposalDoc doc;
    std::shared_ptr<ProposalSource> source = std::make_shared<ProposalSource>(doc);
    TempFolder folder;
    int pages = 0;
};

// No detail level is set here, so the document's default one is printed, and it must list the
// single item lines.
TEST_F(ProposalPdfTest, EveryAmountOfTheDetailedProposalReadsBackFromThePdf)
{
    const std::string text = PrintedText("detailed.pdf");
    EXPECT_EQ(pages, 1);
    for (const char* expected : {"Proposal",
                                 "Date prepared:",
                                 "Oak Shop",
                                 "12 Mill Road",
                                 "Phone:",
                                 "555-0100",
                                 "Prepared for:",
                                 "Project ID:",
                                 "K-17",
                                 "Smith",
                                 "Salem, IL 62701",
                                 "Milled Materials",
                                 "Amount",
                                 "Other Items",
                                 "Labor",
                                 "Indirect Costs",
                                 "Proposal valid for: 30 days",
                                 "Terms: Half on order",
                                 "Signature and date:",
                                 "Prepared by:",
                                 "Approved by:"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // No milled materials: their item lines are left out.
    EXPECT_EQ(text.find("Sheet goods"), std::string::npos);
    EXPECT_TRUE(OnOneLine(text, "Hardware", Money(10.0))) << text;
    EXPECT_TRUE(OnOneLine(text, "Assembly", Money(100.0))) << text;
    EXPECT_TRUE(OnOneLine(text, "Overhead", Money(10.0))) << text;
    EXPECT_TRUE(OnOneLine(text, "Discount", Money(12.0))) << text;
    EXPECT_TRUE(OnOneLine(text, "Shipping", Money(15.0))) << text;
    // 120.00 less the 12.00 discount plus 15.00 shipping.
    EXPECT_TRUE(OnOneLine(text, "Price excluding taxes:", Money(123.0))) << text;
    // 8.25% of 10.00 + 100.00 + 10.00 - 12.00 = 8.91.
    EXPECT_TRUE(OnOneLine(text, "GST (8.25%)", Money(8.91))) << text;
    // The total is 123.00 + 8.91.
    EXPECT_NE(text.find(Money(131.91)), std::string::npos) << text;
    // Parentheses mark a negative amount, so a positive total must not have them.
    EXPECT_EQ(text.find("(" + Money(131.91) + ")"), std::string::npos);
}

// One level of detail with the texts that must and must not appear at it.
struct LevelCase
{
    std::uint32_t level;
    std::vector<const char*> shown;
    std::vector<const char*> absent;
};

// Joins the fixture with the parameter, so each level gets a fresh document and folder.
class ProposalLevels : public ProposalPdfTest, public ::testing::WithParamInterface<LevelCase>
{
};

// The level only chooses which lines are shown; the final total stays at 131.91.
TEST_P(ProposalLevels, TheLevelOfDetailChoosesTheLines)
{
    doc.settings.detailLevel = GetParam().level;
    const std::string text = PrintedText("level.pdf");
    EXPECT_EQ(pages, 1);
    for (const char* shown : GetParam().shown)
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    for (const char* absent : GetParam().absent)
        EXPECT_EQ(text.find(absent), std::string::npos) << absent << "\n" << text;
    // The shorter forms must carry a sub-total of 10.00 + 100.00 + 10.00.
    if (GetParam().level != ProposalSettings::DetailedPrices)
    {
        EXPECT_TRUE(OnOneLine(text, "Sub-total", Money(120.0))) << text;
    }
    EXPECT_NE(text.find(Money(131.91)), std::string::npos);
}

// The space in "Item " matters at the detailed level: "Other Items" is printed there and contains
// "Item", but followed by an "s". The middle level keeps the group headings and drops the lines
// below them; the last one drops the groups too.
INSTANTIATE_TEST_SUITE_P(
    Proposal, ProposalLevels,
    ::testing::Values(LevelCase{ProposalSettings::DetailedPrices,
                                {"Milled Materials", "Hardware", "Assembly", "Indirect Costs"},
                                {"Item "}},
                      LevelCase{
                          ProposalSettings::MaterialsSubTotals,
                          {"Item", "Amount", "Milled Materials", "Other Items", "Labor", "Indirect Costs"},
                          {"Hardware", "Assembly", "Overhead"}},
                      LevelCase{ProposalSettings::ProjectSubTotal,
                                {"Item", "Total"},
                                {"Amount", "Other Items", "Labor", "Hardware", "Indirect Costs"}}));

TEST_F(ProposalPdfTest, ANegativeTotalPrintsBetweenParentheses)
{
    // A $500.00 discount on a $120.00 sub-total: 120.00 - 500.00 + 15.00 shipping, no tax.
    doc.settings.discount = DiscountSettings(true, true, 500.0, 0.0F, 0);
    const std::string text = PrintedText("negative.pdf");
    EXPECT_TRUE(OnOneLine(text, "Price excluding taxes:", "(" + Money(365.0) + ")")) << text;
    // The discount pushes the taxed base to 120.00 - 500.00 = -380.00, and the tax must then be
    // zero, not negative.
    EXPECT_TRUE(OnOneLine(text, "GST (8.25%)", Money(0.0))) << text;
    EXPECT_NE(text.find("(" + Money(365.0) + ")"), std::string::npos) << text;
}

// Eighty more labor lines of 10.00 each, not taxed, push the proposal past one page.
TEST_F(ProposalPdfTest, ALongProposalRunsOnNumberedPages)
{
    for (int i = 0; i < 80; ++i)
        doc.AddLabor((L"Task " + std::to_wstring(i)).c_str(), 10.0, 1.0, false, false);
    const std::string pdf = (folder.Path() / "long.pdf").string();
    pages = Print(pdf);
    ASSERT_GT(pages, 1);
    const std::string info = RunTool("pdfinfo '" + pdf + "'");
    // The newline in the pattern makes the whole number match, so 2 is not found in 20.
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+" + std::to_string(pages) + "\\n"))) << info;
    // Equal -f and -l values extract the last page alone, to show that the company line is printed
    // there as well.
    const std::string last = RunTool("pdftotext -layout -f " + std::to_string(pages) + " -l " +
                                     std::to_string(pages) + " '" + pdf + "' -");
    EXPECT_NE(last.find("- Oak Shop -"), std::string::npos) << last;
    const std::string text = RunTool("pdftotext -layout '" + pdf + "' -");
    // The last task added, so the list was not cut off at a page break.
    EXPECT_NE(text.find("Task 79"), std::string::npos);
    // 100.00 + 80 x 10.00 of labor, 10.00 of hinges, overhead 90.00; less 12.00, plus 15.00;
    // GST on the taxable 100.00 + 10.00 + 90.00 - 12.00 = 188.00 is 15.51.
    EXPECT_TRUE(OnOneLine(text, "Labor", Money(900.0)) || OnOneLine(text, "Sub-total", Money(900.0))) << text;
    EXPECT_TRUE(OnOneLine(text, "Price excluding taxes:", Money(1003.0))) << text;
    EXPECT_TRUE(OnOneLine(text, "GST (8.25%)", Money(15.51))) << text;
    EXPECT_NE(text.find(Money(1018.51)), std::string::npos) << text;
}

TEST_F(ProposalPdfTest, ACancelledOptimizationPrintsNothing)
{
    source->optimized = false;
    const std::string pdf = (folder.Path() / "cancelled.pdf").string();
    EXPECT_EQ(Print(pdf), 0);
    // Not even an empty file may be left behind.
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST(ProposalText, SummaryMoneyAndCityLine)
{
    EXPECT_EQ(ProposalContentGenerator::SummaryMoneyText(CMoney(-5.25)),
              L"(" + CMoney(5.25).FormatText() + L")");
    EXPECT_EQ(ProposalContentGenerator::SummaryMoneyText(CMoney(5.25)), CMoney(5.25).FormatText());
    ContactInfo contact;
    EXPECT_TRUE(ProposalContentGenerator::CityLine(contact).IsEmpty());
    contact.zip = L"62701";
    // With only a zip the separators stay: a comma and space after the empty city, then a space
    // after the empty state. A wholly empty contact gives no text at all.
    EXPECT_EQ(ProposalContentGenerator::CityLine(contact), CString(L",  62701"));
}
} // namespace
