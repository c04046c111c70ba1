/*
 * Prints labels to a real PDF and reads it back with pdfinfo and pdftotext, so positions are
 * checked on the finished page rather than in the engine's own rectangles. Parts fills the source,
 * Print writes the file, RunTool captures a tool's output and FindWord picks word positions out of
 * it. Both tools must be installed: without them the output is empty and the checks fail.
 */
#include "tests/common/FoundationTestSupport.h"
#include "tests/common/PartFixtures.h"
#include "tests/common/TempFolder.h"
#include "tests/common/UiTestEnvironment.h"
#include "tests/labels/LabelsFakes.h"

#include "labels/LabelsPrinter.h"
#include "printing/PrintEngineFactory.h"
#include "printing/ui/ViewPrintJob.h"
#include "project/CComponent.h"
#include "project/CPartID.h"
#include "project/PartTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>

using namespace labels_test;
using namespace Printing;

namespace
{
// The tools report points while the sheet is described in inches: 0.5 inch is 36 points.
constexpr double PointsPerInch = 72.0;

// Returns what the command writes to standard output; a pipe that can't be opened gives an empty
// string. The command goes through the shell, so callers put quotes around paths.
std::string RunTool(const std::string& command)
{
    std::string output;
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return output;
    char buffer[4096];
    // The buffer has no terminating zero, so each piece is appended with its byte count; a count
    // of 0 ends the loop.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    ::pclose(pipe);
    return output;
}

// Negative values mean the word was not found. A match can't produce them, as the pattern accepts
// digits and dots but no minus sign.
struct WordBox
{
    double xMin = -1;
    double yMin = -1;
};

// Where pdftotext puts the first occurrence of the word on the page, in points from the top left.
WordBox FindWord(const std::string& bbox, const std::string& word, int occurrence = 0)
{
    // The word goes into the pattern as it is, so it must not contain regex special characters. It
    // has to fill the whole element: "Piece3" would not match "Piece31".
    const std::regex pattern("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>" + word + "</word>");
    int seen = 0;
    for (auto it = std::sregex_iterator(bbox.begin(), bbox.end(), pattern); it != std::sregex_iterator();
         ++it)
        if (seen++ == occurrence)
            return {std::stod((*it)[1]), std::stod((*it)[2])};
    return {};
}

class LabelsPdfTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The engine kind must be registered before Print asks for it.
        RegisterLabelsPrinting();
        SetPartIDMode(PartIDMode::Number);
        prefs.switches[PartPref::DisplayWidthFirst] = true;
        prefs.printSetup.allParts = true;
        // Without sizes and copy counts the label is "Part: n" followed by the description, which
        // the line positions checked below depend on.
        prefs.labels.showDimensions = false;
        prefs.labels.showCopies = false;
    }
    void TearDown() override { UserPrefsBase::SetInstance(nullptr); }

    // Each part has one copy, so the count of parts is also the count of labels. The source's
    // pointers stay good while the vector grows, because the parts themselves live on the heap.
    void Parts(int count)
    {
        for (int i = 1; i <= count; ++i)
        {
            parts.push_back(std::make_unique<CMilledPart>(MakePart(i, 10, 20, 1)));
            parts.back()->SetComponent(root);
            CString description;
            description.Format(L"Piece%02d", i);
            parts.back()->SetDescription(description);
            source->allParts.push_back(parts.back().get());
        }
    }
    // Returns the number of pages, 0 when there was nothing to label. The path is widened
    // character by character, so it must be plain ASCII.
    int Print(const std::string& pdf)
    {
        return PrintToPdfFile(CString(std::wstring(pdf.begin(), pdf.end()).c_str()), source,
                              PrintEngineKind::Labels, PrintMode::Dialog);
    }

    // Declared first so that the store is installed before the other members are built.
    FakePrefs& prefs = *[] {
        auto* store = new FakePrefs;
        UserPrefsBase::SetInstance(store);
        return store;
    }();
    std::shared_ptr<LabelsSource> source = std::make_shared<LabelsSource>();
    std::shared_ptr<CComponent> root = std::make_shared<CComponent>();
    std::vector<std::unique_ptr<CMilledPart>> parts;
    TempFolder folder;
};

TEST_F(LabelsPdfTest, EachLabelReadsBackAtItsPlaceOnTheSheet)
{
    Parts(31);
    const std::string pdf = (folder.Path() / "labels.pdf").string();
    ASSERT_EQ(Print(pdf), 2);
    const std::string info = RunTool("pdfinfo '" + pdf + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+2\\n"))) << info;
    // One page at a time, since FindWord knows nothing of pages and "Part:" occurs on both.
    const std::string first = RunTool("pdftotext -f 1 -l 1 -bbox '" + pdf + "' -");
    const std::string second = RunTool("pdftotext -f 2 -l 2 -bbox '" + pdf + "' -");
    for (int i = 0; i < 30; ++i)
    {
        // Matches the two-digit numbering in Parts: i = 8 looks for "Piece09", i = 9 for
        // "Piece10".
        const std::string word = (i + 1 < 10 ? "Piece0" : "Piece") + std::to_string(i + 1);
        const WordBox box = FindWord(first, word);
        ASSERT_GE(box.xMin, 0) << word;
        // Labels run across before down. For i = 4, column 1 and row 1 give a left of about 217.2
        // points and a top of about 113.7.
        const int column = i % 3;
        const int row = i / 3;
        // The text starts 2 mm inside its label: 3/16" from the left and 1/2" from the top, labels
        // 2 3/4" apart across and 1" down.
        const double left = (0.1875 + 0.0787 + 2.75 * column) * PointsPerInch;
        const double top = (0.5 + 0.0787 + 1.0 * row) * PointsPerInch;
        EXPECT_NEAR(box.xMin, left, 1.5) << word;
        // The description is the label's second line, below "Part: n".
        EXPECT_GT(box.yMin, top) << word;
        // 0.4 inch is 28.8 points, well short of the 72 points to the next row, so a description
        // in the wrong row fails.
        EXPECT_LT(box.yMin, top + 0.4 * PointsPerInch) << word;
        // The word is the same on each label, so it is found by its position in the output, which
        // has to list the labels in sheet order.
        const WordBox part = FindWord(first, "Part:", i);
        EXPECT_NEAR(part.xMin, left, 1.5) << i;
        EXPECT_NEAR(part.yMin, top, 3.0) << i;
    }
    EXPECT_LT(FindWord(first, "Piece31").xMin, 0) << "the 31st label is not on the first sheet";
    const WordBox last = FindWord(second, "Piece31");
    EXPECT_NEAR(last.xMin, (0.1875 + 0.0787) * PointsPerInch, 1.5);
    EXPECT_NEAR(FindWord(second, "Part:").yMin, (0.5 + 0.0787) * PointsPerInch, 3.0);
    const std::string text = RunTool("pdftotext -layout '" + pdf + "' -");
    EXPECT_NE(text.find("Part: 31"), std::string::npos);
}

TEST_F(LabelsPdfTest, NothingToLabelWritesNoFile)
{
    const std::string pdf = (folder.Path() / "none.pdf").string();
    EXPECT_EQ(Print(pdf), 0);
    EXPECT_FALSE(std::filesystem::exists(pdf));
}
} // namespace
