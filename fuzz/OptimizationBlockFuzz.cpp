// The optimization manager's record in the project file: its six bills and its targets. The first
// byte says whether the project is locked (which decides what the target lists hold); the rest is
// the record, read over a project of three milled parts. A record that reads is written back and
// read again.
#include "FuzzInput.h"

#include "foundation/IdentityMapper.h"
#include "foundation/RealArchive.h"
#include "optimize_bom/BOMOptMgr.h"
#include "optimize_bom/BOMOptMgrBlock.h"
#include "platform/core/CArchive.h"
#include "platform/core/CException.h"
#include "platform/core/CFile.h"
#include "project/CMilledPart.h"
#include "tests/common/FoundationTestSupport.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace
{
constexpr UINT ProjectObjectSchema = 15;
constexpr int PartCount = 3;

void UsePrefs()
{
    // Set once; the preferences own the object.
    static const bool set = [] {
        UserPrefsBase::SetInstance(new FakePrefs);
        return true;
    }();
    (void)set;
}

// The parts a stored target may name, numbered 1 to 3.
std::shared_ptr<IdentityMapper::PartList> Parts()
{
    static std::deque<CMilledPart> parts;
    static auto list = [] {
        auto made = std::make_shared<IdentityMapper::PartList>();
        for (int i = 1; i <= PartCount; ++i)
            made->push_back(&parts.emplace_back(CPartID(i)));
        return made;
    }();
    return list;
}

void Read(std::vector<BYTE>& bytes, BOMOptMgr& manager, bool locked)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SetFilePath(L"/fuzz/optimization.pkd");
    CArchive ar(&file, CArchive::load);
    ar.SetObjectSchema(ProjectObjectSchema);
    RealArchive wrapper(ar);
    manager.Serialize(wrapper, locked, std::make_shared<IdentityMapper>(Parts(), wrapper));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // What the program installs at start-up.
    InstallOptimizationHooks();
    UsePrefs();
    FuzzInput input(data, size);
    const bool locked = input.Bool();
    std::vector<BYTE> bytes = input.Rest();
    try
    {
        auto manager = std::make_shared<BOMOptMgr>();
        Read(bytes, *manager, locked);
        CMemFile written;
        {
            CArchive ar(&written, CArchive::store);
            RealArchive wrapper(ar);
            manager->Serialize(wrapper, locked, std::make_shared<IdentityMapper>(Parts(), wrapper));
            ar.Close();
        }
        std::vector<BYTE> again = written.GetData();
        auto reread = std::make_shared<BOMOptMgr>();
        try
        {
            Read(again, *reread, locked);
        }
        catch (const CException&)
        {
            FuzzFail("an optimization record written from one that read does not read");
        }
    }
    catch (const CException&)
    {
        // The specified failure of a damaged file.
    }
    return 0;
}
