#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace enginetest
{

// One row of an instance's items file; lengths in inches.
struct InstanceItem
{
    std::string id;
    double width = 0.0;
    double height = 0.0;
    std::uint32_t copies = 1;
    // Set only when the file has an ORIENTED column: true = the item may not turn.
    std::optional<bool> oriented;
};

// One stock size of an instance; lengths in inches.
struct InstanceBin
{
    std::string id;
    double width = 0.0;
    double height = 0.0;
    // Pieces in inventory; absent = unlimited.
    std::optional<std::uint32_t> copies;
    // Price of one piece; absent = its area.
    std::optional<double> cost;
};

struct InstanceParameters
{
    double kerf = 0.0;
    double trim = 0.0;
    double padding = 0.0;
    // 0 any, 1 rip (with the grain, along the length), 2 cross.
    int firstCut = 0;
    // 0 waste, 1 cost, 2 pro-rated cost: the stock comparer of the run.
    int objective = 0;
};

struct BenchInstance
{
    std::string name;
    std::vector<InstanceItem> items;
    std::vector<InstanceBin> bins;
    InstanceParameters parameters;
};

// The outcome of reading one instance: the instance, or why it cannot be used.
struct InstanceReadResult
{
    std::optional<BenchInstance> instance;
    std::string error;
};

// Reads benchmark instances: <name>_items.csv and <name>_bins.csv with a header row, and an
// optional <name>_parameters.csv of NAME,VALUE rows. The files come from anywhere, so every
// number is checked and a bad file yields an error for that instance, never a half-read one.
class InstanceReader
{
public:
    // Total copies above this are refused: such a file is more likely broken than a real job.
    static constexpr std::uint64_t MaxTotalCopies = 100000;
    static constexpr double MaxInches = 12000.0;

    // The instance names of a folder (every <name>_items.csv), sorted.
    static std::vector<std::string> ListInstances(const std::filesystem::path& folder);
    static InstanceReadResult Read(const std::filesystem::path& folder, const std::string& name);

    // The three parsers, on text, so that damaged input can be fed to them directly.
    static bool ParseItems(std::istream& in, std::vector<InstanceItem>& items, std::string& error);
    static bool ParseBins(std::istream& in, std::vector<InstanceBin>& bins, std::string& error);
    static bool ParseParameters(std::istream& in, InstanceParameters& parameters, std::string& error);
};

// Best-known bin counts per instance, from a CSV of "Path,Best known solution value" rows.
class BestKnownTable
{
public:
    bool Load(const std::filesystem::path& file, std::string& error);
    bool Parse(std::istream& in, std::string& error);
    // Matched on "<folder>/<name>" first, then on the name alone.
    std::optional<std::uint32_t> Find(const std::string& folderName, const std::string& name) const;

private:
    std::map<std::string, std::uint32_t> byPath;
    std::map<std::string, std::uint32_t> byName;
};

} // namespace enginetest
