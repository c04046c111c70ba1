// project_file_bench: how long a project of n milled parts takes to save and to open again, plain
// and with its layouts (targets, results and diagrams that name the parts by number), and how the
// times grow from the smallest size to the largest. Goal: 10,000 parts under 100 ms each way, and
// under 15 times the time of 1,000 parts.
// Usage: project_file_bench [parts...] (default 1000 10000).

#include "document/CPKRDoc.h"
#include "foundation/CUserPrefs.h"
#include "foundation/TrimmedSize.h"
#include "materials/CSawSetupEx.h"
#include "materials/CSheetGoodEx.h"
#include "materials/SheetGoodSizeCost.h"
#include "optimize_bom/BOMOptMgrBlock.h"
#include "optimize_bom/IOptimizationProgress.h"
#include "optimize_bom/OptTargetsMgr.h"
#include "optimize_bom/OptimizationRun.h"
#include "platform/concurrency/event.h"
#include "tests/common/QuietProgress.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

namespace
{
// Enough targets that the engine's run stays short; the file's part references are what is timed.
constexpr int MaterialCount = 20;
constexpr double Thickness = 0.75;
constexpr int Repeats = 3;
constexpr double GoalMilliseconds = 100;
// Between 1,000 and 10,000 parts, linear work grows 10 times and quadratic work 100 times, so 15
// leaves some room above linear and still catches the quadratic case.
constexpr double GoalGrowth = 15;

// Supplies a factory that makes a new layouts manager on each call. The document that is saved and
// those opened from its file are all built with these services.
ProjectServices WithManager()
{
    ProjectServices services;
    services.makeOptimization = [] { return std::make_unique<BOMOptMgrBlock>(); };
    return services;
}

// The sheets are made once and shared by all the documents. Each has a single stock row, in the
// same thickness that Fill gives the parts, and unit costs run from 40 for Sheet 0 to 59 for Sheet
// 19.
std::vector<std::shared_ptr<CSheetGoodEx>> MakeMaterials()
{
    std::vector<std::shared_ptr<CSheetGoodEx>> materials;
    for (int i = 0; i < MaterialCount; ++i)
    {
        auto material = std::make_shared<CSheetGoodEx>(CString(L"Sheet ") + CString(std::to_wstring(i)));
        CSawSetupEx saw;
        saw.SetKerf(CDimension::FromInches(0.125));
        material->SetSawSetup(saw);
        auto row = std::make_shared<SheetGoodSizeCost>(CDimension::FromInches(Thickness));
        row->SetTrimmedSize(TrimmedSize(CDimension::FromInches(48), CDimension::FromInches(96),
                                        CDimension::FromInches(0.25), CDimension::FromInches(0.25)));
        row->SetUnitCost(CMoney(40.0 + i));
        material->GetStockRows().push_back(row);
        materials.push_back(material);
    }
    return materials;
}

// Part k: 2 to 22 in wide, 3 to 33 in long, one or two copies, the materials in turn.
void Fill(CPKRDoc& doc, long parts, const std::vector<std::shared_ptr<CSheetGoodEx>>& materials)
{
    for (long k = 0; k < parts; ++k)
    {
        // i is odd for every k. For k = 10 it is 21, which gives a width of 2 + 147 / 10 = 16.7
        // in, a length of 3 + 273 / 10 = 30.3 in and two copies.
        const long i = 2 * k + 1;
        auto* part = new CMilledPart();
        part->SetComponent(doc.GetRootComponent());
        // Part 20 is back at Sheet 0, so 1,000 parts put 50 on each sheet and 10,000 put 500: the
        // parts per sheet grow, the number of sheets does not.
        part->SetOwnMaterial(materials[static_cast<size_t>(k) % materials.size()]);
        part->SetThickness(CDimension::FromInches(Thickness));
        part->SetWidth(CDimension::FromInches(2 + static_cast<double>(7 * i % 200) / 10.0));
        part->SetLength(CDimension::FromInches(3 + static_cast<double>(13 * i % 300) / 10.0));
        part->SetCopies(1 + static_cast<int>(i % 2));
        // Added to the document directly, as this program creates no command history.
        doc.AppendMilledPart(part);
    }
}

double Milliseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Both are in milliseconds, and each is the lowest of its own kind, so the two may come from
// different repeats.
struct Times
{
    double save = 0;
    double open = 0;
};

// The best of a few saves and opens of the project.
Times Measure(CPKRDoc& doc, const std::filesystem::path& file)
{
    // Larger than any real time, so the first repeat replaces both values.
    Times best{1e300, 1e300};
    const CString path(file.wstring());
    for (int r = 0; r < Repeats; ++r)
    {
        auto start = std::chrono::steady_clock::now();
        // A failed save or open ends the program with code 1, because a time for it would mean
        // nothing.
        if (!doc.Save(path))
        {
            std::fprintf(stderr, "the project could not be saved\n");
            std::exit(1);
        }
        best.save = std::min(best.save, Milliseconds(std::chrono::steady_clock::now() - start));
        // Each repeat opens into an empty document. It is constructed before the clock is started
        // again and destroyed after the time is taken, so neither is counted.
        CPKRDoc opened(WithManager());
        start = std::chrono::steady_clock::now();
        if (opened.Open(path).failed)
        {
            std::fprintf(stderr, "the saved project does not open\n");
            std::exit(1);
        }
        best.open = std::min(best.open, Milliseconds(std::chrono::steady_clock::now() - start));
    }
    return best;
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<long> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::max(1L, std::strtol(argv[i], nullptr, 10)));
    // The order given is kept, and growth is taken from the first size to the last, so sizes
    // should be passed in ascending order.
    if (sizes.empty())
        sizes = {1000, 10000};

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "project_file_bench";
    std::filesystem::create_directories(folder);
    auto* prefs = new CUserPrefs(CString(folder.wstring()));
    prefs->Load();
    UserPrefsBase::SetInstance(prefs);
    const auto materials = MakeMaterials();

