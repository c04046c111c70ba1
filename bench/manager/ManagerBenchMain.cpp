// Runs two generated projects through the optimization manager on 1, 2 and 8 cores: 1,000
// cabinet parts over ten targets, and a cabinet shop's small parts on two plywoods (two large
// targets). For each it reports the wall time and the share spent outside the engine (the engine alone is
// timed on the same targets with the same inputs). Each core count runs in a child process bound to that many
// CPUs before the scheduler starts, so the scheduler sizes itself as it would on such a machine:
// a limit on the scheduler's threads instead would also count the thread that waits for the run.

#include "document/CPKRDoc.h"
#include "foundation/TrimmedSize.h"
#include "materials/CSawSetupEx.h"
#include "materials/CSheetGoodEx.h"
#include "materials/SheetGoodSizeCost.h"
#include "optimize_bom/BOMOptMgr.h"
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
#include <mutex>
#include <vector>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

double EngineOnlySeconds(BOMOptMgr& manager);

namespace
{
constexpr int MaterialCount = 5;
constexpr double Thicknesses[] = {0.75, 0.5};
constexpr int ProjectPartCount = 1000;
constexpr int Repeats = 3;
constexpr int SmallPartsMaterials = 2;
constexpr int SmallPartsCount = 600;
constexpr double SmallPartsThickness = 0.75;

// A fixed sequence of numbers, so every run sees the same project.
class Draw
{
public:
    std::uint32_t Between(std::uint32_t low, std::uint32_t high)
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return low + static_cast<std::uint32_t>((m_state >> 33) % (high - low + 1));
    }

private:
    std::uint64_t m_state = 20261217;
};

void AddRow(CSheetGoodEx& material, double thickness, double width, double length, double cost, int inventory,
            double trim = 0.25)
{
    auto row = std::make_shared<SheetGoodSizeCost>(CDimension::FromInches(thickness));
    row->SetTrimmedSize(TrimmedSize(CDimension::FromInches(width), CDimension::FromInches(length),
                                    CDimension::FromInches(trim), CDimension::FromInches(trim)));
    row->SetUnitCost(CMoney(cost));
    if (inventory >= 0)
    {
        row->SetInventory(static_cast<unsigned>(inventory));
        row->SetCanBuyMore(false);
    }
    material.GetStockRows().push_back(row);
}

std::vector<std::shared_ptr<CSheetGoodEx>> MakeMaterials()
{
    std::vector<std::shared_ptr<CSheetGoodEx>> materials;
    const wchar_t* names[MaterialCount] = {L"Birch ply", L"Maple ply", L"MDF", L"Melamine", L"Oak ply"};
    for (int i = 0; i < MaterialCount; ++i)
    {
        auto material = std::make_shared<CSheetGoodEx>(CString(names[i]));
        CSawSetupEx saw;
        saw.SetKerf(CDimension::FromInches(0.125));
        material->SetSawSetup(saw);
        for (double thickness : Thicknesses)
        {
            AddRow(*material, thickness, 48, 96, 40.0 + 10 * i + 20 * thickness, -1);
            AddRow(*material, thickness, 60, 120, 70.0 + 10 * i + 30 * thickness, 6);
        }
        materials.push_back(material);
    }
    return materials;
}

void FillProject(CPKRDoc& doc, const std::vector<std::shared_ptr<CSheetGoodEx>>& materials)
{
    Draw draw;
    for (int i = 0; i < ProjectPartCount; ++i)
    {
        auto* part = new CMilledPart();
        part->SetComponent(doc.GetRootComponent());
        part->SetOwnMaterial(materials[draw.Between(0, MaterialCount - 1)]);
        part->SetThickness(CDimension::FromInches(Thicknesses[draw.Between(0, 1)]));
        part->SetWidth(CDimension::FromInches(draw.Between(3 * 8, 24 * 8) / 8.0));
        part->SetLength(CDimension::FromInches(draw.Between(10 * 8, 40 * 8) / 8.0));
        part->SetCopies(1);
        doc.AppendMilledPart(part);
    }
}

// Two plywoods stocked as a shop buys them: 48 x 96 as needed, three 60 x 120 sheets in store.
std::vector<std::shared_ptr<CSheetGoodEx>> MakeSmallPartsMaterials()
{
    std::vector<std::shared_ptr<CSheetGoodEx>> materials;
    const wchar_t* names[SmallPartsMaterials] = {L"Birch ply", L"Maple ply"};
    for (const wchar_t* name : names)
    {
        auto material = std::make_shared<CSheetGoodEx>(CString(name));
        CSawSetupEx saw;
        saw.SetKerf(CDimension::FromInches(0.125));
        material->SetSawSetup(saw);
        AddRow(*material, SmallPartsThickness, 48, 96, 52.50, -1, 0);
        AddRow(*material, SmallPartsThickness, 60, 120, 80.00, 3, 0);
        materials.push_back(material);
    }
    return materials;
}

