#include "CabinetJobGenerator.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace enginetest
{

namespace
{

struct Piece
{
    double across; // across the grain
    double along;  // along the grain
    bool showsGrain;
    std::uint32_t copies;
};

struct Sheet
{
    double length; // along the grain
    double width;
    double price;
};

// Full sheets first: every job gets one of them, so that every part fits some stock.
const Sheet fullSheets[] = {{96, 48, 62.0}, {97, 49, 71.5}, {120, 48, 84.0}, {120, 60, 112.0}};
const Sheet smallSheets[] = {{60, 30, 21.0}, {72, 24, 18.5}};

constexpr double boxDepth = 23.25;
constexpr double wallDepth = 12.0;
constexpr double thickness = 0.75;

} // namespace

CabinetJobGenerator::CabinetJobGenerator(std::uint64_t seed) : state(seed ^ 0x9e3779b97f4a7c15ull) {}

std::uint64_t CabinetJobGenerator::Draw()
{
    // splitmix64: the same numbers on every platform and library, unlike the standard
    // distributions.
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::uint32_t CabinetJobGenerator::Between(std::uint32_t low, std::uint32_t high)
{
    return low + static_cast<std::uint32_t>(Draw() % (static_cast<std::uint64_t>(high - low) + 1));
}

bool CabinetJobGenerator::Chance(unsigned percent)
{
    return Draw() % 100 < percent;
}

BenchInstance CabinetJobGenerator::Next(const std::string& name, std::uint32_t partCount)
{
    if (partCount == 0)
        partCount = Between(20, 500);
    static const double widths[] = {12, 15, 18, 21, 24, 27, 30, 33, 36};

    std::vector<Piece> pieces;
    std::uint32_t total = 0;
    const auto add = [&](double across, double along, bool showsGrain, std::uint32_t copies) {
        pieces.push_back({across, along, showsGrain, copies});
        total += copies;
    };
    while (total < partCount)
    {
        const double w = widths[Between(0, 8)];
        const double inner = w - 2 * thickness;
        switch (Between(0, 3))
        {
        case 0: // base cabinet with a door or two
            add(boxDepth, 30.5, true, 2);
            add(boxDepth, inner, false, 1);
            add(4.0, inner, false, 2);
            add(boxDepth - 1.0, inner - 0.0625, false, 1);
            if (w > 21)
                add(w / 2 - 0.125, 30.0, true, 2);
            else
                add(w - 0.125, 30.0, true, 1);
            break;
        case 1: // wall cabinet
        {
            const double h = Chance(50) ? 30.0 : 42.0;
            add(wallDepth, h, true, 2);
            add(wallDepth - thickness, inner, false, 2);
            add(wallDepth - 1.0, inner - 0.0625, false, h > 36 ? 3 : 2);
            add(w > 21 ? w / 2 - 0.125 : w - 0.125, h - 0.25, true, w > 21 ? 2 : 1);
            break;
        }
        case 2: // drawer base: box, drawer fronts and drawer box sides
            add(boxDepth, 30.5, true, 2);
            add(boxDepth, inner, false, 1);
            add(4.0, inner, false, 2);
            add(6.0, w - 0.125, true, 1);
            add(9.0, w - 0.125, true, 2);
            add(5.5, 21.0, false, 6);
            add(5.5, inner - 1.0, false, 6);
            break;
        default: // tall pantry
            add(boxDepth, 84.0, true, 2);
            add(boxDepth, inner, false, 3);
            add(boxDepth - 1.0, inner - 0.0625, false, 4);
            add(w > 21 ? w / 2 - 0.125 : w - 0.125, 40.0, true, w > 21 ? 4 : 2);
            break;
        }
    }
    // Cut the last groups back so that the job has exactly the asked number of parts.
    while (total > partCount)
    {
        Piece& last = pieces.back();
        const std::uint32_t drop = std::min(last.copies, total - partCount);
        last.copies -= drop;
        total -= drop;
        if (last.copies == 0)
            pieces.pop_back();
    }

    BenchInstance job;
    job.name = name;
    job.parameters.kerf = 0.125;
    job.parameters.trim = Chance(70) ? 0.25 * Between(1, 2) : 0.0;
    const bool grain = Chance(60);
    job.parameters.objective = Chance(50) ? 1 : 0;

    // Equal pieces of different cabinets become one part with several copies, as in a cut list.
    std::map<std::tuple<double, double, bool>, std::uint32_t> merged;
    for (const Piece& piece : pieces)
        merged[{piece.along, piece.across, grain && piece.showsGrain}] += piece.copies;
    std::uint32_t id = 0;
    for (const auto& [key, copies] : merged)
    {
        InstanceItem item;
        item.id = std::to_string(id++);
        item.width = std::get<0>(key);  // along the sheet's length
        item.height = std::get<1>(key); // across it
        item.copies = copies;
        item.oriented = std::get<2>(key);
        job.items.push_back(item);
    }

    const std::uint32_t sizes = Between(1, 4);
    std::vector<Sheet> chosen{fullSheets[Between(0, 3)]};
    while (chosen.size() < sizes)
    {
        const Sheet candidate = Chance(40) ? smallSheets[Between(0, 1)] : fullSheets[Between(0, 3)];
        const bool known = std::any_of(chosen.begin(), chosen.end(), [&](const Sheet& s) {
            return s.length == candidate.length && s.width == candidate.width;
        });
        if (!known)
            chosen.push_back(candidate);
    }
    for (const Sheet& sheet : chosen)
    {
        InstanceBin bin;
        bin.id = std::to_string(job.bins.size());
        bin.width = sheet.length;
        bin.height = sheet.width;
        bin.cost = sheet.price;
        job.bins.push_back(bin);
    }
    return job;
}

} // namespace enginetest
