// Writes the seed corpora of the fuzz targets with the program's own writers:
//   fuzz_seed_writer <corpus folder>
// Each target's seeds go to <corpus folder>/<target>/; the files are kept in the tree.
#include "SeedWriter.h"

#include "foundation/UserPrefsBase.h"
#include "optimize_bom/BOMOptMgrBlock.h"
#include "platform/core/CFile.h"
#include "tests/common/FoundationTestSupport.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{
std::filesystem::path g_corpus;
} // namespace

namespace seeds
{
void Seed(const std::string& target, const std::string& name, const std::string& bytes)
{
    const std::filesystem::path folder = g_corpus / target;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << bytes;
}

std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Stored(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    const std::vector<BYTE>& data = file.GetData();
    return std::string(data.begin(), data.end());
}

} // namespace seeds

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: fuzz_seed_writer <corpus folder>\n");
        return 2;
    }
    g_corpus = argv[1];
    InstallOptimizationHooks();
    using namespace seeds;
    ArchiveSeeds();
    IniSeeds();
    LanguageSeeds();
    TextSeeds();
    LengthSeeds();
    MoneySeeds();
    CheckoutSeeds();
    InstanceSeeds();
    EngineSeeds();
    // The preferences take over the object.
    UserPrefsBase::SetInstance(new FakePrefs);
    MaterialsSeeds();
    ProjectSeeds();
    PinnedProjectSeed();
    PartSeeds();
    LegacySettingsSeeds();
    LegacySeeds();
    LegacyLayoutSeeds();
    DiagramSeeds();
    ResultsSeeds();
    BillSeeds();
    OptimizationBlockSeeds();
    ImportSeeds();
    GridStateSeeds();
    UserPrefsBase::SetInstance(nullptr);
    return 0;
}
