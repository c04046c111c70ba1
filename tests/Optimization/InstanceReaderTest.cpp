// The benchmark reads instance files from anywhere: every damaged file must give a clear error
// for that instance and never a crash or a half-read instance.

#include "tests/common/InstanceReader.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

using namespace enginetest;

// Covers what a well-formed file may leave out or vary: line endings, blank lines, empty optional
// fields, a byte order mark and the case of a word.
TEST(InstanceReader, ReadsItemsBinsAndParameters)
{
    std::vector<InstanceItem> items;
    std::string error;
    // The header ends in CRLF, the rows in a bare LF, and a blank line sits between the rows, so
    // two items must come out, not three. The second row leaves COPIES empty but still fills
    // ORIENTED, which shows that an empty field keeps its place in the row.
    std::istringstream itemText("ID,WIDTH,HEIGHT,COPIES,ORIENTED\r\n0,5,9,2,1\n\n1,4.5,2,,0\n");
    ASSERT_TRUE(InstanceReader::ParseItems(itemText, items, error)) << error;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].copies, 2u);
    EXPECT_EQ(items[0].oriented, std::optional<bool>(true));
    EXPECT_DOUBLE_EQ(items[1].width, 4.5);
    EXPECT_EQ(items[1].copies, 1u) << "an empty COPIES field means one copy";
    EXPECT_EQ(items[1].oriented, std::optional<bool>(false));

    std::vector<InstanceBin> bins;
    std::istringstream binText("\xEF\xBB\xBFID,WIDTH,HEIGHT,COPIES,COST\n0,48,96,,120.5\n1,30,30,3,\n");
    ASSERT_TRUE(InstanceReader::ParseBins(binText, bins, error)) << error;
    ASSERT_EQ(bins.size(), 2u);
    EXPECT_FALSE(bins[0].copies.has_value()) << "an empty COPIES field means unlimited";
    EXPECT_EQ(bins[0].cost, std::optional<double>(120.5));
    EXPECT_EQ(bins[1].copies, std::optional<std::uint32_t>(3));
    EXPECT_FALSE(bins[1].cost.has_value());

    InstanceParameters parameters;
    // The names of the cut and the objective come out as numbers: "Rip" with a capital gives 1 and
    // "prorated" gives 2. The row "new" must not make the parse fail.
    std::istringstream parameterText(
        "NAME,VALUE\nkerf,0.125\ntrim,0.25\nfirst_cut,Rip\nobjective,prorated\nnew,1\n");
    ASSERT_TRUE(InstanceReader::ParseParameters(parameterText, parameters, error)) << error;
    EXPECT_DOUBLE_EQ(parameters.kerf, 0.125);
    EXPECT_DOUBLE_EQ(parameters.trim, 0.25);
    EXPECT_EQ(parameters.firstCut, 1);
    EXPECT_EQ(parameters.objective, 2);
}