    std::printf("%-10s %8s %10s %10s\n", "project", "parts", "save ms", "open ms");
    // Turns to 1 when a checked limit is passed and is then the exit code, so a script can tell a
    // miss.
    int status = 0;
    // Every size gets a new document in each pass, so the plain figures carry no layouts from the
    // optimized ones.
    for (const bool optimized : {false, true})
    {
        std::vector<Times> times;
        for (const long parts : sizes)
        {
            CPKRDoc doc(WithManager());
            Fill(doc, parts, materials);
            if (optimized)
            {
                QuietProgress progress;
                if (!OptimizeTargets(doc, TargetKindMask::All, progress))
                {
                    std::fprintf(stderr, "the optimization did not finish\n");
                    return 1;
                }
            }
            // The same file name serves all sizes, each save replacing the one before.
            times.push_back(Measure(doc, folder / "bench.pkd"));
            std::printf("%-10s %8ld %10.1f %10.1f\n", optimized ? "optimized" : "plain", parts,
                        times.back().save, times.back().open);
            // The 100 ms limit is held against 10,000 parts and more; smaller sizes are only
            // printed.
            if (parts >= 10000 &&
                (times.back().save > GoalMilliseconds || times.back().open > GoalMilliseconds))
                status = 1;
        }
        if (times.size() > 1)
        {
            // The lower bound of 0.001 ms keeps a first time of zero from dividing by zero.
            const double saveGrowth = times.back().save / std::max(times.front().save, 1e-3);
            const double openGrowth = times.back().open / std::max(times.front().open, 1e-3);
            std::printf("%-10s growth %ld -> %ld parts: save %.1fx, open %.1fx\n",
                        optimized ? "optimized" : "plain", sizes.front(), sizes.back(), saveGrowth,
                        openGrowth);
            // The limit is meant for a tenfold step, so it is applied only when the last size is
            // exactly ten times the first, as with 1000 and 10000. Other ratios are printed
            // without being judged.
            if (sizes.back() == 10 * sizes.front() && (saveGrowth > GoalGrowth || openGrowth > GoalGrowth))
                status = 1;
        }
    }
    std::printf("goal: 10,000 parts under %.0f ms each way, growth from 1,000 under %.0fx: %s\n",
                GoalMilliseconds, GoalGrowth, status == 0 ? "met" : "NOT met");
    UserPrefsBase::SetInstance(nullptr);
    std::filesystem::remove_all(folder);
    return status;
}