// Drawer boxes, stretchers and face-frame pieces: part k is 2 to 22 in wide, 3 to 43 in long, one to
// three copies, and may turn; the parts alternate between the plywoods.
void FillSmallParts(CPKRDoc& doc, const std::vector<std::shared_ptr<CSheetGoodEx>>& materials)
{
    for (int k = 0; k < SmallPartsCount; ++k)
    {
        const int i = 2 * k + 1;
        auto* part = new CMilledPart();
        part->SetComponent(doc.GetRootComponent());
        part->SetOwnMaterial(materials[static_cast<size_t>(k) % materials.size()]);
        part->SetThickness(CDimension::FromInches(SmallPartsThickness));
        part->SetWidth(CDimension::FromInches(2 + (7 * i % 200) / 10.0));
        part->SetLength(CDimension::FromInches(3 + (13 * i % 400) / 10.0));
        part->SetCopies(1 + i % 3);
        part->SetCanRotate(1);
        doc.AppendMilledPart(part);
    }
}

struct Project
{
    const char* name;
    std::vector<std::shared_ptr<CSheetGoodEx>> (*makeMaterials)();
    void (*fill)(CPKRDoc&, const std::vector<std::shared_ptr<CSheetGoodEx>>&);
};

constexpr Project Projects[] = {
    {"cabinet parts", MakeMaterials, FillProject},
    {"small parts", MakeSmallPartsMaterials, FillSmallParts},
};

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Binds the process to the first cores of the CPUs it may use; false when it has fewer.
bool BindToCores(int cores)
{
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return false;
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    int taken = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu)
        if (CPU_ISSET(cpu, &allowed))
        {
            CPU_SET(cpu, &chosen);
            ++taken;
        }
    return taken == cores && sched_setaffinity(0, sizeof chosen, &chosen) == 0;
}

int Measure(int cores, const Project& project)
{
    if (!BindToCores(cores))
    {
        std::printf("cores %d: this machine has fewer\n", cores);
        return 0;
    }
    const auto materials = project.makeMaterials();
    InstallOptimizationHooks();
    ProjectServices services;
    services.makeOptimization = [] { return std::make_unique<BOMOptMgrBlock>(); };
    CPKRDoc doc(std::move(services));
    project.fill(doc, materials);
    BOMOptMgr& manager = *GetBOMOptMgr(doc.GetOptMgr());
    std::vector<BOMOptMgr::TargetPtr> targets;
    manager.CollectTargetsToDo(TargetKindMask::All, targets);
    std::printf("%s: %zu parts, %zu targets\n", project.name, doc.GetMilledParts().GetParts().size(),
                targets.size());

    double best = 1e9;
    double bestEngine = 1e9;
    double bestCommit = 1e9;
    for (int r = 0; r < Repeats; ++r)
    {
        manager.RebuildAll(doc);
        // The engine alone first, on the same fresh targets, so neither run warms the other.
        bestEngine = std::min(bestEngine, EngineOnlySeconds(manager));
        QuietProgress progress;
        const auto start = std::chrono::steady_clock::now();
        if (!OptimizeTargets(doc, TargetKindMask::All, progress))
            std::printf("  run %d did not finish\n", r);
        best = std::min(best, Seconds(std::chrono::steady_clock::now() - start));
        const auto commitStart = std::chrono::steady_clock::now();
        manager.CommitResults();
        bestCommit = std::min(bestCommit, Seconds(std::chrono::steady_clock::now() - commitStart));
    }
    const double outside = std::max(0.0, best - bestEngine);
    std::printf(
        "cores %d: manager %.3f s, engine alone %.3f s, outside the engine %.3f s (%.1f %%), of which "
        "naming the diagrams %.3f s\n",
        cores, best, bestEngine, outside, 100.0 * outside / best, bestCommit);
    return 0;
}
} // namespace

int main()
{
    constexpr int CoreCounts[] = {1, 2, 8};
    int status = 0;
    for (const Project& project : Projects)
        for (int cores : CoreCounts)
        {
            std::fflush(stdout);
            const pid_t child = fork();
            if (child == 0)
            {
                const int code = Measure(cores, project);
                std::fflush(stdout);
                _exit(code);
            }
            int childStatus = 0;
            if (child < 0 || waitpid(child, &childStatus, 0) != child || !WIFEXITED(childStatus) ||
                WEXITSTATUS(childStatus) != 0)
                status = 1;
        }
    return status;
}