// Each case has to fail and also give the expected piece of text somewhere in its message, so a
// file refused for a different reason does not pass. Words around that piece can change freely.
TEST(InstanceReader, RefusesDamagedFilesWithAClearError)
{
    using namespace std::string_literals;
    struct Case
    {
        // A std::string and not a C string, because one item case holds a NUL byte. Its s literal
        // keeps the full length, where a conversion from const char* would stop at the NUL and
        // test a merely shortened row.
        std::string text;
        const char* expected;
    };
    const Case itemCases[] = {
        {"", "empty file"},
        {"ID,WIDTH\n0,5\n", "missing column height"},
        {"ID,WIDTH,HEIGHT\n", "no items"},
        {"ID,WIDTH,HEIGHT\n0,5\n", "line 2, column HEIGHT: not a number"},
        {"ID,WIDTH,HEIGHT\n0,five,9\n", "not a number: \"five\""},
        {"ID,WIDTH,HEIGHT\n0,-5,9\n", "must be above 0"},
        {"ID,WIDTH,HEIGHT\n0,0,9\n", "must be above 0"},
        {"ID,WIDTH,HEIGHT\n0,5,nan\n", "not a number"},
        {"ID,WIDTH,HEIGHT\n0,5,inf\n", "not a number"},
        {"ID,WIDTH,HEIGHT\n0,5,1e300\n", "at most 12000"},
        {"ID,WIDTH,HEIGHT\n0,5,9x\n", "not a number"},
        {"ID,WIDTH,HEIGHT\n0,5,9,7\n", "more fields than the header"},
        {"ID,WIDTH,HEIGHT,COPIES\n0,5,9,-1\n", "not a whole number"},
        {"ID,WIDTH,HEIGHT,COPIES\n0,5,9,2.5\n", "not a whole number"},
        {"ID,WIDTH,HEIGHT,COPIES\n0,5,9,99999999999\n", "not a whole number"},
        {"ID,WIDTH,HEIGHT,COPIES\n0,5,9,60000\n1,5,9,60000\n", "copies in all"},
        {"ID,WIDTH,HEIGHT,ORIENTED\n0,5,9,yes\n", "must be 0 or 1"},
        {"ID,WIDTH,HEIGHT\n0,5,\0\n"s, "not a text file"},
    };
    for (const Case& c : itemCases)
    {
        std::vector<InstanceItem> items;
        std::string error;
        std::istringstream in(c.text);
        EXPECT_FALSE(InstanceReader::ParseItems(in, items, error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "input: " << c.text << "\nerror: " << error;
    }

    const Case binCases[] = {
        {"ID,HEIGHT\n0,5\n", "missing column width"},
        {"ID,WIDTH,HEIGHT,COST\n0,5,5,-3\n", "not a price"},
        {"ID,WIDTH,HEIGHT,COPIES\n0,5,5,lots\n", "not a whole number"},
        {"ID,WIDTH,HEIGHT\n", "no bins"},
    };
    for (const Case& c : binCases)
    {
        std::vector<InstanceBin> bins;
        std::string error;
        std::istringstream in(c.text);
        EXPECT_FALSE(InstanceReader::ParseBins(in, bins, error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "input: " << c.text << "\nerror: " << error;
    }

    // An empty kerf is refused, unlike an empty COPIES or COST field, which has a meaning of its
    // own.
    const Case parameterCases[] = {
        {"NAME\nkerf\n", "missing column value"},
        {"NAME,VALUE\nkerf,-0.1\n", "kerf must be a length"},
        {"NAME,VALUE\nkerf,\n", "kerf must be a length"},
        {"NAME,VALUE\nfirst_cut,diagonal\n", "unknown first_cut"},
        {"NAME,VALUE\nobjective,speed\n", "unknown objective"},
    };
    for (const Case& c : parameterCases)
    {
        InstanceParameters parameters;
        std::string error;
        std::istringstream in(c.text);
        EXPECT_FALSE(InstanceReader::ParseParameters(in, parameters, error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "input: " << c.text << "\nerror: " << error;
    }
}

namespace
{

// Gives each test an empty folder of its own on disk, since listing and reading instances work on
// real files.
class InstanceFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test name keeps the folders of different tests apart, even when they run at the same
        // time in separate processes.
        folder = std::filesystem::temp_directory_path() /
                 ("nestrel-instances-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed never reached TearDown, and its leftover files would show up in
        // the listing. Removing a folder that does not exist is not an error.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void Write(const std::string& file, const std::string& text)
    {
        // Binary mode keeps Windows from turning each \n into CRLF, so the file holds exactly the
        // given bytes. The stream closes at the end of the method, so the file is complete before
        // anything reads it.
        std::ofstream out(folder / file, std::ios::binary);
        out << text;
    }

    std::filesystem::path folder;
};

} // namespace

TEST_F(InstanceFolder, ListsAndReadsInstancesOneByOne)
{
    Write("b_items.csv", "ID,WIDTH,HEIGHT\n0,5,9\n");
    Write("b_bins.csv", "ID,WIDTH,HEIGHT\n0,10,10\n");
    Write("b_parameters.csv", "NAME,VALUE\ntrim,0.5\n");
    // The only row stops after its width, as if the copy of the file had been cut off.
    Write("a_items.csv", "ID,WIDTH,HEIGHT\n0,5");
    Write("a_bins.csv", "ID,WIDTH,HEIGHT\n0,10,10\n");
    Write("c_items.csv", "ID,WIDTH,HEIGHT\n0,5,9\n");
    Write("d_items.csv", "ID,WIDTH,HEIGHT\n0,5,9\n");
    Write("d_bins.csv", "ID,WIDTH,HEIGHT\n0,10,10\n");
    // Each file of d is well formed by itself. A trim of 5 on both sides of a bin 10 wide leaves
    // 10 - 2 * 5 = 0, so the failure only appears once bins and parameters are taken together.
    Write("d_parameters.csv", "NAME,VALUE\ntrim,5\n");
    Write("notes.txt", "not an instance");

    // The names come back sorted although b was written first. An items file is enough to be
    // listed: c has no bins, yet it appears, so that its error is reported instead of the instance
    // silently going missing.
    EXPECT_EQ(InstanceReader::ListInstances(folder), (std::vector<std::string>{"a", "b", "c", "d"}));

    const InstanceReadResult good = InstanceReader::Read(folder, "b");
    ASSERT_TRUE(good.instance.has_value()) << good.error;
    EXPECT_EQ(good.instance->name, "b");
    EXPECT_DOUBLE_EQ(good.instance->parameters.trim, 0.5);

    // A truncated file, a missing file and a trim that eats the whole bin each fail alone.
    const InstanceReadResult truncated = InstanceReader::Read(folder, "a");
    EXPECT_FALSE(truncated.instance.has_value());
    EXPECT_NE(truncated.error.find("a_items.csv"), std::string::npos) << truncated.error;
    const InstanceReadResult missing = InstanceReader::Read(folder, "c");
    EXPECT_FALSE(missing.instance.has_value());
    EXPECT_NE(missing.error.find("c_bins.csv"), std::string::npos) << missing.error;
    const InstanceReadResult trimmedAway = InstanceReader::Read(folder, "d");
    EXPECT_FALSE(trimmedAway.instance.has_value());
    EXPECT_NE(trimmedAway.error.find("trim leaves nothing"), std::string::npos) << trimmedAway.error;

    // A folder that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(InstanceReader::ListInstances(folder / "absent").empty());
}

TEST(BestKnownTable, MatchesByFolderAndNameAndRefusesGarbage)
{
    BestKnownTable table;
    std::string error;
    // The instance name has a dot in it, so cutting the path at a dot as if an extension followed
    // would lose part of the name.
    std::istringstream text("Path,Best known solution value\nberkey1987/Class_01.2bp_20_1,8\nother/x,3\n");
    ASSERT_TRUE(table.Parse(text, error)) << error;
    EXPECT_EQ(table.Find("berkey1987", "Class_01.2bp_20_1"), std::optional<std::uint32_t>(8));
    // With a folder the table does not know, the name alone still finds the value.
    EXPECT_EQ(table.Find("renamed", "Class_01.2bp_20_1"), std::optional<std::uint32_t>(8));
    EXPECT_FALSE(table.Find("berkey1987", "absent").has_value());

    // In turn: no value column, a value that is no number, an empty path, and no text at all.
    for (const char* bad : {"Path\nx\n", "Path,Best\nx,eight\n", "Path,Best\n,3\n", ""})
    {
        BestKnownTable damaged;
        std::istringstream in(bad);
        EXPECT_FALSE(damaged.Parse(in, error)) << bad;
    }
}

TEST(InstanceReader, SurvivesTruncationAtEveryByteAndGarbage)
{
    const std::string items = "ID,WIDTH,HEIGHT,COPIES,ORIENTED\n0,5.5,9,2,1\n1,4,2,,0\n2,10,6,3,\n";
    const std::string bins = "ID,WIDTH,HEIGHT,COPIES,COST\n0,48,96,,120.5\n1,30,30,3,\n";
    const std::string parameters = "NAME,VALUE\nkerf,0.125\ntrim,0.25\nfirst_cut,rip\n";
    // Gives one text to all three parsers, whichever kind it was meant for. Accepting it is fine,
    // since a cut can fall after a complete row; a refusal must come with a message, and accepted
    // items must have positive sizes.
    const auto parseAll = [](const std::string& text) {
        std::string error;
        std::vector<InstanceItem> parsedItems;
        std::istringstream a(text);
        if (InstanceReader::ParseItems(a, parsedItems, error))
        {
            for (const InstanceItem& item : parsedItems)
                EXPECT_TRUE(item.width > 0 && item.height > 0) << text;
        }
        else
        {
            EXPECT_FALSE(error.empty()) << text;
        }
        std::vector<InstanceBin> parsedBins;
        std::istringstream b(text);
        // Without this, a message left by the parser before would hide a refusal that gives none.
        error.clear();
        if (!InstanceReader::ParseBins(b, parsedBins, error))
        {
            EXPECT_FALSE(error.empty()) << text;
        }
        InstanceParameters parsedParameters;
        std::istringstream c(text);
        error.clear();
        if (!InstanceReader::ParseParameters(c, parsedParameters, error))
        {
            EXPECT_FALSE(error.empty()) << text;
        }
    };
    for (const std::string* text : {&items, &bins, &parameters})
        for (std::size_t length = 0; length <= text->size(); ++length)
            parseAll(text->substr(0, length));

    // A fixed start value makes every run try the same texts, so a failure can be repeated.
    std::uint64_t state = 42;
    for (int round = 0; round < 300; ++round)
    {
        std::string garbage;
        // Lengths go from 1 to 97 and start over, so 300 rounds use each length at least three
        // times.
        const std::size_t length = 1 + round % 97;
        for (std::size_t i = 0; i < length; ++i)
        {
            // Unsigned overflow wraps by definition. The low bits of such a generator repeat
            // quickly, so only high bits are used below.
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            // Mostly the characters a CSV file is made of, so that the parsers get past the header.
            const char alphabet[] = "ID,WIDTHEIGHTCOPES0123456789.-+e\n\r\"x ";
            // The top four bits give 0 to 15, and below 12 picks from the alphabet, three times in
            // four. Otherwise those bits are 12 to 15, so the byte lies between 0xC0 and 0xFF. The
            // - 1 leaves out the alphabet's closing NUL.
            garbage += (state >> 60) < 12 ? alphabet[(state >> 33) % (sizeof alphabet - 1)]
                                          : static_cast<char>(state >> 56);
        }
        // Behind a valid header the garbage reaches the code that reads rows; alone, it is read as
        // the header itself.
        parseAll("ID,WIDTH,HEIGHT,COPIES\n" + garbage);
        parseAll(garbage);
    }
}
